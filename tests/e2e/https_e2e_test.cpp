// The client against the demo service over https, set up as a school running its own CA would:
// ProtocolType "https" and the CA's certificate in CaFile. Signed in, a course video plays over
// https; a service showing a certificate for another host, or one from a CA nobody trusts, is
// refused with its own reason on the home page and in the sign-in message, and the password
// never reaches it. The certificates are made when the test runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "e2e/clientfixture.h"
#include "windows/testcertificates.h"

namespace ts::e2e {

namespace {

constexpr const char* kUntrusted = "无法建立安全连接：服务器证书无效";

}  // namespace

class HttpsE2E : public ClientE2E {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessaly-https-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_certificateFolder = pattern;
        std::string error;
        ASSERT_TRUE(m_certificates.Make(m_certificateFolder, &error)) << error;
        m_service.ServeHttps(m_certificates.ForLoopback().certificate,
                             m_certificates.ForLoopback().key);
        m_client.SetConfigValue("ProtocolType", "https");
        m_client.SetConfigValue("CaFile", m_certificates.CaFile());
        ClientE2E::SetUp();
    }
    void TearDown() override {
        ClientE2E::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_certificateFolder, ignored);
    }

    // The service shows `pair` from now on, on the same port and data; the client starts anew.
    void ShowCertificate(const test::TestCertificates::Pair& pair) {
        m_service.Halt();
        m_service.ServeHttps(pair.certificate, pair.key);
        std::string error;
        ASSERT_TRUE(m_service.Start(&error)) << error;
        ASSERT_TRUE(m_client.Relaunch(&error)) << error;
    }

    std::string m_certificateFolder;
    test::TestCertificates m_certificates;
};

TEST_F(HttpsE2E, SignsInAndPlaysACourseVideoOverHttps) {
    ASSERT_FALSE(m_service.Post("/control/settings?sessionCheck=false").empty());
    SignInAsDemo();
    ASSERT_NO_FATAL_FAILURE(OpenSecondLessonInPlayer());
    // The time moves: libvlc fetched the video over https from the service.
    EXPECT_TRUE(Ui().WaitUntil(
        [&] {
            const std::string time =
                Ui().Control(kPlayer, "lblPlayTimeInPlayer")["text"].asString();
            return time.rfind("00:00:01", 0) == 0 || time.rfind("00:00:02", 0) == 0;
        },
        20000));
    ASSERT_TRUE(Ui().Grab(kPlayer, ArtifactFolder() + "/https-player.png", true));
    EXPECT_GT(m_service.RequestCount("getNetCourseInfo"), 0);
}

TEST_F(HttpsE2E, ACertificateOfAnotherHostOrAnUnknownCaIsRefusedWithItsReasonAndNoPassword) {
    const struct {
        const char* what;
        test::TestCertificates::Pair pair;
    } cases[] = {{"another host", m_certificates.ForOtherHost()},
                 {"an unknown CA", m_certificates.FromUnknownCa()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowCertificate(c.pair);
        // The home page says why it is empty, and the caption is marked.
        ASSERT_TRUE(Ui().WaitUntil(
            [&] { return Ui().Control(kMain, "ctlOfflineInMainContent")["visible"].asBool(); },
            30000));
        EXPECT_EQ(Ui().Control(kMain, "lblOfflineReasonInMainContent")["text"].asString(),
                  kUntrusted);
        EXPECT_TRUE(Ui().Control(kMain, "lblOfflineInCaption")["visible"].asBool());
        ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/https-refused-home.png"));

        // Signing in says the same, and the password is not sent.
        ASSERT_NO_FATAL_FAILURE(OpenSignInAsDemo());
        ASSERT_TRUE(ClickOnly(kLogin, "btn_login_logon_accountlogon"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }, 20000));
        EXPECT_EQ(Ui().Control(kBox, "edtMessageInAppWarning")["text"].asString(), kUntrusted);
        ASSERT_TRUE(Ui().Grab(kBox, ArtifactFolder() + "/https-refused-signin.png"));
        ASSERT_TRUE(Ui().Click(kBox, "btnOkInAppWarning"));
        EXPECT_EQ(m_service.RequestCount("doPwdLogin"), 0) << "the password reached the service";
        EXPECT_EQ(m_service.RequestCount("getHomePageData"), 0);
    }
}

}  // namespace ts::e2e
