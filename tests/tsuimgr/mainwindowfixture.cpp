/*
 * Builds the shared setting for the main-window tests and the per-test hooks around it. A global
 * gtest environment creates, in order, a temporary home, the demo service, the toolkit
 * application, the core services, a URL manager aimed at the service's local port, the request
 * manager and the play manager, publishing each manager as the process-wide instance, and removes
 * them in reverse. MainWindowTest::SetUp resets the service's data, signs out, and swaps message
 * boxes, the web-page opener and the request runner for recorders; TearDown undoes each swap. The
 * remaining helpers start a main window, deliver notifications, edit the sign-in keys of the
 * global store and read the log folder.
 */
#include "tsuimgr/mainwindowfixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/coreservices.h"
#include "core/globalmgr.h"
#include "core/paths.h"
#include "core/testenv.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/tsurlmgr.h"
#include "pages/homerowlistui.h"
#include "player/playmgr.h"
#include "player/vlcplayer.h"
#include "toolkit/uilib.h"
#include "toolkit/uiwait.h"
#include "toolkit/uiwaitcall.h"
#include "windows/appwarningwnd.h"
#include "windows/login_demoservice.h"
#include "windows/websitelink.h"

namespace ts::test {

namespace {

// One per test binary: the folders, the service, the managers and the application.
class MainWindowEnvironment : public ::testing::Environment {
  public:
    // Order matters: the service must be running before the URL manager is built from its port,
    // and the application object must exist before any window does. ASSERT_TRUE returns from SetUp
    // on failure, so a service that does not start leaves every later member null.
    void SetUp() override {
        m_home = std::make_unique<TempHome>();
        std::string error;
        ASSERT_TRUE(SharedDemoService().Start(&error)) << error;
        // Static so that argc and argv stay valid for the whole life of m_app, which is created
        // from them.
        static int argc = 1;
        static char arg0[] = "tessaly_tsuimgr_gui_test";
        static char* argv[] = {arg0, nullptr};
        m_app = std::make_unique<CApplicationUI>(argc, argv);
        m_core = std::make_unique<CoreServices>();
        m_urls = std::make_unique<UrlMgr>(Endpoint{"http", "127.0.0.1",
                                                   std::to_string(SharedDemoService().Port()),
                                                   DemoServiceProcess::ServicePath()});
        // Published only after construction, and TearDown clears the instance before destroying
        // the object, so no code can reach a destroyed manager through it.
        UrlMgr::SetInstance(m_urls.get());
        m_http = std::make_unique<HTTPMgr>();
        HTTPMgr::SetInstance(m_http.get());
        // m_playMgr is a plain member that lives as long as the environment; only its address is
        // published.
        PlayMgr::SetInstance(&m_playMgr);
        // No sound device in tests; no video window either offscreen (the player sees that).
        VlcPlayer::SetExtraArguments({"--aout=dummy"});
        CWindowRegistry::RegisterMainWindowPoster(uimgr::kMainWindowTitle);
    }

    // Runs SetUp in reverse: each instance pointer is cleared before its object is destroyed, and
    // the managers go before the application. The service stops next, and the temporary home is
    // removed last, after everything that could write into it.
    void TearDown() override {
        CWindowRegistry::UnregisterMainWindowPoster();
        PlayMgr::SetInstance(nullptr);
        HTTPMgr::SetInstance(nullptr);
        m_http.reset();
        UrlMgr::SetInstance(nullptr);
        m_urls.reset();
        m_core.reset();
        m_app.reset();
        SharedDemoService().Stop();
        m_home.reset();
    }

  private:
    // Held through unique_ptr so that TearDown can destroy each one in a chosen order instead of
    // the reverse of declaration.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<CApplicationUI> m_app;
    std::unique_ptr<CoreServices> m_core;
    std::unique_ptr<UrlMgr> m_urls;
    std::unique_ptr<HTTPMgr> m_http;
    PlayMgr m_playMgr;
};

::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

}  // namespace

uimgr::UPageParamPtr TypedOperation(std::int32_t type) {
    uimgr::UPageParamPtr param = uimgr::NewPageParam();
    uimgr::SetUpdateType(param, type);
    return param;
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    return WaitUntil(done, timeoutMs);
}

void Pump(int ms) {
    PumpEvents(ms);
}

DemoServiceProcess& MainWindowTest::Service() {
    return SharedDemoService();
}

// The reset restores the demo data that earlier tests may have changed, for example by
// uncollecting. SignOutState then makes every test start signed out.
void MainWindowTest::SetUp() {
    ASSERT_TRUE(Service().Reset());
    SignOutState();
    // Each text is recorded first, then passed to m_onBox if a test set one, and m_boxAnswer (1
    // unless a test changes it) is returned as the user's choice.
    CAppWarningWnd::SetAutoAnswer([this](const std::string& text) {
        m_boxTexts.push_back(text);
        if (m_onBox) m_onBox(text);
        return m_boxAnswer;
    });
    // Every URL is recorded and reported as opened, so no browser starts.
    SetWebPageOpener([this](const std::string& url) {
        m_openedPages.push_back(url);
        return true;
    });
    // As the program does: the windows keep painting while a request holds the UI thread.
    HTTPMgr::SetRequestRunner(&RunWhileUiWaits);
}

// Clears each hook set in SetUp, plus the frame's file opener that a test may have set. The short
// pump lets queued events run before the next test starts.
void MainWindowTest::TearDown() {
    HTTPMgr::SetRequestRunner(nullptr);
    CAppWarningWnd::SetAutoAnswer(nullptr);
    SetWebPageOpener(nullptr);
    uimgr::CDuiFrameWnd::SetFileOpener(nullptr);
    Pump(20);
}

std::unique_ptr<uimgr::CDuiFrameWnd> MainWindowTest::StartMainWindow(
    const std::function<void(uimgr::CDuiFrameWnd&)>& beforeStart) {
    auto frame = std::make_unique<uimgr::CDuiFrameWnd>();
    // A zero from Create counts as failure. ADD_FAILURE records it without aborting the test, and
    // the nullptr tells the caller.
    if (frame->Create(nullptr, uimgr::kMainWindowTitle, UI_WNDSTYLE_FRAME, WS_EX_WINDOWEDGE) == 0) {
        ADD_FAILURE() << "the main window could not be created";
        return nullptr;
    }
    if (beforeStart) beforeStart(*frame);
    frame->ShowWindow(true);
    // The window counts as ready when the hot-course list exists with at least one row and the
    // frame's history has an entry. WaitFor's default allows up to 10000 ms for this.
    const bool filled = WaitFor([&] {
        auto* hot = dynamic_cast<HomeRowListUI*>(Find(*frame, "cbcHotCourseHomepage"));
        return hot != nullptr && hot->GetRowCount() > 0 && !frame->GetHistory().empty();
    });
    if (!filled) {
        ADD_FAILURE() << "the home page was not filled";
        return nullptr;
    }
    return frame;
}

std::unique_ptr<uimgr::CDuiFrameWnd> MainWindowTest::BareWindow() {
    return std::make_unique<uimgr::CDuiFrameWnd>();
}

void MainWindowTest::SendNotify(uimgr::CDuiFrameWnd& frame, const std::string& type,
                                CControlUI* sender) {
    // Only sType and pSender are filled in; the other fields keep TNotifyUI's defaults.
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = sender;
    frame.Notify(msg);
}

CControlUI* MainWindowTest::Find(uimgr::CDuiFrameWnd& frame, const std::string& name) {
    return frame.GetPaintManager().FindControl(name);
}

// validtime is the current epoch time in milliseconds plus one hour, stored as a decimal string;
// for example, a now of 5000 ms gives "3605000".
void MainWindowTest::SignIn(const std::string& memberId, const std::string& userName) {
    auto& store = globalmgr::GlobalMgr::Instance();
    store.SetBool("loginsuccess", true);
    store.Set("memberid", memberId);
    store.Set("usernamesuccess", userName);
    const auto inOneHour = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count() +
                           3600 * 1000;
    store.Set("validtime", std::to_string(inOneHour));
}

// usernamesuccess keeps its old value; only the success flag, the member id and the expiry are
// cleared.
void MainWindowTest::SignOutState() {
    auto& store = globalmgr::GlobalMgr::Instance();
    store.SetBool("loginsuccess", false);
    store.Set("memberid", "");
    store.Set("validtime", "");
}

// Signs in a throwaway member only long enough for CheckSignInExpired to see a signed-in state,
// then restores the signed-out state.
void MainWindowTest::RearmSignInPrompt(uimgr::CDuiFrameWnd& frame) {
    SignIn("rearm", "rearm");
    frame.CheckSignInExpired();  // a signed-in member clears the prompt-shown flag
    SignOutState();
}

// Joins every file in the log folder in whatever order the directory lists them. The error_code
// overload turns a missing folder into an empty string instead of an exception.
std::string MainWindowTest::LogText() {
    std::string text;
    const std::filesystem::path folder = GetTempFolder() + "tscaches/log/";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        text += ReadWholeFile(entry.path().string());
    }
    return text;
}

// Counts non-overlapping matches, because the search resumes just past each match; "aa" in "aaaa"
// counts 2.
int MainWindowTest::CountOccurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

}  // namespace ts::test
