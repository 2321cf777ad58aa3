// What the section controllers need of the main window (SectionHost): its controls, message
// boxes, the expired-sign-in check, the start-up caches, banners and picture downloads.
#include "toolkit/controlui.h"
#include "tsuimgr/duiframewnd.h"
#include "windows/appwarningwnd.h"

namespace ts::uimgr {

// While the window is closing, no box opens and IDCANCEL comes back, so callers take the cancel
// path without asking the user.
int CDuiFrameWnd::ShowWarning(const std::string& text) {
    if (IsClosing()) {
        return IDCANCEL;
    }
    return CAppWarningWnd::ShowWarning(this, text);
}

// A notice asked for during closing is dropped silently, because it has no return value to stand
// in for.
void CDuiFrameWnd::ShowNotice(const std::string& text) {
    if (!IsClosing()) {
        CAppWarningWnd::ShowNotice(this, text);
    }
}

void CDuiFrameWnd::StartWindowTimer(unsigned id, unsigned periodMs) {
    SetTimer(id, periodMs);
}

void CDuiFrameWnd::StopWindowTimer(unsigned id) {
    KillTimer(id);
}

// The cache is fetched on first use only, because LoadAllCourseClass returns at once when it
// already has entries. The returned reference is to the window's own member.
const CourseClassListReply& CDuiFrameWnd::GetAllCourseClass() {
    LoadAllCourseClass();
    return m_allCourseClass;
}

const CourseClassListReply& CDuiFrameWnd::GetOneLevelClassify() {
    LoadOneLevelClassify();
    return m_oneLevelClassify;
}

// A control name that the paint manager cannot find is skipped without error. async is passed
// unchanged to SendNotify.
void CDuiFrameWnd::SendNotifyTo(const std::string& controlName, const std::string& type,
                                bool async) {
    if (CControlUI* control = m_PaintManager.FindControl(controlName)) {
        m_PaintManager.SendNotify(control, type, 0, 0, async);
    }
}

void CDuiFrameWnd::PrefetchImage(const std::string& url) {
    m_imagePrefetcher.Fetch(url);
}

// A new parameter carries classId as PPK_STRARG1 straight to UpdateBanner. It does not go through
// Put, so it never enters the history.
void CDuiFrameWnd::ShowSectionBanner(int updateType, const std::string& classId) {
    UPageParamPtr param = NewPageParam();
    SetPageParam(classId, PPK_STRARG1, param);
    UpdateBanner(updateType, param);
}

}  // namespace ts::uimgr
