// Sign-in by QR code against the demo service: the picture, the poll, expiry and success.
#include "core/cachetree.h"
#include "core/fileutil.h"
#include "core/paths.h"
#include "toolkit/buttonui.h"
#include "windows/login_window.h"
#include "windows/qrbitmapwriter.h"

namespace ts::test {
namespace {

constexpr const char* kQrButton = "btn_show_and_refresh_scanqrlogon";

std::string QrPicturePath(const std::string& uuid) {
    return GetStartDeleteImageFolder() + "loginqr_" + uuid + ".bmp";
}

TEST_F(LoginWindowTest, QrCodeIsShownFromTheUserFolderAndSignsInOncePhoneConfirms) {
    auto wnd = OpenLogin();
    Click(*wnd, "btn_login_scanqr_logon_accountlogon");
    ASSERT_EQ(wnd->GetCurrentPage(), CLoginFrameWnd::kQrPage);
    const std::string uuid = wnd->GetQrCodeId();
    ASSERT_FALSE(uuid.empty());

    // The picture encodes uuid + "#pc" and lives in the per-user folder emptied at start,
    // not in the installation folder.
    const std::string path = QrPicturePath(uuid);
    EXPECT_EQ(path.rfind(GetAppDataFolder() + "/", 0), 0u);
    EXPECT_EQ(ReadWholeFile(path), MakeQrBitmap(uuid + "#pc"));
    EXPECT_EQ(Control(*wnd, kQrButton)->GetBkImage(), "file='" + path + "' dest='8,8,162,162'");
    EXPECT_TRUE(Control(*wnd, kQrButton)->IsEnabled());
    EXPECT_TRUE(Control(*wnd, "btn_login_refresh_scanqrlogon")->IsEnabled());
    GrabIfAsked(*wnd, "login-qr");

    // Waiting for the phone: polling changes nothing.
    wnd->SendMessage(WM_TIMER, CLoginFrameWnd::kQrPollTimer, 0);
    EXPECT_TRUE(wnd->IsWindow());
    EXPECT_EQ(Text(*wnd, kQrButton), "");

    ASSERT_TRUE(Service().ConfirmQr(uuid, "vip"));
    // Timer 2 polls every two seconds by itself.
    EXPECT_TRUE(PumpUntil([&] { return !wnd->IsWindow(); }, 8000));
    EXPECT_EQ(Get("loginsuccess"), "true");
    EXPECT_EQ(Get("memberid"), "10002");
    EXPECT_EQ(Get("usernamesuccess"), "李四");
    EXPECT_EQ(Get("uploadsize"), "5");
    EXPECT_EQ(Get("uploadvideosize"), "50");
    EXPECT_FALSE(Get("validtime").empty());
    EXPECT_TRUE(Messages().empty()) << LastMessage();
    // The code id is fetched by a request the window composes itself, which is not logged;
    // the polls are.
    const std::string log = LogText();
    EXPECT_NE(log.find("interface:getQRCodeFlag"), std::string::npos);
    EXPECT_EQ(log.find("getUuidApp"), std::string::npos);
}

TEST_F(LoginWindowTest, ExpiredQrCodeStopsPollingUntilANewCodeIsFetched) {
    ASSERT_FALSE(Service().Post("/control/settings?qrSeconds=1").empty());
    struct Restore {
        ~Restore() { SharedDemoService().Post("/control/settings?qrSeconds=120"); }
    } restore;

    auto wnd = OpenLogin();
    Click(*wnd, "btn_login_scanqr_logon_accountlogon");
    const std::string first = wnd->GetQrCodeId();
    ASSERT_FALSE(first.empty());
    Pump(1500);  // outlive the code (the service alone decides expiry)
    wnd->SendMessage(WM_TIMER, CLoginFrameWnd::kQrPollTimer, 0);
    EXPECT_EQ(Text(*wnd, kQrButton), "二维码失效");
    GrabIfAsked(*wnd, "login-qr-expired");
    const int polls = Service().RequestCount("getQRCodeFlag");
    Pump(2500);
    EXPECT_EQ(Service().RequestCount("getQRCodeFlag"), polls) << "timer 2 still running";
    EXPECT_NE(Get("loginsuccess"), "true");

    // A click on the picture fetches a new code and a new picture; the new code is not
    // called expired, nor veiled, before any poll.
    Click(*wnd, kQrButton);
    EXPECT_NE(wnd->GetQrCodeId(), first);
    EXPECT_TRUE(FileExists(QrPicturePath(wnd->GetQrCodeId())));
    EXPECT_EQ(Text(*wnd, kQrButton), "");
    EXPECT_EQ(
        static_cast<CButtonUI*>(Control(*wnd, kQrButton)->GetInterface("Button"))->GetForeImage(),
        "");

    // Leaving the page stops the poll.
    Click(*wnd, "btn_login_phone_logon_scanqrlogon");
    const int afterLeaving = Service().RequestCount("getQRCodeFlag");
    Pump(2500);
    EXPECT_EQ(Service().RequestCount("getQRCodeFlag"), afterLeaving);
}

}  // namespace
}  // namespace ts::test
