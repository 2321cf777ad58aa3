// Signing in by account and by phone against the demo service, the remembered inputs, the
// phone number rules and the texted-code countdowns, and Esc.
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>

#include "core/paths.h"
#include "httpmgr/connectionstate.h"
#include "windows/login_window.h"
#include "windows/settingframewnd.h"

namespace ts::test {
namespace {

TEST_F(LoginWindowTest, AccountSignInStoresMemberAndFirstLimitsAndCloses) {
    auto wnd = OpenLogin();
    GrabIfAsked(*wnd, "login-account-empty");
    Type(*wnd, "edt_login_user_accountlogon", "demo");
    Type(*wnd, "edt_login_password_accountlogon", "demo123");
    GrabIfAsked(*wnd, "login-account");
    Click(*wnd, "btn_login_logon_accountlogon");

    EXPECT_FALSE(wnd->IsWindow());
    EXPECT_TRUE(Messages().empty()) << LastMessage();
    EXPECT_EQ(Get("loginsuccess"), "true");
    EXPECT_EQ(Get("memberid"), "10001");
    EXPECT_EQ(Get("usernamesuccess"), "demo");
    EXPECT_EQ(Get("passwordsuccess"), "demo123");
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    EXPECT_GT(std::stoll(Get("validtime")), now);
    EXPECT_EQ(Get("uploadsize"), "3");
    EXPECT_EQ(Get("downloadsize"), "5");
    EXPECT_EQ(Get("downloadspeed"), "1.5");
    EXPECT_EQ(Get("uploadimgsize"), "2");
    EXPECT_EQ(Get("uploadimgtype"), "jpg,png,gif,bmp");
    EXPECT_EQ(Get("uploadvideosize"), "20");
    EXPECT_EQ(Get("uploadvideotype"), "mp4,mov");
    EXPECT_EQ(Get("username"), "demo");  // remember me is on by default
    EXPECT_EQ(Get("rememberme"), "true");
    // The request went out with the password, but no log line holds it.
    EXPECT_EQ(Service().RequestCount("doPwdLogin"), 1);
    EXPECT_EQ(LogText().find("demo123"), std::string::npos);
}

TEST_F(LoginWindowTest, RefusedAccountSignInKeepsTheTypedInputsForTheNextOpening) {
    Store().Set("loginsuccess", "true");
    {
        auto wnd = OpenLogin();
        Type(*wnd, "edt_login_user_accountlogon", "demo");
        Type(*wnd, "edt_login_password_accountlogon", "not-the-password");
        Click(*wnd, "btn_login_logon_accountlogon");

        EXPECT_TRUE(wnd->IsWindow());
        EXPECT_EQ(wnd->GetCurrentPage(), CLoginFrameWnd::kAccountPage);
        EXPECT_EQ(Messages(), std::vector<std::string>{"用户名或密码错误"});
        EXPECT_EQ(Get("loginsuccess"), "false");
        EXPECT_EQ(Get("memberid"), "");
        EXPECT_EQ(Get("username"), "demo");
        EXPECT_EQ(Get("password"), "not-the-password");

        // Empty fields send nothing at all.
        Type(*wnd, "edt_login_password_accountlogon", "");
        Click(*wnd, "btn_login_logon_accountlogon");
        EXPECT_EQ(Service().RequestCount("doPwdLogin"), 1);
        Type(*wnd, "edt_login_password_accountlogon", "not-the-password");
        Click(*wnd, "closebtn");
        EXPECT_FALSE(wnd->IsWindow());
    }
    auto again = OpenLogin();
    EXPECT_EQ(Text(*again, "edt_login_user_accountlogon"), "demo");
    EXPECT_EQ(Text(*again, "edt_login_password_accountlogon"), "not-the-password");
    EXPECT_NE(
        Control(*again, "btn_login_remember_me_accountlogon")->GetBkImage().find("btn_select.png"),
        std::string::npos);
}

TEST_F(LoginWindowTest, SignInWithoutTheServiceSaysItCannotBeReached) {
    ConnectionState connection;
    ConnectionState::SetInstance(&connection);
    struct Case {
        const char* fault;
        const char* message;
    };
    // A broken connection is the service out of reach; a reply that makes no sense is not.
    for (const Case& c :
         {Case{"reset", "无法连接到服务器，请检查网络后重试"}, Case{"nonjson", "登录失败"}}) {
        ClearMessages();
        connection.ReportAnswered();  // as the probe finds it again after the case before
        ASSERT_FALSE(
            Service()
                .Post(std::string("/control/fault?target=doPwdLogin&count=1&kind=") + c.fault)
                .empty());
        auto wnd = OpenLogin();
        Type(*wnd, "edt_login_user_accountlogon", "demo");
        Type(*wnd, "edt_login_password_accountlogon", "demo123");
        Click(*wnd, "btn_login_logon_accountlogon");
        EXPECT_TRUE(wnd->IsWindow()) << c.fault;
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.fault;
        if (!connection.IsReachable()) {
            // The service is asked again at once, not after the first delay of 2 seconds.
            const auto next = connection.NextProbeAt();
            ASSERT_TRUE(next.has_value());
            EXPECT_LE(*next, ConnectionState::Clock::now());
        }
        Click(*wnd, "closebtn");
    }
    ConnectionState::SetInstance(nullptr);
}

TEST_F(LoginWindowTest, RememberMeOffForgetsTheInputsOnClose) {
    Store().Set("username", "demo");
    Store().Set("password", "demo123");
    Store().Set("phonenum", "13800000001");
    {
        auto wnd = OpenLogin();
        EXPECT_EQ(Text(*wnd, "edt_login_user_accountlogon"), "demo");
        Click(*wnd, "btn_login_remember_me_accountlogon");
        EXPECT_FALSE(wnd->IsRememberMe());
        EXPECT_NE(Control(*wnd, "btn_login_remember_me_accountlogon")
                      ->GetBkImage()
                      .find("btn_noselect.png"),
                  std::string::npos);
        EXPECT_EQ(Get("rememberme"), "false");
        Click(*wnd, "closebtn");
    }
    EXPECT_EQ(Get("username"), "");
    EXPECT_EQ(Get("password"), "");
    EXPECT_EQ(Get("phonenum"), "");
    auto again = OpenLogin();
    EXPECT_FALSE(again->IsRememberMe());
    EXPECT_EQ(Text(*again, "edt_login_user_accountlogon"), "");
    EXPECT_EQ(Text(*again, "edt_login_password_accountlogon"), "");
}

// The demo member "guard" must confirm a new computer by phone once: the password reply is
// a success with status "6". Nothing is stored, the phone page opens, and a texted-code
// sign-in then completes.
TEST_F(LoginWindowTest, Status6OnPasswordReplyOpensThePhonePageThenPhoneSignInCompletes) {
    auto wnd = OpenLogin();
    Type(*wnd, "edt_login_user_accountlogon", "guard");
    Type(*wnd, "edt_login_password_accountlogon", "guard123");
    Click(*wnd, "btn_login_logon_accountlogon");

    EXPECT_TRUE(wnd->IsWindow());
    EXPECT_EQ(wnd->GetCurrentPage(), CLoginFrameWnd::kPhonePage);
    EXPECT_EQ(Messages(), std::vector<std::string>{"本次登陆需要手机号验证"});
    EXPECT_NE(Get("loginsuccess"), "true");
    for (const char* key : {"memberid", "usernamesuccess", "passwordsuccess", "validtime",
                            "uploadsize", "uploadimgtype"}) {
        EXPECT_EQ(Get(key), "") << key;
    }

    ClearMessages();
    Click(*wnd, "btn_login_logon_phonelogon");
    EXPECT_EQ(LastMessage(), "手机号为空");
    Type(*wnd, "edt_login_phone_phonelogon", "13800000003");
    Click(*wnd, "btn_login_logon_phonelogon");
    EXPECT_EQ(LastMessage(), "验证码为空");
    EXPECT_EQ(Service().RequestCount("doPhoLogin"), 0);

    Click(*wnd, "btn_login_getcode_phonelogon");
    const std::string code = Service().LatestCode("13800000003", "2");
    ASSERT_FALSE(code.empty());
    Type(*wnd, "edt_login_authcode_phonelogon", code);
    ClearMessages();
    Click(*wnd, "btn_login_logon_phonelogon");

    EXPECT_FALSE(wnd->IsWindow());
    EXPECT_TRUE(Messages().empty()) << LastMessage();
    EXPECT_EQ(Get("loginsuccess"), "true");
    EXPECT_EQ(Get("memberid"), "10003");
    EXPECT_EQ(Get("usernamesuccess"), "王五");
    EXPECT_EQ(Get("phonenumsuccess"), "13800000003");
    EXPECT_EQ(Get("phonenum"), "13800000003");
    EXPECT_EQ(Get("passwordsuccess"), "");
    EXPECT_EQ(Get("uploadimgtype"), "jpg,png");
}

TEST_F(LoginWindowTest, PhoneNumberLengthRulesDecideWhetherACodeIsRequested) {
    struct Case {
        const char* number;
        const char* message;  // nullptr: the request is sent
    };
    const Case cases[] = {
        {"", "未输入手机号"},
        {"1380000000", "手机号位数不合理"},        // 10
        {"861380000000", "手机号位数不合理"},      // 12, even beginning with 86
        {"138000000011", "手机号位数不合理"},      // 12
        {"1381380000000", "手机号格式不正确"},     // 13 without 86
        {"手机号码一二三四", "手机号位数不合理"},  // 16 bytes in the local code page
        {"8613800000001", nullptr},
        {"13800000001", nullptr},
        {"abcdefghijk", nullptr},  // only the length is judged here
    };
    auto wnd = OpenLogin();
    Click(*wnd, "btn_login_phone_logon_accountlogon");
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ClearMessages();
        Type(*wnd, "edt_login_phone_phonelogon", c.number);
        Click(*wnd, "btn_login_getcode_phonelogon");
        if (c.message != nullptr) {
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        } else {
            ++sent;
        }
        EXPECT_EQ(Service().RequestCount("getCode"), sent);
    }
    // The same rules guard the reset page's code button.
    Click(*wnd, "btn_login_forget_password_phonelogon");
    Type(*wnd, "edt_login_phone_resetpassword", "861380000000");
    ClearMessages();
    Click(*wnd, "btn_login_getcode_resetpassword");
    EXPECT_EQ(Messages(), std::vector<std::string>{"手机号位数不合理"});
    EXPECT_EQ(Service().RequestCount("getCode"), sent);
}

TEST_F(LoginWindowTest, CodeButtonCountsDownFromFifteenAndComesBack) {
    auto wnd = OpenLogin();
    Click(*wnd, "btn_login_phone_logon_accountlogon");
    Type(*wnd, "edt_login_phone_phonelogon", "13800000001");
    Click(*wnd, "btn_login_getcode_phonelogon");
    EXPECT_TRUE(Messages().empty()) << LastMessage();

    // The first tick of timer 1 comes a second later.
    ASSERT_TRUE(
        PumpUntil([&] { return Text(*wnd, "btn_login_getcode_phonelogon") == "等待(15s)"; }, 5000));
    EXPECT_FALSE(Control(*wnd, "btn_login_getcode_phonelogon")->IsEnabled());
    EXPECT_FALSE(Click(*wnd, "btn_login_getcode_phonelogon"));  // no second request now
    GrabIfAsked(*wnd, "login-phone-countdown");
    EXPECT_EQ(Service().RequestCount("getCode"), 1);

    for (int left = 14; left >= 1; --left) {
        wnd->SendMessage(WM_TIMER, CLoginFrameWnd::kPhoneCountdownTimer, 0);
        EXPECT_EQ(Text(*wnd, "btn_login_getcode_phonelogon"),
                  "等待(" + std::to_string(left) + "s)");
    }
    wnd->SendMessage(WM_TIMER, CLoginFrameWnd::kPhoneCountdownTimer, 0);
    EXPECT_EQ(Text(*wnd, "btn_login_getcode_phonelogon"), "获取验证码");
    EXPECT_TRUE(Control(*wnd, "btn_login_getcode_phonelogon")->IsEnabled());
    // The timer stopped: the text stays.
    Pump(1300);
    EXPECT_EQ(Text(*wnd, "btn_login_getcode_phonelogon"), "获取验证码");
    // The reset page's button kept its own countdown untouched.
    EXPECT_EQ(Text(*wnd, "btn_login_getcode_resetpassword"), "获取验证码");

    // A refused request shows the service's text, and its countdown (timer 3) runs anyway.
    Click(*wnd, "btn_login_forget_password_phonelogon");
    Type(*wnd, "edt_login_phone_resetpassword", "13912345678");
    Click(*wnd, "btn_login_getcode_resetpassword");
    EXPECT_EQ(Messages(), std::vector<std::string>{"该手机号未注册"});
    GrabIfAsked(*wnd, "login-reset");
    EXPECT_TRUE(PumpUntil(
        [&] { return Text(*wnd, "btn_login_getcode_resetpassword") == "等待(15s)"; }, 5000));
}

// Esc used to post a quit request, which also ended the loop of the window below it.
TEST_F(LoginWindowTest, EscClosesOnlyTheSignInWindow) {
    CSettingFrameWnd outer;
    ASSERT_NE(outer.Create(nullptr, "选项设置", UI_WNDSTYLE_DIALOG, 0), 0u);
    UINT loginResult = 99;
    bool loginWasOpen = false;
    QTimer::singleShot(0, [&] {
        CLoginFrameWnd login;
        ASSERT_NE(login.Create(&outer, "登录", UI_WNDSTYLE_DIALOG, 0), 0u);
        QTimer::singleShot(100, [&] {
            loginWasOpen = login.IsWindow();
            QTest::keyClick(login.GetWidget(), Qt::Key_Escape);
        });
        loginResult = login.ShowModal();
        EXPECT_TRUE(outer.IsWindow());
        QTimer::singleShot(50, [&] { Click(outer, "closebtn"); });
    });
    const UINT outerResult = outer.ShowModal();

    EXPECT_TRUE(loginWasOpen);
    EXPECT_NE(loginResult, 99u);
    EXPECT_EQ(outerResult, IDOK);  // ended by its own close button, not by a quit request
}

}  // namespace
}  // namespace ts::test
