// Operations and the navigation history of the main window.
#include "core/log.h"
#include "httpmgr/requestfailurecount.h"
#include "toolkit/controlui.h"
#include "tsuimgr/duiframewnd.h"

namespace ts::uimgr {

bool CDuiFrameWnd::Put(const UPageParamPtr& param) {
    if (!param) {
        return true;
    }
    if (param->eUpdateType == UT_CYCLEIMAGE) {
        Execute(param);  // banner steps are never recorded
        return true;
    }
    Execute(param);
    if (param->bRecordHistory) {
        m_history.push_back(param);
        while (m_history.size() > kHistoryLimit) {
            m_history.pop_front();
        }
    }
    return true;
}

void CDuiFrameWnd::Execute(const UPageParamPtr& param) {
    TS_WRITE_LOG(std::string("Main") + "线程更新页面");
    if (param->eUpdateType == UT_MAIN_INIT) {
        param->bRecordHistory = false;
    }
    if (m_observer) {
        m_observer(*param);
    }
    // Only this operation's own requests decide whether its page found no service.
    const RequestFailureCount requests;
    UpdatePage(param->eUpdateType, param);
    TrackPageReachability(param, requests.GetUnreachable() > 0, requests.GetOldestCachedMs());
}

bool CDuiFrameWnd::Reback(std::int32_t& count) {
    if (m_history.empty()) {
        count = 0;
        return false;
    }
    TS_WRITE_LOG("历史队列：" + std::to_string(m_history.size()));
    m_history.pop_back();
    if (m_history.empty()) {
        count = 0;
        return false;
    }
    // The entry stays in the history: it is the page shown again.
    const UPageParamPtr previous = m_history.back();
    Execute(previous);
    count = static_cast<std::int32_t>(m_history.size());
    return true;
}

void CDuiFrameWnd::OnBackButton(CControlUI* pSender) {
    std::int32_t count = 0;
    Reback(count);
    if (pSender != nullptr) {
        pSender->SetToolTip("回退数量:" + std::to_string(count));
    }
}

}  // namespace ts::uimgr
