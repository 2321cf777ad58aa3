#include "toolkit/uiwait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QWidget>

#include "toolkit/controlui.h"

namespace ts::test {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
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
    QWidget* widget = control->GetWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(WaitUntil([widget] { return widget->isVisible() && widget->width() > 0; }));
    const QPoint centre = widget->rect().center();
    QTest::mouseMove(widget, centre);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
}

}  // namespace ts::test
