// The service's reachability as the main window shows it: the caption's offline mark, the
// empty state that takes a page's place when the page's requests found no service, and the
// page filled again by itself once the service answers.
#include "core/log.h"
#include "httpmgr/connectionstate.h"
#include "pages/exam/examengine.h"
#include "toolkit/controlui.h"
#include "toolkit/uithread.h"
#include "tsuimgr/duiframewnd.h"

namespace ts::uimgr {

namespace {

constexpr const char* kOfflineMark = "lblOfflineInCaption";
constexpr const char* kOfflineState = "ctlOfflineInMainContent";
constexpr const char* kOfflineReason = "lblOfflineReasonInMainContent";

// Operations that show a page and only read from the service: when their requests find no
// service the page makes way for the empty state, and they run again when it answers.
// Actions that send something (answers, questions, downloads, paper starts) are never
// repeated by themselves.
bool IsPageView(std::int32_t type) {
    switch (type) {
        case UT_HOMEPAGE_INIT:
        case UT_HOMEPAGE_RECOMMENDCOURSE:
        case UT_HOMEPAGE_HOTCOURSE:
        case UT_HOMEPAGE_MINE_INIT:
        case UT_HOMEPAGE_HISTORY_INIT:
        case UT_HOMEPAGE_COLLECT_INIT:
        case UT_HOMEPAGE_MINE_PERSONALCENTER:
        case UT_HOMEPAGE_MINE_MYCOURSE:
        case UT_HOMEPAGE_MINE_MYEXAM:
        case UT_HOMEPAGE_MINE_MYQUESTION:
        case UT_HOMEPAGE_MINE_MYERRORQUESTION:
        case UT_HOMEPAGE_MINE_CUSTOMERCENTER:
        case UT_HOMEPAGE_MINE_MYOPINION:
        case UT_HOMEPAGE_COLLECTCOURSELIST:
        case UT_HOMEPAGE_COLLECTQUESTIONLIST:
        case UT_COURSE_INIT:
        case UT_COURSE_CONTENT:
        case UT_COURSE_CLASSLIST:
        case UT_COURSE_CLASSDOWNLIST:
        case UT_EXAM_INIT:
        case UT_EXAM_CONTENT:
        case UT_EXAM_PAPERLIST:
        case UT_QUESTION_INIT:
        case UT_QUESTION_CONTENT:
        case UT_QUESTION_CONTENT_PRIVPAGE:
        case UT_QUESTION_CONTENT_NEXTPAGE:
        case UT_QUESTION_CONTENT_SEARCH:
        case UT_QUESTION_ANSWER:
        case UT_DOWNLOAD_INIT:
        case UT_DOWNLOAD_CONTENT:
        case UT_DOWNLOAD_DOWNITEMLIST:
            return true;
        default:
            return false;
    }
}

// The download page reads only local lists: it stays usable without the service.
bool IsLocalPage(std::int32_t type) {
    return type == UT_HOMEPAGE_DOWNLOAD_INIT || type == UT_HOMEPAGE_DOWNLOADING ||
           type == UT_HOMEPAGE_DOWNLOADED;
}

}  // namespace

std::uint64_t CDuiFrameWnd::UnreachableReports() const {
    const ConnectionState* state = ConnectionState::Find();
    return state != nullptr ? state->GetUnreachableReports() : 0;
}

void CDuiFrameWnd::WatchConnection() {
    ConnectionState* state = ConnectionState::Find();
    if (state == nullptr) return;
    // Told on whatever thread learnt it (a request, the probe): the window hears it as one
    // event on the UI thread once no request holds it.
    std::weak_ptr<int> life = m_taskToken;
    state->SetListener([this, life](bool reachable) {
        ui_detail::PostGuarded(life, [this, reachable] { OnConnectionChanged(reachable); });
    });
    ShowOfflineMark(!state->IsReachable());
}

void CDuiFrameWnd::UnwatchConnection() {
    if (ConnectionState* state = ConnectionState::Find()) state->SetListener(nullptr);
}

void CDuiFrameWnd::TrackPageReachability(const UPageParamPtr& param, std::uint64_t reportsBefore) {
    const std::int32_t type = param->eUpdateType;
    if (IsPageView(type)) {
        if (UnreachableReports() != reportsBefore) {
            ShowOfflineState(param);
        } else {
            HideOfflineState();
        }
    } else if (IsLocalPage(type)) {
        HideOfflineState();
    }
}

void CDuiFrameWnd::ShowOfflineState(const UPageParamPtr& page) {
    m_offlinePage = page;
    const ConnectionState* state = ConnectionState::Find();
    if (CControlUI* reason = m_PaintManager.FindControl(kOfflineReason)) {
        reason->SetText(state != nullptr ? state->GetReason() : std::string());
    }
    if (CControlUI* cover = m_PaintManager.FindControl(kOfflineState)) cover->SetVisible(true);
    ShowOfflineMark(true);
}

void CDuiFrameWnd::HideOfflineState() {
    m_offlinePage.reset();
    if (CControlUI* cover = m_PaintManager.FindControl(kOfflineState)) cover->SetVisible(false);
}

void CDuiFrameWnd::ShowOfflineMark(bool offline) {
    if (CControlUI* mark = m_PaintManager.FindControl(kOfflineMark)) mark->SetVisible(offline);
}

void CDuiFrameWnd::OnConnectionChanged(bool reachable) {
    TS_WRITE_LOG(reachable ? "service reachable again" : "service unreachable");
    ShowOfflineMark(!reachable);
    if (!reachable || m_closing->load()) return;
    // As if the program had just started: the start-up data that never came, then the page
    // that could not be shown, then the answers still owed to the service.
    LoadMissingStartupData();
    if (const UPageParamPtr page = m_offlinePage) {
        Execute(page);
    }
    if (m_examEngine) m_examEngine->SendOwedAnswerLogs();
}

void CDuiFrameWnd::RetryConnection() {
    ConnectionState* state = ConnectionState::Find();
    if (state == nullptr) return;
    if (state->IsReachable()) {
        // Reachable by now (another request answered): show the page again at once.
        OnConnectionChanged(true);
    } else {
        state->ProbeNow();
    }
}

}  // namespace ts::uimgr
