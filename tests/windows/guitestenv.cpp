#include "guitestenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "appenvironment.h"

namespace ts::test {

namespace {

// One application object for the whole binary, created before the first test.
char g_binaryName[] = "tessaly_windows_tests";

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment(g_binaryName));

}  // namespace

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

std::string WriteLayout(const std::string& name, const std::string& markup) {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessaly-layouts-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::trunc) << markup;
    return path;
}

void RecordingOwnerWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != "windowinit") {
        if (onNotify) onNotify();
        const bool open = !m_watchedLife.expired() && m_watched->IsWindow();
        m_seen.push_back({msg.sType, msg.pSender != nullptr ? msg.pSender->GetName() : "", open});
    }
    WindowImplBase::Notify(msg);
}

}  // namespace ts::test
