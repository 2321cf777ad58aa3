// CLoginFrameWnd: the sign-in window. Five pages in one tab layout: account and password,
// phone number and texted code, QR code scanned with the phone app, and the two steps of a
// password reset. A successful sign-in stores the member's parameters in the global store
// and closes the window; the opener reads the sign-in state from there.
#pragma once

#include <string>

#include "httpmgr/replytarget.h"
#include "httpmgr/requestvalues.h"
#include "toolkit/windowimplbase.h"

namespace ts {

class CTabLayoutUI;

class CLoginFrameWnd : public WindowImplBase {
  public:
    // Pages of "tly_login", in tab order.
    enum Page { kAccountPage = 0, kPhonePage, kQrPage, kResetPage, kNewPasswordPage };
    // Window timers.
    static constexpr UINT kPhoneCountdownTimer = 1;
    static constexpr UINT kQrPollTimer = 2;
    static constexpr UINT kResetCountdownTimer = 3;
    static constexpr int kCountdownSeconds = 15;

    CLoginFrameWnd();
    ~CLoginFrameWnd() override;

    std::string GetSkinFolder() override { return ".\\skins\\"; }
    std::string GetSkinFile() override { return ".\\login\\login.xml"; }
    std::string GetWindowClassName() const override { return "UILoginFrame"; }

    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    LRESULT OnNcHitTest(POINT pt) override;

    int GetCurrentPage() const { return m_page; }
    bool IsRememberMe() const { return m_rememberMe; }
    bool IsAutoLogin() const { return m_autoLogin; }
    const std::string& GetQrCodeId() const { return m_qrCodeId; }
    const std::string& GetVerifiedMemberId() const { return m_verifiedMemberId; }

  private:
    // Pages and the remembered inputs (loginframewnd.cpp).
    void OnClick(const std::string& sender);
    void SelectPage(int page);
    void SelectAccountPage() { SelectPage(kAccountPage); }
    void SelectPhonePage() { SelectPage(kPhonePage); }
    void SelectQrPage() { SelectPage(kQrPage); }
    void SelectResetPage() { SelectPage(kResetPage); }
    void ShowRememberedInputs(const char* rememberBox, const char* autoBox);
    void ToggleRememberMe();
    void ToggleAutoLogin();
    void DrawCheckBox(const char* name, bool set);
    void CloseKeepingInputs();
    void OpenRegistration();

    // Account and phone sign-in, texted codes (loginframewnd_signin.cpp).
    void SignInByAccount();
    void SignInByPhone();
    void RequestSignInCode();
    void RequestResetCode();
    void RequestCode(const char* phoneEdit, const char* purpose, UINT timerId);
    void TickCountdown(UINT timerId);

    // QR sign-in (loginframewnd_qr.cpp).
    void ShowNewQrCode();
    void PollQrCode();
    void SetQrButtonsEnabled(bool enabled);
    void SetQrStatus(const std::string& text);

    // Password reset (loginframewnd_reset.cpp).
    void VerifyPhoneForReset();
    void SubmitNewPassword();

    // Helpers.
    std::string EditText(const char* name) const;
    bool ReadPhoneAndCode(const char* phoneEdit, const char* codeEdit, std::string& phone,
                          std::string& code);
    void SetControlText(const char* name, const std::string& text);
    void ShowWarning(const std::string& text);
    void ShowNotice(const std::string& text);
    static std::string DeviceModel();
    // A request this window composes itself (QR code id, password reset): sent and parsed
    // like any other, but it writes no request log lines.
    static void RequestUnlogged(const RequestValues& values, ReplyTarget record,
                                const std::string& name);
    void StopTimers();

    CTabLayoutUI* m_pTab = nullptr;
    int m_page = kAccountPage;
    bool m_rememberMe = true;
    bool m_autoLogin = true;
    int m_phoneCountdown = kCountdownSeconds;
    int m_resetCountdown = kCountdownSeconds;
    std::string m_qrCodeId;
    std::string m_verifiedMemberId;
};

}  // namespace ts
