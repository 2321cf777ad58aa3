// The service's reachability as the main window shows it: it hears the connection state's
// changes, puts the empty state in place of a page whose requests found no service, and
// shows that page again once the service answers.
#include "core/log.h"
#include "httpmgr/connectionstate.h"
#include "pages/exam/examengine.h"
#include "toolkit/uithread.h"
#include "tsuimgr/duiframewnd.h"

namespace ts::uimgr {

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
    m_offlineCover.ShowMark(!state->IsReachable());
}

void CDuiFrameWnd::UnwatchConnection() {
    if (ConnectionState* state = ConnectionState::Find()) state->SetListener(nullptr);
}

void CDuiFrameWnd::TrackPageReachability(const UPageParamPtr& param, std::uint64_t reportsBefore) {
    const std::int32_t type = param->eUpdateType;
    if (IsReadOnlyPageView(type) && UnreachableReports() != reportsBefore) {
        m_offlinePage = param;
        const ConnectionState* state = ConnectionState::Find();
        m_offlineCover.Show(state != nullptr ? state->GetReason() : std::string());
    } else if (IsReadOnlyPageView(type) || IsLocalPage(type)) {
        m_offlinePage.reset();
        m_offlineCover.Hide();
    }
}

void CDuiFrameWnd::OnConnectionChanged(bool reachable) {
    TS_WRITE_LOG(reachable ? "service reachable again" : "service unreachable");
    m_offlineCover.ShowMark(!reachable);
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
