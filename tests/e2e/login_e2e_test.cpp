// The sign-in window in the installed client under Xvfb, against the demo service: each of
// the three ways from the caption ends with the welcome text in the caption; signing out
// brings the "登录" button back; nothing the client leaves on disk holds the password.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "e2e/clientfixture.h"

namespace ts::e2e {

namespace {

namespace fs = std::filesystem;

// Regular files below `root` (links into the shared installation are not followed) whose
// bytes contain `secret`.
std::vector<std::string> FilesHolding(const std::string& root, const std::string& secret) {
    std::vector<std::string> found;
    std::error_code failed;
    for (auto it = fs::recursive_directory_iterator(root, failed);
         !failed && it != fs::recursive_directory_iterator(); it.increment(failed)) {
        if (it->is_symlink() || !it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (bytes.find(secret) != std::string::npos) found.push_back(it->path().string());
    }
    return found;
}

}  // namespace

class LoginE2E : public ClientE2E {
  protected:
    void SetUp() override {
        ClientE2E::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Ui().WaitUntil([&] { return Caption() == "登录"; }, 30000))
            << "no sign-in button in the caption";
    }

    void GrabWindows(const std::string& base) override {
        ClientE2E::GrabWindows(base);
        m_client.Automation().Grab(kLogin, base + "-login.png");
    }

    std::string Caption() { return Ui().Control(kMain, "btnLoginInCaption")["text"].asString(); }
    bool Type(const std::string& edit, const std::string& text) {
        Json::Value command;
        command["cmd"] = "settext";
        command["window"] = kLogin;
        command["name"] = edit;
        command["text"] = text;
        return Ui().Call(command)["ok"].asBool() && Ui().Idle();
    }
    void OpenLoginFromCaption() {
        ASSERT_TRUE(Ui().Click(kMain, "btnLoginInCaption"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kLogin); }));
    }
    // Waits for the sign-in window to go and the caption to greet `name`.
    void ExpectWelcomed(const std::string& name) {
        ASSERT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kLogin); }, 20000));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Caption().rfind("欢迎您，", 0) == 0; }, 10000))
            << Caption();
        EXPECT_NE(Caption().find(name), std::string::npos) << Caption();
    }
};

TEST_F(LoginE2E, PasswordSignInSignOutAndNoPasswordInTheClear) {
    OpenLoginFromCaption();
    Ui().Grab(kLogin, ArtifactFolder() + "/login-account.png");
    ASSERT_TRUE(Type("edt_login_user_accountlogon", "demo"));
    ASSERT_TRUE(Type("edt_login_password_accountlogon", "demo123"));
    ASSERT_TRUE(Ui().Click(kLogin, "btn_login_logon_accountlogon"));
    ExpectWelcomed("demo");
    Ui().Grab(kMain, ArtifactFolder() + "/caption-signed-in.png");

    // Sign out through the personal page's button and the warning box.
    ASSERT_TRUE(Ui().Notify(kMain, "btnExitLoginInMinePage", "click"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }));
    EXPECT_EQ(Ui().Control(kBox, "edtMessageInAppWarning")["text"].asString(), "退出登录");
    ASSERT_TRUE(Ui().Click(kBox, "btnOkInAppWarning"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Caption() == "登录"; }));

    // Leave through the tray menu, so the store is written to disk, then look at every file.
    ASSERT_TRUE(Ui().Click(kMain, "closebtn"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kMain); }));
    ASSERT_TRUE(Ui().Tray("right"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().Tray("menu", 1128); }, 10000));
    ASSERT_TRUE(m_client.Process().Wait(20000).has_value()) << "the client did not exit";
    ASSERT_TRUE(fs::exists(m_client.Root() + "/data/TessalyEducation/tscaches/data/localdata.db"));
    EXPECT_EQ(FilesHolding(m_client.Root(), "demo123"), std::vector<std::string>{});
    EXPECT_FALSE(FilesHolding(m_client.Root(), "demo").empty()) << "the account name is kept";
}

TEST_F(LoginE2E, TextedCodeSignIn) {
    OpenLoginFromCaption();
    ASSERT_TRUE(Ui().Click(kLogin, "btn_login_phone_logon_accountlogon"));
    ASSERT_TRUE(Type("edt_login_phone_phonelogon", "13800000001"));
    ASSERT_TRUE(Ui().Click(kLogin, "btn_login_getcode_phonelogon"));
    std::string code;
    ASSERT_TRUE(Ui().WaitUntil([&] {
        code = m_service.LatestCode("13800000001", "2");
        return !code.empty();
    }));
    ASSERT_TRUE(Ui().WaitUntil([&] {
        return Ui().Control(kLogin, "btn_login_getcode_phonelogon")["text"].asString() ==
               "等待(14s)";
    })) << "no countdown";
    Ui().Grab(kLogin, ArtifactFolder() + "/login-phone.png");
    ASSERT_TRUE(Type("edt_login_authcode_phonelogon", code));
    ASSERT_TRUE(Ui().Click(kLogin, "btn_login_logon_phonelogon"));
    ExpectWelcomed("张三");
}

TEST_F(LoginE2E, QrCodeSignInConfirmedOnThePhone) {
    OpenLoginFromCaption();
    ASSERT_TRUE(Ui().Click(kLogin, "btn_login_scanqr_logon_accountlogon"));
    std::string uuid;
    ASSERT_TRUE(Ui().WaitUntil([&] {
        const Json::Value codes = ParseJson(m_service.Get("/control/qr"))["codes"];
        uuid = codes.empty() ? "" : codes[0]["uuid"].asString();
        return !uuid.empty();
    }));
    Ui().Grab(kLogin, ArtifactFolder() + "/login-qr.png");
    ASSERT_TRUE(m_service.ConfirmQr(uuid, "vip"));
    ExpectWelcomed("李四");
}

}  // namespace ts::e2e
