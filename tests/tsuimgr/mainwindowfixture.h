// The setting of the main-window tests: fresh per-user folders, the demo service on a free
// port, the core managers, the request layer and the download workers pointed at it, and
// the toolkit's application (offscreen). Message boxes answer by themselves and record
// their texts; the browser and the desktop's file opener are replaced by recorders.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tsuimgr/duiframewnd.h"
#include "tsuimgr/upageparam.h"
#include "windows/login_demoservice.h"

namespace ts::test {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A main window, created and started as the program starts it (windowinit runs types 4
    // and 8); nullptr (and a failure) when the home page is not filled in time.
    // `beforeStart` sees the window between its creation and the start-up operations.
    std::unique_ptr<uimgr::CDuiFrameWnd> StartMainWindow(
        const std::function<void(uimgr::CDuiFrameWnd&)>& beforeStart = {});
    // A main window object that was never created: no controls, no start-up.
    static std::unique_ptr<uimgr::CDuiFrameWnd> BareWindow();

    // Notifications as the toolkit delivers them.
    static void SendNotify(uimgr::CDuiFrameWnd& frame, const std::string& type, CControlUI* sender);
    static CControlUI* Find(uimgr::CDuiFrameWnd& frame, const std::string& name);

    // Sign-in state in the global store.
    static void SignIn(const std::string& memberId, const std::string& userName);
    static void SignOutState();
    // Makes the next expired-sign-in check prompt again (as a new sign-in does).
    static void RearmSignInPrompt(uimgr::CDuiFrameWnd& frame);

    // Texts shown in message boxes since SetUp, and the answer given to them.
    std::vector<std::string> m_boxTexts;
    int m_boxAnswer = 1;
    std::function<void(const std::string&)> m_onBox;
    std::vector<std::string> m_openedPages;

    static DemoServiceProcess& Service();
    // Every log line written by this process so far.
    static std::string LogText();
    static int CountOccurrences(const std::string& text, const std::string& what);
};

// Runs the event loop until `done` holds or `timeoutMs` passed; true when it held.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000);
void Pump(int ms = 50);
// A new operation of that update type, every other field at its default.
uimgr::UPageParamPtr TypedOperation(std::int32_t type);

}  // namespace ts::test
