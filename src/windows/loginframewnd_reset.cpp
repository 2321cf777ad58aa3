// The two-step password reset: prove the phone with a texted code, then set a new password
// for the member the service named in that check.
#include "httpmgr/accountrecords.h"
#include "windows/loginframewnd.h"

namespace ts {

void CLoginFrameWnd::VerifyPhoneForReset() {
    std::string phone;
    std::string code;
    if (!ReadPhoneAndCode("edt_login_phone_resetpassword", "edt_login_authcode_resetpassword",
                          phone, code))
        return;
    VerifyCodeReply reply;
    RequestUnlogged({phone, code}, reply, "doVerifyCode");
    if (reply.result) {
        m_verifiedMemberId = reply.memberId;
        SelectPage(kNewPasswordPage);
        return;
    }
    m_verifiedMemberId.clear();
    ShowWarning(reply.msg.empty() ? "验证失败" : reply.msg);
}

void CLoginFrameWnd::SubmitNewPassword() {
    const std::string first = EditText("edt_firstpassword_newpassword");
    const std::string second = EditText("edt_secondpassword_newpassword");
    if (first.empty()) {
        ShowWarning("第一栏输入密码为空");
        return;
    }
    if (second.empty()) {
        ShowWarning("第二栏输入密码为空");
        return;
    }
    if (first != second) {
        ShowWarning("两次输入密码不一致");
        return;
    }
    if (m_verifiedMemberId.empty()) {
        ShowWarning("手机号验证失效，请重新验证");
        SelectPage(kResetPage);
        return;
    }
    ActionReply reply;
    RequestUnlogged({m_verifiedMemberId, first}, reply, "doResetPwd");
    if (!reply.result) {
        ShowWarning(reply.msg.empty() ? "验证失败" : reply.msg);
        return;
    }
    // One check allows one reset: the next one starts with a new phone check.
    m_verifiedMemberId.clear();
    ShowWarning(reply.msg.empty() ? "验证通过" : reply.msg);
    SelectPage(kPhonePage);
}

}  // namespace ts
