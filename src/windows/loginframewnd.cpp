/*
 * Drives the sign-in window: page switching, click routing, Enter and Escape, caption dragging and
 * the remembered inputs. The remember-me and auto-login flags start from login storage, are
 * redrawn as check boxes on the account and phone pages, and are written back on every page switch
 * or toggle. Window timers arrive in HandleMessage, which hands countdown ticks to TickCountdown
 * and the poll timer to PollQrCode. Every Close call here is preceded by stopping all three
 * timers.
 */
#include "windows/loginframewnd.h"

#include <utility>

#include "core/deviceid.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/tsurlmgr.h"
#include "toolkit/controlui.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/tablayoutui.h"
#include "windows/appwarningwnd.h"
#include "windows/loginstore.h"
#include "windows/websitelink.h"

namespace ts {

namespace {

// Background images for the two check-box states, drawn 16 by 16 at the control's top-left corner.
constexpr const char* kSelectedBox = "file='.\\login\\btn_select.png' dest='0,0,16,16'";
constexpr const char* kClearBox = "file='.\\login\\btn_noselect.png' dest='0,0,16,16'";

using ClickHandler = void (CLoginFrameWnd::*)();

}  // namespace

CLoginFrameWnd::CLoginFrameWnd()
    : m_rememberMe(login::ReadFlag("rememberme", true)),
      m_autoLogin(login::ReadFlag("autologin", true)) {}

CLoginFrameWnd::~CLoginFrameWnd() = default;

void CLoginFrameWnd::InitWindow() {
    CControlUI* tab = m_PaintManager.FindControl("tly_login");
    // m_pTab stays null when the skin has no "tly_login" or it is not a tab layout; SelectPage
    // then only records the page.
    m_pTab = tab != nullptr ? static_cast<CTabLayoutUI*>(tab->GetInterface("TabLayout")) : nullptr;
}

void CLoginFrameWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == "windowinit") {
        // Showing the account page also fills the remembered inputs; the message then still goes
        // on to the base Notify.
        SelectPage(kAccountPage);
    } else if (msg.sType == "click" && msg.pSender != nullptr) {
        // Clicks are fully handled here and never reach the base Notify.
        OnClick(msg.pSender->GetName());
        return;
    } else if (msg.sType == "setfocus" || msg.sType == "killfocus") {
        return;
    }
    WindowImplBase::Notify(msg);
}

void CLoginFrameWnd::OnClick(const std::string& sender) {
    // Each page carries its own copy of the navigation buttons, so several names share one
    // handler.
    static const std::pair<const char*, ClickHandler> kRoutes[] = {
        {"closebtn", &CLoginFrameWnd::CloseKeepingInputs},
        {"btn_login_logon_accountlogon", &CLoginFrameWnd::SignInByAccount},
        {"btn_login_logon_phonelogon", &CLoginFrameWnd::SignInByPhone},
        {"btn_login_getcode_phonelogon", &CLoginFrameWnd::RequestSignInCode},
        {"btn_login_getcode_resetpassword", &CLoginFrameWnd::RequestResetCode},
        {"btn_nextstep_resetpassword", &CLoginFrameWnd::VerifyPhoneForReset},
        {"btn_submitpassword_newpassword", &CLoginFrameWnd::SubmitNewPassword},
        {"btn_login_remember_me_accountlogon", &CLoginFrameWnd::ToggleRememberMe},
        {"btn_login_remember_me_phonelogon", &CLoginFrameWnd::ToggleRememberMe},
        {"btn_login_auto_logon_accountlogon", &CLoginFrameWnd::ToggleAutoLogin},
        {"btn_login_auto_logon_phonelogon", &CLoginFrameWnd::ToggleAutoLogin},
        {"btn_login_refresh_scanqrlogon", &CLoginFrameWnd::ShowNewQrCode},
        {"btn_show_and_refresh_scanqrlogon", &CLoginFrameWnd::ShowNewQrCode},
        {"btn_login_account_logon_phonelogon", &CLoginFrameWnd::SelectAccountPage},
        {"btn_login_account_logon_scanqrlogon", &CLoginFrameWnd::SelectAccountPage},
        {"btn_login_account_logon_resetpassword", &CLoginFrameWnd::SelectAccountPage},
        {"btn_accountlogon_newpassword", &CLoginFrameWnd::SelectAccountPage},
        {"btn_login_phone_logon_accountlogon", &CLoginFrameWnd::SelectPhonePage},
        {"btn_login_phone_logon_scanqrlogon", &CLoginFrameWnd::SelectPhonePage},
        {"btn_login_scanqr_logon_accountlogon", &CLoginFrameWnd::SelectQrPage},
        {"btn_login_scanqr_logon_phonelogon", &CLoginFrameWnd::SelectQrPage},
        {"btn_login_scanqr_logon_resetpassword", &CLoginFrameWnd::SelectQrPage},
        {"btn_scanqrlogon_newpassword", &CLoginFrameWnd::SelectQrPage},
        {"btn_login_forget_password_accountlogon", &CLoginFrameWnd::SelectResetPage},
        {"btn_login_forget_password_phonelogon", &CLoginFrameWnd::SelectResetPage},
        {"btn_login_register_accountlogon", &CLoginFrameWnd::OpenRegistration},
        {"btn_login_register_phonelogon", &CLoginFrameWnd::OpenRegistration},
        {"btn_login_register_scanqrlogon", &CLoginFrameWnd::OpenRegistration},
    };
    // A linear search by control name; a name not in the table does nothing.
    for (const auto& [name, handler] : kRoutes) {
        if (sender == name) {
            (this->*handler)();
            return;
        }
    }
}

LRESULT CLoginFrameWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_TIMER) {
        // Only the three known timer ids are handled here; any other timer goes to the base class.
        if (wParam == kPhoneCountdownTimer || wParam == kResetCountdownTimer) {
            TickCountdown(static_cast<UINT>(wParam));
            return 0;
        }
        if (wParam == kQrPollTimer) {
            PollQrCode();
            return 0;
        }
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CLoginFrameWnd::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    // When FocusUsesKey returns false for Enter, the key is consumed here and nothing is
    // submitted.
    if (uMsg == WM_KEYDOWN && wParam == VK_RETURN && !FocusUsesKey(m_PaintManager, wParam)) {
        bHandled = true;  // no default button: Enter must not sign in half-typed input
        return 0;
    }
    if (uMsg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        // Only this window goes; a quit request would end the main window's loop as well.
        bHandled = true;
        // Timers stop before closing, as on every other closing path.
        StopTimers();
        Close(IDCANCEL);
        return 0;
    }
    return WindowImplBase::MessageHandler(uMsg, wParam, lParam, bHandled);
}

LRESULT CLoginFrameWnd::OnNcHitTest(POINT pt) {
    const RECT client = GetClientRect();
    const RECT caption = m_PaintManager.GetCaptionRect();
    // The caption's left and right are insets from the client edges while top and bottom are
    // absolute: with a client 400 wide and a caption of right 40, bottom 30, the point (380, 10)
    // lies outside it.
    const bool inCaption = pt.x >= client.left + caption.left &&
                           pt.x < client.right - caption.right && pt.y >= caption.top &&
                           pt.y < caption.bottom;
    if (inCaption) {
        CControlUI* control = m_PaintManager.FindControl(pt);
        // Buttons and edits inside the caption keep their clicks; any other control there lets the
        // window be dragged, and an empty spot stays client area.
        if (control != nullptr && control->GetClass() != "ButtonUI" &&
            control->GetClass() != "EditUI") {
            return HTCAPTION;
        }
    }
    return HTCLIENT;
}

void CLoginFrameWnd::SelectPage(int page) {
    if (m_pTab != nullptr) {
        m_pTab->SelectItem(page);
    }
    // Set before ShowRememberedInputs, which picks the fields to fill from m_page.
    m_page = page;
    if (page == kAccountPage) {
        ShowRememberedInputs("btn_login_remember_me_accountlogon",
                             "btn_login_auto_logon_accountlogon");
        // Leaving for a form page stops QR polling.
        KillTimer(kQrPollTimer);
    } else if (page == kPhonePage) {
        ShowRememberedInputs("btn_login_remember_me_phonelogon", "btn_login_auto_logon_phonelogon");
        KillTimer(kQrPollTimer);
    } else if (page == kQrPage) {
        // Each visit to the QR page fetches a fresh code and restarts polling.
        ShowNewQrCode();
    }
    // Stored on every page switch, whichever page was chosen.
    login::StoreFlag("rememberme", m_rememberMe);
    login::StoreFlag("autologin", m_autoLogin);
}

void CLoginFrameWnd::ShowRememberedInputs(const char* rememberBox, const char* autoBox) {
    DrawCheckBox(rememberBox, m_rememberMe);
    if (m_rememberMe) {
        if (m_page == kAccountPage) {
            SetControlText("edt_login_user_accountlogon", login::ReadInput("username"));
            SetControlText("edt_login_password_accountlogon", login::ReadInput("password"));
        } else {
            SetControlText("edt_login_phone_phonelogon", login::ReadInput("phonenum"));
        }
    } else {
        // With remember-me off the stored inputs are erased rather than shown.
        login::ClearInputs();
    }
    DrawCheckBox(autoBox, m_autoLogin);
}

void CLoginFrameWnd::ToggleRememberMe() {
    // Outside the account and phone pages the flag keeps its value but is still stored.
    if (m_page == kAccountPage || m_page == kPhonePage) {
        m_rememberMe = !m_rememberMe;
        DrawCheckBox(m_page == kAccountPage ? "btn_login_remember_me_accountlogon"
                                            : "btn_login_remember_me_phonelogon",
                     m_rememberMe);
    }
    login::StoreFlag("rememberme", m_rememberMe);
}

void CLoginFrameWnd::ToggleAutoLogin() {
    if (m_page == kAccountPage || m_page == kPhonePage) {
        m_autoLogin = !m_autoLogin;
        DrawCheckBox(m_page == kAccountPage ? "btn_login_auto_logon_accountlogon"
                                            : "btn_login_auto_logon_phonelogon",
                     m_autoLogin);
    }
    login::StoreFlag("autologin", m_autoLogin);
}

void CLoginFrameWnd::DrawCheckBox(const char* name, bool set) {
    if (CControlUI* box = m_PaintManager.FindControl(name)) {
        box->SetBkImage(set ? kSelectedBox : kClearBox);
        // A button drawn as a check box: screen readers learn the state from the code.
        box->SetAccessibleChecked(set);
    }
}

// Saves the fields of both pages when remember-me is on and returns IDOK; Escape instead returns
// IDCANCEL and stores nothing.
void CLoginFrameWnd::CloseKeepingInputs() {
    if (m_rememberMe) {
        login::StoreInput("username", EditText("edt_login_user_accountlogon"));
        login::StoreInput("password", EditText("edt_login_password_accountlogon"));
        login::StoreInput("phonenum", EditText("edt_login_phone_phonelogon"));
    } else {
        login::ClearInputs();
    }
    StopTimers();
    Close(IDOK);
}

void CLoginFrameWnd::OpenRegistration() {
    OpenWebPage(GetServiceWebSite() + "regist.do");
}

std::string CLoginFrameWnd::EditText(const char* name) const {
    const CControlUI* edit = m_PaintManager.FindControl(name);
    // A missing control reads as empty input, which the callers reject as unfilled.
    return edit != nullptr ? edit->GetText() : std::string();
}

// Both phone forms need a number and a texted code; a missing one is named to the user.
bool CLoginFrameWnd::ReadPhoneAndCode(const char* phoneEdit, const char* codeEdit,
                                      std::string& phone, std::string& code) {
    // The phone is checked first, so with both fields empty only the phone warning appears.
    phone = EditText(phoneEdit);
    code = EditText(codeEdit);
    if (phone.empty()) {
        ShowWarning("手机号为空");
        return false;
    }
    if (code.empty()) {
        ShowWarning("验证码为空");
        return false;
    }
    return true;
}

void CLoginFrameWnd::SetControlText(const char* name, const std::string& text) {
    if (CControlUI* control = m_PaintManager.FindControl(name)) {
        control->SetText(text);
    }
}

void CLoginFrameWnd::ShowWarning(const std::string& text) {
    CAppWarningWnd::ShowWarning(this, text);
}

void CLoginFrameWnd::ShowNotice(const std::string& text) {
    CAppWarningWnd::ShowNotice(this, text);
}

std::string CLoginFrameWnd::DeviceModel() {
    // The device model is "PC_" followed by the system description.
    return "PC_" + GetSystemDescription();
}

void CLoginFrameWnd::RequestUnlogged(const RequestValues& values, ReplyTarget record,
                                     const std::string& name) {
    const std::string url = UrlMgr::Instance().MakeGetUrl(name, values);
    // The URL is built from the request name and values, and the reply is parsed into record under
    // the same name.
    UrlMgr::ParseParam(name, record, HTTPMgr::Get(url));
}

void CLoginFrameWnd::StopTimers() {
    // All three timers at once, whichever page started them.
    KillTimer(kPhoneCountdownTimer);
    KillTimer(kQrPollTimer);
    KillTimer(kResetCountdownTimer);
}

}  // namespace ts
