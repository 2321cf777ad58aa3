// The sign-in state shown by the main window, the check that reacts to an expired sign-in,
// and the windows the caption opens.
#include <atomic>

#include "core/deviceid.h"
#include "core/globalmgr.h"
#include "core/log.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/exam/examengine.h"
#include "player/playersection.h"
#include "toolkit/buttonui.h"
#include "toolkit/renderengine.h"
#include "toolkit/tablayoutui.h"
#include "toolkit/uithread.h"
#include "tsuimgr/duiframewnd.h"
#include "windows/appwarningwnd.h"
#include "windows/loginframewnd.h"
#include "windows/notifypopupwnd.h"
#include "windows/settingframewnd.h"
#include "windows/websitelink.h"

namespace ts::uimgr {

namespace {

using globalmgr::GlobalMgr;

// Set once the expired-sign-in prompt was shown; cleared when somebody is signed in again.
std::atomic<bool> g_signInPromptShown{false};

// ARGB colours of the caption button's normal, hot and pushed text, applied by
// SetCaptionButtonLook to the signed-in and signed-out looks alike.
constexpr DWORD kCaptionTextColor = 0xff666666;
constexpr DWORD kCaptionHotTextColor = 0xff333333;
constexpr DWORD kCaptionPushedTextColor = 0xfff12c1d;
constexpr const char* kSignedOutSlogan = "登录岚拓教育，随时随地学习好课";

// GetInterface gives nullptr for a control that is not a button, so callers skip it.
CButtonUI* FindButton(CPaintManagerUI& pm, const char* name) {
    CControlUI* control = pm.FindControl(name);
    return control ? static_cast<CButtonUI*>(control->GetInterface("Button")) : nullptr;
}

void SelectTab(CPaintManagerUI& pm, const char* name, int index) {
    CControlUI* control = pm.FindControl(name);
    if (auto* tab =
            control ? static_cast<CTabLayoutUI*>(control->GetInterface("TabLayout")) : nullptr) {
        tab->SelectItem(index);
    }
}

void SetText(CPaintManagerUI& pm, const char* name, const std::string& text) {
    if (CControlUI* control = pm.FindControl(name)) {
        control->SetText(text);
    }
}

// The shared look; each caller then sets the width, images and text padding of its own state.
void SetCaptionButtonLook(CButtonUI* button) {
    button->SetPadding(RECT{0, 20, 0, 20});
    button->SetFixedHeight(18);
    button->SetFont(2);
    button->SetTextColor(kCaptionTextColor);
    button->SetHotTextColor(kCaptionHotTextColor);
    button->SetPushedTextColor(kCaptionPushedTextColor);
}

}  // namespace

void CDuiFrameWnd::UpdateLoginStatus() {
    // The flag is cleared before the caption is chosen below.
    if (!IsSignInValid()) {
        GlobalMgr::Instance().SetBool("loginsuccess", false);
        TS_WRITE_LOG("用户登录过期，需要重新登录!!!");
    }
    if (IsLoggedIn()) {
        ShowSignedInCaption();
    } else {
        ShowSignedOutCaption();
    }
    // The download lists are reloaded on every update, signed in or not.
    ReloadDownloadLists();
}

void CDuiFrameWnd::ShowSignedInCaption() {
    const std::string userName = GlobalMgr::Instance().Get("usernamesuccess");
    if (CButtonUI* login = FindButton(m_PaintManager, "btnLoginInCaption")) {
        // The {c #F12C1D}...{/c} markup draws the user name in the same red as the pushed caption
        // text.
        const std::string text = "欢迎您，{c #F12C1D}" + userName + "{/c}";
        SetCaptionButtonLook(login);
        login->SetNormalImage("");
        login->SetHotImage("");
        login->SetPushedImage("");
        // The signed-out look indents the text for its icon; the welcome text has none.
        login->SetTextPadding(RECT{0, 0, 0, 0});
        login->SetText(text);
        // The button is sized to the measured welcome text, so a long name widens it instead of
        // being cut.
        const SIZE size = CRenderEngine::GetTextSize(&m_PaintManager, text, login->GetFont(),
                                                     login->GetTextStyle());
        login->SetFixedWidth(static_cast<int>(size.cx));
    }
    SelectTab(m_PaintManager, "tabUserLoginInMinePage", 1);
    SetText(m_PaintManager, "lblUserNameOrTipsInMinePage", userName);
}

void CDuiFrameWnd::ShowSignedOutCaption() {
    m_playerSection->ClosePlayer();  // the sign-in ended
    m_examEngine->OnSignedOut();
    if (CButtonUI* login = FindButton(m_PaintManager, "btnLoginInCaption")) {
        SetCaptionButtonLook(login);
        // 51 wide fits the 18-pixel icon plus the text, which the left text padding of 23 puts to
        // the icon's right.
        login->SetFixedWidth(51);
        login->SetNormalImage("file='btn_login_ico_normal.png' dest='0,0,18,18'");
        login->SetHotImage("file='btn_login_ico_over.png' dest='0,0,18,18'");
        login->SetPushedImage("file='btn_login_ico_push.png' dest='0,0,18,18'");
        login->SetText("登录");
        login->SetTextPadding(RECT{23, 2, 0, 2});
    }
    SelectTab(m_PaintManager, "tabUserLoginInMinePage", 0);
    SetText(m_PaintManager, "lblUserNameOrTipsInMinePage", kSignedOutSlogan);
    if (CControlUI* image = m_PaintManager.FindControl("btnUserImageInMinePage")) {
        image->SetBkImage("file='.\\homepage\\userimage_inmine_default.png' dest='0,0,100,100'");
    }
}

void CDuiFrameWnd::CheckSignInExpired() {
    // Callable from any thread; off the UI thread it hands itself to the UI thread through
    // CallGuarded with the window's Lifetime and returns.
    if (!IsUiThread()) {
        ui_detail::CallGuarded(Lifetime(), [this] { CheckSignInExpired(); });
        return;
    }
    // Quitting, no box may hold the quit up: the next start finds the sign-in expired itself.
    if (m_closing->load()) {
        return;
    }
    // Signed in again: the flag is cleared so a later expiry prompts once more.
    if (IsLoggedIn()) {
        g_signInPromptShown = false;
        return;
    }
    // exchange sets the flag and returns its old value, so of several callers only the first
    // reaches the prompt; it stays set until a signed-in check clears it.
    if (g_signInPromptShown.exchange(true)) {
        return;
    }
    // Only kOk signs out and sends selectchanged for the home option as if it were clicked; either
    // way the caption is updated afterwards.
    if (CAppWarningWnd::ShowNotice(this, "登录失效，请重新登录") == CAppWarningWnd::kOk) {
        CallLoginOut();
        if (CControlUI* home = m_PaintManager.FindControl("optHomepageInCaption")) {
            m_PaintManager.SendNotify(home, "selectchanged");
        }
    }
    UpdateLoginStatus();
}

void CDuiFrameWnd::CallLoginOut() {
    std::string status;
    // The status reply is not read: the local sign-in is cleared whatever the service answers.
    HomePageDataMgr::Instance().loginOut(GetMemberId(), GetMachineId(), status);
    GlobalMgr::Instance().SetBool("loginsuccess", false);
    // Cleared rather than set to a placeholder, so no folder or request is ever made for a
    // member that does not exist.
    GlobalMgr::Instance().Set("memberid", "");
}

void CDuiFrameWnd::OpenLoginWindow() {
    CLoginFrameWnd login;
    // Create returning 0 means the window was not made, and the main window then closes with IDOK.
    if (login.Create(this, "登录", UI_WNDSTYLE_DIALOG, 0) == 0) {
        Close(IDOK);
        return;
    }
    login.SetIcon(102);
    login.CenterWindow();
    // ShowModal blocks until the login window closes; the state is read again then, and a still
    // signed-out member can get the expiry prompt.
    login.ShowModal();
    UpdateLoginStatus();
    CheckSignInExpired();
}

void CDuiFrameWnd::SignOut() {
    if (!IsLoggedIn()) {
        return;
    }
    // Sign-out needs kOk from the confirm box; the caption is refreshed even when it is refused.
    if (CAppWarningWnd::ShowWarning(this, "退出登录") == CAppWarningWnd::kOk) {
        CallLoginOut();
    }
    UpdateLoginStatus();
}

void CDuiFrameWnd::OpenSettingWindow() {
    CSettingFrameWnd setting;
    if (setting.Create(this, "选项设置", UI_WNDSTYLE_DIALOG, 0) == 0) {
        Close(IDOK);
        return;
    }
    setting.SetIcon(102);
    setting.CenterWindow();
    setting.ShowModal();
}

void CDuiFrameWnd::OpenNotifyPopup(CControlUI* pSender) {
    POINT at;
    if (pSender != nullptr) {
        const RECT pos = pSender->GetPos();
        at = POINT{pos.left, pos.top};
    }
    // The popup deletes itself when it closes or cannot be opened.
    auto* popup = new CNotifyPopupWnd;
    popup->OpenAt(this, &m_PaintManager, at);
}

void CDuiFrameWnd::OpenServiceWebSite() {
    OpenWebPage(GetServiceWebSite());
}

}  // namespace ts::uimgr
