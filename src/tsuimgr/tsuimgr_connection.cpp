// The service's reachability as the main window shows it: it reads the connection state when
// told it changed, marks the caption (when the next probe goes, or that one is out), puts the
// empty state in place of a page whose requests found no service, or the offline bar over a
// page filled from replies kept earlier, and shows that page again from the service once it
// answers.
#include "core/log.h"
#include "httpmgr/connectionmark.h"
#include "httpmgr/connectionstate.h"
#include "httpmgr/requestfailurecount.h"
#include "pages/exam/examengine.h"
#include "toolkit/uithread.h"
#include "tsuimgr/duiframewnd.h"

namespace ts::uimgr {

void CDuiFrameWnd::WatchConnection() {
    ConnectionState* state = ConnectionState::Find();
    if (state == nullptr) return;
    // Told on whatever thread learnt something (a request, the probe): the window hears it as
    // an event on the UI thread and reads the state then, so calls that arrive late or out of
    // order show nothing stale.
    std::weak_ptr<int> life = m_taskToken;
    state->SetListener(
        [this, life] { ui_detail::PostGuarded(life, [this] { OnConnectionChanged(); }); });
    m_seenRecoveries = state->Read().recoveries;
    ShowConnectionMark();
}

void CDuiFrameWnd::UnwatchConnection() {
    if (ConnectionState* state = ConnectionState::Find()) state->SetListener(nullptr);
    StopConnectionMarkTimer();
}

void CDuiFrameWnd::ShowConnectionMark() {
    const ConnectionState* state = ConnectionState::Find();
    const std::string text =
        state != nullptr ? ConnectionMarkText(state->Read(), ConnectionState::Clock::now()) : "";
    m_offlineCover.ShowMark(text);
    // The countdown moves once a second while the service is away.
    if (text.empty()) {
        StopConnectionMarkTimer();
    } else if (!m_connectionMarkTimer) {
        m_connectionMarkTimer = true;
        SetTimer(kConnectionMarkTimerId, kConnectionMarkTimerPeriod);
    }
}

void CDuiFrameWnd::StopConnectionMarkTimer() {
    if (m_connectionMarkTimer) {
        m_connectionMarkTimer = false;
        KillTimer(kConnectionMarkTimerId);
    }
}

void CDuiFrameWnd::TrackPageReachability(const UPageParamPtr& param, bool foundNoService,
                                         std::int64_t cachedMs) {
    const std::int32_t type = param->eUpdateType;
    // The home pages show the start-up data: read from kept replies, they are as old as those.
    if (type == UT_HOMEPAGE_INIT || type == UT_HOMEPAGE_RECOMMENDCOURSE ||
        type == UT_HOMEPAGE_HOTCOURSE) {
        cachedMs = RequestFailureCount::Oldest(cachedMs, m_startupCachedMs);
    }
    if (IsReadOnlyPageView(type) && (foundNoService || cachedMs != 0)) {
        // Shown again from the service once it answers.
        m_offlinePage = param;
        if (cachedMs != 0) {
            m_offlineCover.Hide();
        } else {
            const ConnectionState* state = ConnectionState::Find();
            m_offlineCover.Show(state != nullptr ? state->GetReason() : std::string());
        }
        m_offlineCover.ShowBrowsing(cachedMs != 0 ? OfflineBrowsingText(cachedMs) : "");
        ShowConnectionMark();
    } else if (ShowsPage(type)) {
        // Whatever page is shown now is not the one the empty state stood in for.
        m_offlinePage.reset();
        m_offlineCover.Hide();
        m_offlineCover.ShowBrowsing(cachedMs != 0 ? OfflineBrowsingText(cachedMs) : "");
    } else if (cachedMs != 0) {
        // A step within a page (the next question) that read a kept reply.
        m_offlineCover.ShowBrowsing(OfflineBrowsingText(cachedMs));
    }
}

void CDuiFrameWnd::OnConnectionChanged() {
    const ConnectionState* state = ConnectionState::Find();
    if (state == nullptr) return;
    const ConnectionState::Reading reading = state->Read();
    ShowConnectionMark();
    if (reading.reachable != m_shownReachable) {
        m_shownReachable = reading.reachable;
        TS_WRITE_LOG(reading.reachable ? "service reachable again" : "service unreachable");
        m_offlineCover.TellReachable(reading.reachable);
    }
    // Each return of the service refills once, however many events tell of it.
    if (!reading.reachable || reading.recoveries == m_seenRecoveries || m_closing->load()) return;
    m_seenRecoveries = reading.recoveries;
    RefillAfterRecovery();
}

// As if the program had just started: the start-up data that never came, then the page that
// could not be shown, then the answers still owed to the service.
void CDuiFrameWnd::RefillAfterRecovery() {
    // What was read from kept replies is asked for again: the bar goes with it.
    m_offlineCover.ShowBrowsing("");
    if (m_startupCachedMs != 0) {
        m_startupCachedMs = 0;
        m_allCourseClass = {};
        m_oneLevelClassify = {};
        m_homePageData = {};
        m_firstCycleImages = {};
    }
    LoadMissingStartupData();
    if (const UPageParamPtr page = m_offlinePage) {
        Execute(page);
    }
    if (m_examEngine) m_examEngine->OnServiceBack();
}

void CDuiFrameWnd::RetryConnection() {
    ConnectionState* state = ConnectionState::Find();
    if (state == nullptr) return;
    if (state->IsReachable()) {
        // Reachable by now (another request answered): show the page again at once.
        RefillAfterRecovery();
    } else {
        // Not lost while a probe is out: another goes right after it.
        state->ProbeNow();
        ShowConnectionMark();
    }
}

}  // namespace ts::uimgr
