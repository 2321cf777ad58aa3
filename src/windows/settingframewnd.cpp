/*
 * Runs the settings window. InitWindow fills the controls from a SettingInfo record, Notify
 * dispatches clicks and page switches, and SaveAndClose copies the controls back into the record
 * and saves it. The boolean options are mapped through one table of member pointers, so filling
 * and saving walk the same list. A missing control is skipped on fill and keeps the record's
 * current value on save. The offline-cache row reads the signed-in member's cache size and is
 * refreshed after clearing.
 */
#include "windows/settingframewnd.h"

#include <iterator>

#include "core/cachetree.h"
#include "core/format.h"
#include "core/globalmgr.h"
#include "httpmgr/replycache.h"
#include "toolkit/controlui.h"
#include "toolkit/optionui.h"
#include "toolkit/tablayoutui.h"
#include "windows/appwarningwnd.h"
#include "windows/folderdialog.h"
#include "windows/websitelink.h"

namespace ts {

namespace {

// The options that show the record's booleans one to one.
struct OptionField {
    const char* name;
    // This is a pointer to a bool member of SettingInfo, read and written through .* so that one
    // loop serves every option.
    bool SettingInfo::*field;
};
constexpr OptionField kOptionFields[] = {
    {"optNotifyAfterFinishInSetting", &SettingInfo::notifyAfterFinish},
    {"optNotifyWhileErrorInSetting", &SettingInfo::notifyWhileError},
    {"optAutoDownForUnfinishInSetting", &SettingInfo::autoDownForUnfinish},
    {"optNotifyWhileExitInSetting", &SettingInfo::notifyWhileExit},
    {"optAutoStartInSetting", &SettingInfo::autoStart},
};

// The index in this array is the tab page index: the first option selects page 0 and the fourth
// selects page 3.
constexpr const char* kPageOptions[] = {"optDownloadInSetting", "optOtherInSetting",
                                        "optUpdateInSetting", "optSafeInSetting"};

constexpr const char* kExitOption = "optExitForCloseWindowInSetting";
constexpr const char* kMiniOption = "optMiniForCloseWindowInSetting";
constexpr const char* kFolderEdit = "edtDownloadDirInSetting";
constexpr const char* kOfflineCacheLabel = "lblOfflineCacheInSetting";
constexpr const char* kOfflineCacheClear = "btnClearOfflineCacheInSetting";

}  // namespace

CSettingFrameWnd::CSettingFrameWnd() = default;

CSettingFrameWnd::~CSettingFrameWnd() = default;

void CSettingFrameWnd::InitWindow() {
    m_PaintManager.SetShadowSize(4);
    FillControls();
}

void CSettingFrameWnd::FillControls() {
    if (CControlUI* edit = m_PaintManager.FindControl(kFolderEdit)) {
        edit->SetText(m_setting.GetDownloadFolder());
    }
    for (const OptionField& option : kOptionFields) {
        SelectOption(option.name, m_setting.*option.field);
    }
    // The exit and minimise options form a pair; one is selected only when both exist, and exitApp
    // chooses which.
    if (FindOption(kExitOption) != nullptr && FindOption(kMiniOption) != nullptr) {
        SelectOption(m_setting.exitApp ? kExitOption : kMiniOption, true);
    }
    if (CControlUI* label = m_PaintManager.FindControl("lblVersionNoInSetting")) {
        label->SetText(m_setting.GetVersionNo());
    }
    if (CControlUI* label = m_PaintManager.FindControl("lblVersionTypeInSetting")) {
        label->SetText(m_setting.GetVersionType());
    }
    ShowOfflineCache();
}

void CSettingFrameWnd::ShowOfflineCache() {
    CControlUI* label = m_PaintManager.FindControl(kOfflineCacheLabel);
    CControlUI* clear = m_PaintManager.FindControl(kOfflineCacheClear);
    if (label == nullptr || clear == nullptr) {
        return;
    }
    const std::string member = GetSignedInMemberId();
    ReplyCache* cache = ReplyCache::Find();
    // Without a signed-in member or a cache there is nothing to measure, so the row shows a hint
    // and clearing is disabled.
    if (member.empty() || cache == nullptr) {
        label->SetText("登录后，看过的页面会保存在本机，断网时也能阅读");
        clear->SetEnabled(false);
        return;
    }
    const std::int64_t size = cache->SizeOf(member);
    const std::string bound = FormatSize(kReplyStoreBoundBytes);
    label->SetText(size > 0 ? "已保存 " + FormatSize(size) + " 看过的页面（最多 " + bound +
                                  "），断网时可阅读"
                            : "还没有保存的页面；看过的页面会保存在本机（最多 " + bound + "）");
    // Clearing is offered only when something is stored; a size of 0 also switches the text to the
    // empty-cache wording.
    clear->SetEnabled(size > 0);
}

void CSettingFrameWnd::ClearOfflineCache() {
    const std::string member = GetSignedInMemberId();
    if (ReplyCache* cache = ReplyCache::Find(); cache != nullptr && !member.empty()) {
        cache->Clear(member);  // on the cache's own thread; the size is read after it
    }
    // Refreshes the label and the button so they show the size after clearing.
    ShowOfflineCache();
}

void CSettingFrameWnd::Notify(TNotifyUI& msg) {
    // This is empty when there is no sender, so the name comparisons below simply fail.
    const std::string sender = msg.pSender != nullptr ? msg.pSender->GetName() : std::string();
    if (msg.sType == "click") {
        if (sender == "closebtn") {
            Close(IDOK);
            return;
        }
        if (sender == "btnBrowseInSetting") {
            BrowseDownloadFolder();
        } else if (sender == "btnSaveInSetting") {
            // Like closebtn, this returns before the base Notify once the window has been asked to
            // close.
            SaveAndClose();
            return;
        } else if (sender == "btnResetPasswordInSetting") {
            OpenWebSite();
        } else if (sender == "btnClearMemoryInSetting") {
            ClearCaches();
        } else if (sender == kOfflineCacheClear) {
            ClearOfflineCache();
        }
    } else if (msg.sType == "selectchanged") {
        SelectSettingPage(sender);
    }
    WindowImplBase::Notify(msg);
}

void CSettingFrameWnd::SaveAndClose() {
    if (const CControlUI* edit = m_PaintManager.FindControl(kFolderEdit)) {
        m_setting.downDir = edit->GetText();
    }
    for (const OptionField& option : kOptionFields) {
        // An option that cannot be found keeps the record's previous value through the fallback.
        m_setting.*option.field = IsOptionSelected(option.name, m_setting.*option.field);
    }
    // Only the exit option is read; if it is not selected, that means minimise.
    m_setting.exitApp = IsOptionSelected(kExitOption, m_setting.exitApp);
    if (const CControlUI* label = m_PaintManager.FindControl("lblVersionNoInSetting")) {
        m_setting.versionNo = label->GetText();
    }
    if (const CControlUI* label = m_PaintManager.FindControl("lblVersionTypeInSetting")) {
        m_setting.versionType = label->GetText();
    }
    m_setting.Save();
    Close(IDOK);
}

void CSettingFrameWnd::BrowseDownloadFolder() {
    std::string folder;
    // A cancelled or failed browse leaves the edit box unchanged.
    if (!BrowseForFolder(this, "下载路径选择", folder)) {
        return;
    }
    // Ensures a trailing slash: for example, "/home/u/Videos" becomes "/home/u/Videos/", and an
    // empty result becomes "/".
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    if (CControlUI* edit = m_PaintManager.FindControl(kFolderEdit)) {
        edit->SetText(folder);
    }
}

void CSettingFrameWnd::OpenWebSite() {
    OpenWebPage(GetServiceWebSite());
}

void CSettingFrameWnd::ClearCaches() {
    ClearStartImageFolder();
    ClearImageCacheFolder();
    // The warning says a restart is needed; nothing in this method reloads the cleared caches.
    CAppWarningWnd::ShowWarning(this, "缓存清理完成，需重启应用");
}

void CSettingFrameWnd::SelectSettingPage(const std::string& sender) {
    CControlUI* control = m_PaintManager.FindControl("tabSetting");
    auto* tab = control != nullptr ? static_cast<CTabLayoutUI*>(control->GetInterface("TabLayout"))
                                   : nullptr;
    if (tab == nullptr) {
        return;
    }
    // A selectchanged from any other option, such as a notification option, matches no entry and
    // leaves the page as it is.
    for (int page = 0; page < static_cast<int>(std::size(kPageOptions)); ++page) {
        if (sender == kPageOptions[page]) {
            tab->SelectItem(page);
            return;
        }
    }
}

COptionUI* CSettingFrameWnd::FindOption(const char* name) const {
    CControlUI* control = m_PaintManager.FindControl(name);
    return control != nullptr ? static_cast<COptionUI*>(control->GetInterface("Option")) : nullptr;
}

bool CSettingFrameWnd::IsOptionSelected(const char* name, bool fallback) const {
    const COptionUI* option = FindOption(name);
    return option != nullptr ? option->IsSelected() : fallback;
}

void CSettingFrameWnd::SelectOption(const char* name, bool selected) {
    if (COptionUI* option = FindOption(name)) {
        option->Selected(selected, false);
    }
}

// Treats the caption band, inset by the caption rect's left and right, as draggable unless the
// point is over a button, option or text control, so those still take clicks; for example, with a
// caption top of 0 and bottom of 32, a point at y 10 over a plain container gives HTCAPTION.
LRESULT CSettingFrameWnd::OnNcHitTest(POINT pt) {
    const RECT client = GetClientRect();
    const RECT caption = m_PaintManager.GetCaptionRect();
    if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
        pt.y >= caption.top && pt.y < caption.bottom) {
        const CControlUI* control = m_PaintManager.FindControl(pt);
        // A point over no control at all stays HTCLIENT.
        if (control != nullptr && control->GetClass() != "ButtonUI" &&
            control->GetClass() != "OptionUI" && control->GetClass() != "TextUI") {
            return HTCAPTION;
        }
    }
    return HTCLIENT;
}

}  // namespace ts
