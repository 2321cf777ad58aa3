// The program entry: the core managers in order, the request layer and the download workers,
// the toolkit, then the main window "岚拓教育" run modally. Everything is torn down in
// reverse order, so the global store saves before the database closes.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/coreservices.h"
#include "app/servicetrust.h"
#include "commonuimgr/htmlui.h"
#include "core/globalmgr.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/xmlmgr.h"
#include "httpmgr/connectionprobe.h"
#include "httpmgr/connectionstate.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/networkwatch.h"
#include "httpmgr/replycache.h"
#include "httpmgr/tsurlmgr.h"
#include "player/playmgr.h"
#include "player/showhtmlvideownd.h"
#include "sqlite3/localdbmgr.h"
#include "sqlite3/replycachedb.h"
#include "toolkit/applicationui.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/quitsignals.h"
#include "toolkit/uiwaitcall.h"
#include "toolkit/windowregistry.h"
#include "tsuimgr/duiframewnd.h"
#include "tsuimgr/startupprefetch.h"
#include "windows/appwarningwnd.h"
#include "windows/scriptedfiledialog.h"
#include "windows/scriptedfolderdialog.h"

namespace {

// How long main waits for task-loading threads beyond the window's own wait.
constexpr std::chrono::seconds kLastTaskWait{3};

// The database opens before there is anything to show a box with: a missing template is told
// once the application exists, before the main window opens.
struct StartupNotice {
    std::string title;
    std::string text;
};
std::optional<StartupNotice> g_missingTemplate;

void RememberMissingTemplate(const std::string& text, const std::string& title) {
    g_missingTemplate = StartupNotice{title, text};
}

// The toolkit takes the command line as given: video comes through libvlc's callbacks and is
// drawn by our own control, so no platform needs to be forced (Qt picks Wayland or X11 itself,
// and a client under sudo or in a sandbox without XAUTHORITY is not sent to an X server it may
// not use).
std::vector<char*> ToolkitArguments(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    ts::SetMissingTemplateHandler(&RememberMissingTemplate);
    ts::CoreServices core;
    ts::TrustConfiguredService(core.GetEndpoint(), ts::XmlMgr::Instance());
    ts::UrlMgr urls(core.GetEndpoint());
    ts::UrlMgr::SetInstance(&urls);
    // The replies of the pages a member saw, in the member's own file, for reading offline.
    ts::ReplyCache replies([](const std::string& memberId) -> std::unique_ptr<ts::ReplyStore> {
        return ts::ReplyCacheDb::Open(
            ts::ReplyCacheDb::PathOf(ts::GetAppDataFolder(), ts::MemberFolderName(memberId)));
    });
    ts::ReplyCache::SetInstance(&replies);
    // Whether the service answers, fed by every request; while it does not, a thread of its
    // own asks it again now and then.
    ts::ConnectionState connection;
    ts::ConnectionState::SetInstance(&connection);
    auto probe = std::make_unique<ts::ConnectionProbe>(
        connection, [&urls](std::string& reason, const std::atomic<bool>& cancel) {
            return ts::HTTPMgr::Probe(urls.GetServiceUrl(), reason, cancel);
        });
    // The network back, or the machine awake again: the service is asked at once.
    ts::NetworkWatch networkWatch([&connection] { connection.ProbeNow(); });
    auto http = std::make_unique<ts::HTTPMgr>();
    ts::HTTPMgr::SetInstance(http.get());

    // The main window's start-up data are asked for while the toolkit starts and the window
    // is built; the window takes them when it starts up.
    auto startupData =
        std::make_unique<ts::uimgr::StartupPrefetch>(ts::XmlMgr::Instance().GetValue("VersionNo"));

    int code = 0;
    std::vector<char*> toolkitArguments = ToolkitArguments(argc, argv);
    int toolkitArgumentCount = static_cast<int>(toolkitArguments.size()) - 1;
    {
        ts::CApplicationUI app(toolkitArgumentCount, toolkitArguments.data());
        ts::CPaintManagerUI::SetInstance(nullptr);
        ts::CWindowRegistry::RegisterMainWindowPoster(ts::uimgr::kMainWindowTitle);
        if (g_missingTemplate) {
            ts::CAppWarningWnd::ShowOwnerlessNotice(g_missingTemplate->title,
                                                    g_missingTemplate->text);
        }
        ts::PlayMgr playList;
        ts::PlayMgr::SetInstance(&playList);
        ts::CHtmlUI::SetVideoOpener(&ts::CShowHtmlVideoWnd::Open);
        // Requests made on the UI thread leave the windows painting while they wait.
        ts::HTTPMgr::SetRequestRunner(&ts::RunWhileUiWaits);
        // A client under automation may have its file choices scripted by the test.
        std::optional<ts::ScriptedOpenFileDialog> scripted;
        std::optional<ts::ScriptedFolderDialog> scriptedFolders;
        const bool automated = std::getenv("TESSALY_AUTOMATION") != nullptr;
        if (const char* answers = std::getenv("TESSALY_OPEN_FILE_ANSWERS"); automated && answers) {
            scripted.emplace(answers);
            ts::SetOpenFileDialog(&*scripted);
        }
        if (const char* answers = std::getenv("TESSALY_FOLDER_ANSWERS"); automated && answers) {
            scriptedFolders.emplace(answers);
            ts::SetFolderDialog(&*scriptedFolders);
        }

        ts::uimgr::CDuiFrameWnd frame;
        frame.SetStartupPrefetch(std::move(startupData));
        if (frame.Create(nullptr, ts::uimgr::kMainWindowTitle, ts::UI_WNDSTYLE_FRAME,
                         ts::WS_EX_WINDOWEDGE) != 0) {
            frame.SetIcon(102);
            frame.CenterWindow();
            // Logout, shutdown, Ctrl+C and the session's end take the window's quit path, so
            // the download lists and the store are saved. A request the UI thread waits on
            // ends first: the quit runs between operations, never inside one.
            ts::CQuitSignals quitSignals(
                [&frame] { ts::RunUnlessUiWaits([&frame] { frame.Quit(); }); });
            code = static_cast<int>(frame.ShowModal());
            app.StopAutomation();
            app.DestroyClosedWindows();
        } else {
            code = 1;
        }
        ts::CWindowRegistry::UnregisterMainWindowPoster();
        ts::SetOpenFileDialog(nullptr);
        ts::SetFolderDialog(nullptr);
        ts::HTTPMgr::SetRequestRunner(nullptr);
        ts::CHtmlUI::SetVideoOpener(nullptr);
        ts::PlayMgr::SetInstance(nullptr);
    }

    // A task-loading thread still blocked after the window's wait must not find the managers
    // gone: without it they go in order; with it the store is saved and the process ends
    // here, the thread with it.
    if (!ts::uimgr::CDuiFrameWnd::WaitForTaskThreads(kLastTaskWait)) {
        TS_WRITE_LOG("task-loading threads still running: leaving without tearing down");
        ts::globalmgr::GlobalMgr::Instance().Save();
        std::_Exit(code == 1 ? 0 : code);
    }
    // The download workers stop before the store and the database go.
    ts::HTTPMgr::SetInstance(nullptr);
    http.reset();
    probe.reset();
    ts::ConnectionState::SetInstance(nullptr);
    ts::ReplyCache::SetInstance(nullptr);
    ts::UrlMgr::SetInstance(nullptr);
    return code == 1 ? 0 : code;
}
