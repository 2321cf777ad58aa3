// Sign-in by account and password, by phone and texted code, and the code countdowns.
#include <cstdint>
#include <cstdio>

#include "core/deviceid.h"
#include "httpmgr/connectionstate.h"
#include "httpmgr/homepagedatamgr.h"
#include "httpmgr/requestfailurecount.h"
#include "httpmgr/transferfailure.h"
#include "toolkit/controlui.h"
#include "windows/loginframewnd.h"
#include "windows/loginphonerule.h"
#include "windows/loginstore.h"

namespace ts {

namespace {

constexpr const char* kServiceUnreachable = "无法连接到服务器，请检查网络后重试";

std::string MessageOr(const std::string& msg, const char* fallback) {
    return msg.empty() ? std::string(fallback) : msg;
}

// Why a sign-in failed: the service's word, else that it could not be reached or not be
// trusted (when the sign-in request itself found no usable service), else the general
// failure. Not reached, the service is asked again at once, so that the learner's next try
// finds it if it is back.
std::string SignInFailureText(const std::string& msg, const RequestFailureCount& requests) {
    if (msg.empty() && requests.GetUnreachable() > 0) {
        ConnectionState* state = ConnectionState::Find();
        const bool untrusted = state != nullptr && state->GetReason() == kUntrustedServerText;
        if (untrusted) return kUntrustedServerText;
        if (state != nullptr) state->ProbeNow();
        return kServiceUnreachable;
    }
    return MessageOr(msg, "登录失败");
}

}  // namespace

void CLoginFrameWnd::SignInByAccount() {
    const std::string userName = EditText("edt_login_user_accountlogon");
    const std::string password = EditText("edt_login_password_accountlogon");
    if (userName.empty() || password.empty()) {
        return;
    }
    LoginReply reply;
    const RequestFailureCount requests;
    HomePageDataMgr::Instance().doPwdLogin(userName, password, GetMachineId(), DeviceModel(),
                                           reply);
    if (m_rememberMe) {
        login::StoreInput("username", userName);
        login::StoreInput("password", password);
    }
    if (!reply.result) {
        ShowWarning(SignInFailureText(reply.msg, requests));
        login::StoreSignInFailed();
        return;
    }
    if (reply.status == "6") {
        // This account must confirm by phone this time: same path as the page button.
        ShowNotice("本次登陆需要手机号验证");
        if (CControlUI* phoneButton =
                m_PaintManager.FindControl("btn_login_phone_logon_accountlogon")) {
            m_PaintManager.SendNotify(phoneButton, "click");
        } else {
            SelectPage(kPhonePage);
        }
        return;
    }
    login::SignInResult result;
    result.memberId = reply.memberId;
    result.userName = userName;
    result.password = password;
    result.validTime = reply.validTime;
    result.limits = reply.configInfo;
    login::StoreSignIn(result);
    StopTimers();
    Close(IDOK);
}

void CLoginFrameWnd::SignInByPhone() {
    std::string phone;
    std::string code;
    if (!ReadPhoneAndCode("edt_login_phone_phonelogon", "edt_login_authcode_phonelogon", phone,
                          code))
        return;
    LoginReply reply;
    const RequestFailureCount requests;
    HomePageDataMgr::Instance().doPhoLogin(phone, code, GetMachineId(), DeviceModel(), reply);
    if (m_rememberMe) {
        login::StoreInput("phonenum", phone);
    }
    if (!reply.result) {
        ShowWarning(SignInFailureText(reply.msg, requests));
        login::StoreSignInFailed();
        return;
    }
    login::SignInResult result;
    result.memberId = reply.memberId;
    result.userName = reply.memberName;
    result.phoneNum = phone;
    result.validTime = reply.validTime;
    result.limits = reply.configInfo;
    login::StoreSignIn(result);
    StopTimers();
    Close(IDOK);
}

void CLoginFrameWnd::RequestSignInCode() {
    RequestCode("edt_login_phone_phonelogon", "2", kPhoneCountdownTimer);
}

void CLoginFrameWnd::RequestResetCode() {
    RequestCode("edt_login_phone_resetpassword", "4", kResetCountdownTimer);
}

void CLoginFrameWnd::RequestCode(const char* phoneEdit, const char* purpose, UINT timerId) {
    const std::string phone = EditText(phoneEdit);
    const std::string problem = login::PhoneNumberProblem(phone);
    if (!problem.empty()) {
        ShowWarning(problem);
        return;
    }
    // The countdown runs whatever the reply, so a slow or failed request cannot be
    // hammered with repeated clicks.
    SetTimer(timerId, 1000);
    ActionReply reply;
    HomePageDataMgr::Instance().getCode(phone, purpose, std::string(), reply);
    if (!reply.result) {
        ShowWarning(MessageOr(reply.msg, "获取手机登录验证码失败"));
    }
}

void CLoginFrameWnd::TickCountdown(UINT timerId) {
    const bool phonePage = timerId == kPhoneCountdownTimer;
    int& countdown = phonePage ? m_phoneCountdown : m_resetCountdown;
    CControlUI* button = m_PaintManager.FindControl(phonePage ? "btn_login_getcode_phonelogon"
                                                              : "btn_login_getcode_resetpassword");
    if (countdown != 0) {
        char text[32];
        std::snprintf(text, sizeof text, "等待(%ds)", countdown);
        if (button != nullptr) {
            button->SetEnabled(false);
            button->SetText(text);
        }
        --countdown;
        return;
    }
    countdown = kCountdownSeconds;
    if (button != nullptr) {
        button->SetEnabled(true);
        button->SetText("获取验证码");
    }
    KillTimer(timerId);
}

}  // namespace ts
