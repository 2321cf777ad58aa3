// The two-step password reset against the demo service.
#include "windows/login_window.h"

namespace ts::test {
namespace {

TEST_F(LoginWindowTest, PasswordResetNeedsAFreshPhoneCheckAndThenSignsInWithTheNewPassword) {
    auto wnd = OpenLogin();
    Click(*wnd, "btn_login_forget_password_accountlogon");
    ASSERT_EQ(wnd->GetCurrentPage(), CLoginFrameWnd::kResetPage);

    Click(*wnd, "btn_nextstep_resetpassword");
    EXPECT_EQ(LastMessage(), "手机号为空");
    Type(*wnd, "edt_login_phone_resetpassword", "13800000002");
    Click(*wnd, "btn_nextstep_resetpassword");
    EXPECT_EQ(LastMessage(), "验证码为空");
    EXPECT_EQ(Service().RequestCount("doVerifyCode"), 0);

    Click(*wnd, "btn_login_getcode_resetpassword");
    const std::string code = Service().LatestCode("13800000002", "4");
    ASSERT_FALSE(code.empty());

    // A wrong code: refused, no verified member.
    Type(*wnd, "edt_login_authcode_resetpassword", code == "000000" ? "111111" : "000000");
    ClearMessages();
    Click(*wnd, "btn_nextstep_resetpassword");
    EXPECT_EQ(Messages(), std::vector<std::string>{"验证码错误或已过期"});
    EXPECT_EQ(wnd->GetCurrentPage(), CLoginFrameWnd::kResetPage);
    EXPECT_EQ(wnd->GetVerifiedMemberId(), "");

    // Submitting a new password without a verified member sends nothing and goes back.
    Type(*wnd, "edt_firstpassword_newpassword", "fresh-pass1");
    Type(*wnd, "edt_secondpassword_newpassword", "fresh-pass1");
    ClearMessages();
    Click(*wnd, "btn_submitpassword_newpassword");
    EXPECT_EQ(Messages(), std::vector<std::string>{"手机号验证失效，请重新验证"});
    EXPECT_EQ(wnd->GetCurrentPage(), CLoginFrameWnd::kResetPage);
    EXPECT_EQ(Service().RequestCount("doResetPwd"), 0);

    // The right code leads to the second step.
    Type(*wnd, "edt_login_authcode_resetpassword", code);
    Click(*wnd, "btn_nextstep_resetpassword");
    ASSERT_EQ(wnd->GetCurrentPage(), CLoginFrameWnd::kNewPasswordPage);
    EXPECT_EQ(wnd->GetVerifiedMemberId(), "10002");
    GrabIfAsked(*wnd, "login-newpassword");

    struct Case {
        const char* first;
        const char* second;
        const char* message;
    };
    for (const Case& c : {Case{"", "x", "第一栏输入密码为空"}, Case{"x", "", "第二栏输入密码为空"},
                          Case{"fresh-pass1", "fresh-pass2", "两次输入密码不一致"}}) {
        Type(*wnd, "edt_firstpassword_newpassword", c.first);
        Type(*wnd, "edt_secondpassword_newpassword", c.second);
        ClearMessages();
        Click(*wnd, "btn_submitpassword_newpassword");
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(wnd->GetCurrentPage(), CLoginFrameWnd::kNewPasswordPage);
    }
    EXPECT_EQ(Service().RequestCount("doResetPwd"), 0);

    Type(*wnd, "edt_firstpassword_newpassword", "fresh-pass1");
    Type(*wnd, "edt_secondpassword_newpassword", "fresh-pass1");
    ClearMessages();
    Click(*wnd, "btn_submitpassword_newpassword");
    EXPECT_EQ(Messages(), std::vector<std::string>{"密码重置成功，请重新登录"});
    EXPECT_EQ(wnd->GetCurrentPage(), CLoginFrameWnd::kPhonePage);
    EXPECT_EQ(wnd->GetVerifiedMemberId(), "");

    // The new password works.
    Click(*wnd, "btn_login_account_logon_phonelogon");
    Type(*wnd, "edt_login_user_accountlogon", "vip");
    Type(*wnd, "edt_login_password_accountlogon", "fresh-pass1");
    ClearMessages();
    Click(*wnd, "btn_login_logon_accountlogon");
    EXPECT_FALSE(wnd->IsWindow()) << LastMessage();
    EXPECT_EQ(Get("memberid"), "10002");

    // The window composes the two reset requests itself: no request log lines for them (and
    // so no phone, code or password), while the requests made for it by the interface layer
    // are logged as usual.
    const std::string log = LogText();
    EXPECT_NE(log.find("interface:getCode"), std::string::npos);
    for (const char* unlogged : {"doVerifyCode", "doResetPwd", "fresh-pass1"}) {
        EXPECT_EQ(log.find(unlogged), std::string::npos) << unlogged;
    }
}

}  // namespace
}  // namespace ts::test
