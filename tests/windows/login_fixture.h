// The setting of the sign-in and settings window tests: fresh per-user folders, an empty
// global store, a configuration of our own, UrlMgr pointed at the demo service, message
// boxes answered and recorded instead of shown, and helpers that drive a window the way
// a user does (typing into edits, clicking buttons).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/globalmgr.h"
#include "core/testenv.h"
#include "core/xmlmgr.h"
#include "httpmgr/tsurlmgr.h"
#include "toolkit/controlui.h"
#include "toolkit/windowimplbase.h"
#include "windows/appwarningwnd.h"
#include "windows/login_demoservice.h"

namespace ts::test {

class WindowTest : public ::testing::Test {
  protected:
    WindowTest()
        : m_config(WriteConfig(m_home.Root())),
          m_store(nullptr, nullptr),
          m_urls(Endpoint{"http", "127.0.0.1", std::to_string(SharedDemoService().Port()),
                          DemoServiceProcess::ServicePath()}) {
        XmlMgr::SetInstance(&m_config);
        globalmgr::GlobalMgr::SetInstance(&m_store);
        UrlMgr::SetInstance(&m_urls);
        CAppWarningWnd::SetAutoAnswer([this](const std::string& text) {
            m_messages.push_back(text);
            return CAppWarningWnd::kOk;
        });
    }

    ~WindowTest() override {
        CAppWarningWnd::SetAutoAnswer(nullptr);
        UrlMgr::SetInstance(nullptr);
        globalmgr::GlobalMgr::SetInstance(nullptr);
        XmlMgr::SetInstance(nullptr);
    }

    static DemoServiceProcess& Service() { return SharedDemoService(); }
    globalmgr::GlobalMgr& Store() { return m_store; }

    // Runs the event loop briefly (queued notifications such as "windowinit").
    static void Pump(int milliseconds = 0) {
        QElapsedTimer timer;
        timer.start();
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (milliseconds > 0) QThread::msleep(5);
        } while (timer.elapsed() < milliseconds);
    }
    // Runs the event loop until `done` holds or the time is up.
    static bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > milliseconds) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return true;
    }

    static CControlUI* Control(WindowImplBase& wnd, const std::string& name) {
        return wnd.GetPaintManager().FindControl(name);
    }
    // Types into an edit (fails the test when the layout lacks it).
    static void Type(WindowImplBase& wnd, const std::string& name, const std::string& text) {
        CControlUI* edit = Control(wnd, name);
        ASSERT_NE(edit, nullptr) << name;
        edit->SetText(text);
    }
    // Clicks a button as the user does: nothing happens while it is disabled.
    static bool Click(WindowImplBase& wnd, const std::string& name) {
        CControlUI* control = Control(wnd, name);
        EXPECT_NE(control, nullptr) << name;
        return control != nullptr && control->Activate();
    }
    static std::string Text(WindowImplBase& wnd, const std::string& name) {
        CControlUI* control = Control(wnd, name);
        EXPECT_NE(control, nullptr) << name;
        return control != nullptr ? control->GetText() : std::string();
    }

    // With TESSALY_GRAB_DIR set, saves a picture of the window there (for looking at the
    // layouts; nothing is checked).
    static void GrabIfAsked(WindowImplBase& wnd, const std::string& name) {
        const char* dir = std::getenv("TESSALY_GRAB_DIR");
        if (dir == nullptr || wnd.GetWidget() == nullptr) return;
        Pump(300);
        wnd.GetWidget()->grab().save(
            QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }

    // Message box texts shown so far, and a way to start afresh.
    const std::vector<std::string>& Messages() const { return m_messages; }
    void ClearMessages() { m_messages.clear(); }
    std::string LastMessage() const { return m_messages.empty() ? "" : m_messages.back(); }

    TempHome m_home;  // first: the folders exist before anything uses them

  private:
    static std::string WriteConfig(const std::string& root) {
        const std::string path = root + "/TessalyConfig.xml";
        WriteWholeFile(path,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TessalyConfig>\n"
                       "  <Version VersionNo=\"2.3.4\" />\n  <Mode VersionMode=\"debug\" />\n"
                       "</TessalyConfig>\n");
        return path;
    }

    XmlMgr m_config;
    globalmgr::GlobalMgr m_store;
    UrlMgr m_urls;
    std::vector<std::string> m_messages;
};

// A window test against the demo service, which starts with the first such test and is
// reset to its sample data before each.
class ServiceWindowTest : public WindowTest {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        if (SharedDemoService().Port() == 0 && !SharedDemoService().Start(&error)) {
            FAIL() << error;
        }
    }
    void SetUp() override { ASSERT_TRUE(Service().Reset()) << "demo service not answering"; }
};

}  // namespace ts::test
