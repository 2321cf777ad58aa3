/*
 * Drives the main window's offline controls, all found by name through the window's paint manager.
 * These are the caption mark, the empty-state cover with its reason line, and the browsing bar.
 * Every call silently skips a control the layout does not have. TellReachable reads the mark's
 * tooltip, so what it announces depends on that tooltip having been set elsewhere.
 */
#include "pages/offlinecover.h"

#include "pages/announcement.h"
#include "toolkit/controlui.h"
#include "toolkit/paintmanagerui.h"

namespace ts {

namespace {

constexpr const char* kOfflineMark = "lblOfflineInCaption";
constexpr const char* kOfflineState = "ctlOfflineInMainContent";
constexpr const char* kOfflineReason = "lblOfflineReasonInMainContent";
constexpr const char* kBrowsingBar = "lblOfflineBrowseInMainContent";

}  // namespace

void OfflineCover::ShowMark(const std::string& text) {
    CControlUI* mark = m_pm.FindControl(kOfflineMark);
    if (mark == nullptr) return;
    // An empty text hides the mark but keeps its old text. The text is only written when it
    // actually changes.
    if (!text.empty() && mark->GetText() != text) mark->SetText(text);
    mark->SetVisible(!text.empty());
}

void OfflineCover::Show(const std::string& reason) {
    // The reason is written before the cover is shown. The cover still appears when the reason
    // label is missing.
    if (CControlUI* text = m_pm.FindControl(kOfflineReason)) text->SetText(reason);
    if (CControlUI* cover = m_pm.FindControl(kOfflineState)) cover->SetVisible(true);
}

void OfflineCover::TellReachable(bool reachable) {
    if (reachable) {
        TellUser("已重新连接到服务器");
    } else if (CControlUI* mark = m_pm.FindControl(kOfflineMark)) {
        // When the mark is missing, nothing is announced for the lost connection.
        TellUser(mark->GetToolTip());
    }
}

void OfflineCover::Hide() {
    if (CControlUI* cover = m_pm.FindControl(kOfflineState)) cover->SetVisible(false);
}

void OfflineCover::ShowBrowsing(const std::string& text) {
    CControlUI* bar = m_pm.FindControl(kBrowsingBar);
    if (bar == nullptr) return;
    if (!text.empty() && bar->GetText() != text) bar->SetText(text);
    // Visibility is only changed when it differs from what is wanted. As with the mark, an empty
    // text leaves the old text in place.
    if (bar->IsVisible() != !text.empty()) bar->SetVisible(!text.empty());
}

}  // namespace ts
