/*
 * These helpers drive the Qt event loop for GUI tests by polling a condition while events run.
 * WaitUntil is the core: PumpEvents waits on a condition that never holds, so it always runs the
 * full time. ClickControl waits until the widget is visible and has a width before sending a real
 * move and click. KeepPicture pumps events so pending paints land before it grabs the window's
 * widget.
 */
#include "toolkit/uiwait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QTest>
#include <QThread>
#include <QWidget>

#include "toolkit/containerui.h"
#include "toolkit/controlui.h"
#include "toolkit/windowimplbase.h"

namespace ts::test {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // The condition is tested before the clock, so a condition that already holds returns true
        // even with a zero timeout.
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);  // leave the processor to the threads being waited for
    }
    return true;
}

void PumpEvents(int ms) {
    WaitUntil([] { return false; }, ms);
}

void ClickControl(CControlUI* control) {
    ASSERT_NE(control, nullptr);
    RevealControl(control);  // a row of a long list out of view: scrolled to, as a user would
    QWidget* widget = control->GetWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(WaitUntil([widget] { return widget->isVisible() && widget->width() > 0; }));
    const QPoint centre = widget->rect().center();
    QTest::mouseMove(widget, centre);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
}

std::string KeepPicture(WindowImplBase& window, const std::string& name) {
    const char* folder = std::getenv("TESSALY_E2E_ARTIFACTS");
    const std::filesystem::path dir =
        folder != nullptr && *folder != '\0' ? folder : "e2e-artifacts";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    QWidget* widget = window.GetWidget();
    // Without a widget the result is empty, but the artifact folder has already been created.
    if (widget == nullptr) return {};
    PumpEvents(100);  // painted pictures
    return widget->grab().save(QString::fromStdString(path), "PNG") ? path : std::string();
}

}  // namespace ts::test
