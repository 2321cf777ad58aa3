// Sign-in by password, texted code and QR code, the new-device rule, password reset,
// and the status "6" answer for member ids without a live sign-in.
#include <gtest/gtest.h>

#include <thread>

#include "servicetestkit.h"

namespace demo::test {
namespace {

// Device id used as the phone app: it scans QR codes and must hold its own sign-in.
constexpr const char* kPhone = "fffffffffffffffffffffffffffffff0";  // the "phone app" device

// Every test shares the one service from ServiceTestKit::Get. SetUp clears the request log and
// faults so that log queries see only this test's calls. TearDown puts the QR lifetime and the
// session check back to 120 and true, so a test that fails after changing them does not affect
// later tests.
class SignInTest : public ::testing::Test {
  protected:
    void SetUp() override { kit.Clean(); }
    void TearDown() override {
        kit.ControlPost("/control/settings", {{"qrSeconds", "120"}, {"sessionCheck", "true"}});
    }
    ServiceTestKit& kit = ServiceTestKit::Get();
};

// A wrong password and an unknown account both give an empty member id; 13800000001 also works as
// a user name and signs in member 10001 on kDesktop.
TEST_F(SignInTest, PasswordSignInStartsASessionForThatDeviceOnly) {
    EXPECT_TRUE(kit.SignIn("demo", "wrong").empty());
    EXPECT_TRUE(kit.SignIn("nobody", "demo123").empty());
    const std::string member = kit.SignIn("13800000001", "demo123");  // the phone works as a name
    ASSERT_EQ(member, "10001");

    const Params own = {{"memberId", member}};
    EXPECT_EQ(kit.Api("getMemberInfo", own)["status"].asString(), "0");
    EXPECT_EQ(kit.Api("getMemberInfo", own)["accounts"].asString(), "demo");
    // The same member id from a computer it never signed in on is a stale sign-in.
    const Json::Value stale = kit.Api("getMemberInfo", own, kOtherDesktop);
    EXPECT_EQ(stale["status"].asString(), "6");
    EXPECT_EQ(stale["accounts"].asString(), "");
    // getLoginState answers per device: false on kOtherDesktop, true on kDesktop where the sign-in
    // was made.
    EXPECT_FALSE(kit.Api("getLoginState", {}, kOtherDesktop)["result"].asBool());
    EXPECT_TRUE(kit.Api("getLoginState")["result"].asBool());

    // Without the check the id alone is trusted (for clients whose store is seeded by hand).
    kit.ControlPost("/control/settings", {{"sessionCheck", "false"}});
    EXPECT_EQ(kit.Api("getMemberInfo", own, kOtherDesktop)["status"].asString(), "0");
    // Turned back on at once, so the rest of this test checks sessions again.
    kit.ControlPost("/control/settings", {{"sessionCheck", "true"}});

    const Json::Value out = kit.Api("loginOut", own);
    // A sign-out reply carries only status, and afterwards the same device is answered with "6" as
    // well.
    EXPECT_EQ(out.getMemberNames(), std::vector<std::string>{"status"});
    EXPECT_EQ(out["status"].asString(), "0");
    EXPECT_EQ(kit.Api("getMemberInfo", own)["status"].asString(), "6");
    // Actions that need a member refuse, and list replies carry the "6" with guest data.
    const Json::Value collect =
        kit.Api("doCollect", {{"memberId", member}, {"thisId", "200101"}, {"flag", "0"}});
    EXPECT_FALSE(collect["result"].asBool());
    EXPECT_EQ(collect["status"].asString(), "6");
    const Json::Value videos =
        kit.Api("getNetCourse", {{"netCourseListId", "2001"}, {"memberId", member}});
    EXPECT_EQ(videos["status"].asString(), "6");
    EXPECT_FALSE(videos["netCourseList"][2]["look"].asBool());  // sign-in lessons are closed
}

// Each refused row is one request: a ten-digit number, an eleven-digit number starting with 2, a
// well-formed number that is still refused, and a valid number with flag "9". Each must fail and
// explain itself in msg.
TEST_F(SignInTest, TextedCodeSignIn) {
    struct Refused {
        const char* phone;
        const char* flag;
    } refused[] = {
        {"1380000000", "2"}, {"23800000001", "2"}, {"13899999999", "2"}, {"13800000001", "9"}};
    for (const Refused& r : refused) {
        const Json::Value reply = kit.Api("getCode", {{"phoneNum", r.phone}, {"flag", r.flag}});
        EXPECT_FALSE(reply["result"].asBool()) << r.phone;
        EXPECT_FALSE(reply["msg"].asString().empty()) << r.phone;
    }
    // "86" in front is accepted as the country prefix.
    ASSERT_TRUE(
        kit.Api("getCode", {{"phoneNum", "8613800000001"}, {"flag", "2"}})["result"].asBool());
    // LatestCode is asked for the bare number, so the test expects the code filed without the 86
    // prefix.
    const std::string code = kit.LatestCode("13800000001");
    ASSERT_EQ(code.size(), 6u);

    // The wrong code is picked to differ from the real one: 000000, unless the real code is
    // 000000, in which case 111111.
    const Params wrong = {{"phoneNum", "13800000001"},
                          {"code", code == "000000" ? "111111" : "000000"},
                          {"deviceModel", "PC_x"}};
    EXPECT_FALSE(kit.Api("doPhoLogin", wrong)["result"].asBool());
    const Params right = {{"phoneNum", "13800000001"}, {"code", code}, {"deviceModel", "PC_x"}};
    const Json::Value reply = kit.Api("doPhoLogin", right);
    EXPECT_TRUE(reply["result"].asBool());
    EXPECT_EQ(reply["memberId"].asString(), "10001");
    EXPECT_EQ(reply["memberName"].asString(), "张三");
    EXPECT_TRUE(reply["configInfo"].isObject());
    EXPECT_FALSE(kit.Api("doPhoLogin", right)["result"].asBool());  // a code works once

    // The request log keeps the code hidden.
    const Json::Value log = kit.ControlGet("/control/requests?interface=doPhoLogin")["requests"];
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0]["query"].asString().find("code=***"), std::string::npos);
    EXPECT_EQ(log[0]["query"].asString().find(code), std::string::npos);
}

// A password sign-in for guard from a device it has not used succeeds with status "6" and no
// member id. After a texted-code sign-in on that same device, the same password call returns
// status "0" and member 10003.
TEST_F(SignInTest, ANewComputerOfAGuardedAccountIsConfirmedByTextedCode) {
    const std::string device = "0000000000000000000000000000abcd";
    const Params password = {
        {"userName", "guard"}, {"password", "guard123"}, {"deviceModel", "PC_x"}};
    Json::Value reply = kit.Api("doPwdLogin", password, device);
    EXPECT_TRUE(reply["result"].asBool());
    EXPECT_EQ(reply["status"].asString(), "6");
    EXPECT_EQ(reply["memberId"].asString(), "");  // nothing to store yet

    ASSERT_TRUE(kit.Api("getCode", {{"phoneNum", "13800000003"}, {"flag", "2"}}, device)["result"]
                    .asBool());
    reply = kit.Api("doPhoLogin",
                    {{"phoneNum", "13800000003"},
                     {"code", kit.LatestCode("13800000003")},
                     {"deviceModel", "PC_x"}},
                    device);
    ASSERT_TRUE(reply["result"].asBool());
    reply = kit.Api("doPwdLogin", password, device);
    EXPECT_EQ(reply["status"].asString(), "0");
    EXPECT_EQ(reply["memberId"].asString(), "10003");
}

TEST_F(SignInTest, RegistrationAndTwoStepPasswordReset) {
    const std::string phone = "13900000009";
    // flag "1" asks for a registration code; once the phone is bound, a second registration code
    // for it is refused.
    ASSERT_TRUE(kit.Api("getCode", {{"phoneNum", phone}, {"flag", "1"}})["result"].asBool());
    const Params registration = {{"accounts", "reset_user"},
                                 {"loginPassword", "first123"},
                                 {"phonebind", phone},
                                 {"code", kit.LatestCode(phone)}};
    ASSERT_TRUE(kit.Api("doRegist", registration)["result"].asBool());
    EXPECT_FALSE(kit.Api("getCode", {{"phoneNum", phone}, {"flag", "1"}})["result"].asBool());
    const std::string member = kit.SignIn("reset_user", "first123");
    ASSERT_FALSE(member.empty());

    // Setting a password needs a verified code from the same computer first.
    const Params newPassword = {{"memberId", member}, {"newPwd", "second123"}};
    // Without a verified code the reset fails.
    EXPECT_FALSE(kit.Api("doResetPwd", newPassword)["result"].asBool());
    ASSERT_TRUE(kit.Api("getCode", {{"phoneNum", phone}, {"flag", "4"}})["result"].asBool());
    const Json::Value verified =
        kit.Api("doVerifyCode", {{"phoneNum", phone}, {"code", kit.LatestCode(phone)}});
    ASSERT_TRUE(verified["result"].asBool());
    EXPECT_EQ(verified["memberId"].asString(), member);
    // The verification belongs to kDesktop: the same request from kOtherDesktop fails.
    EXPECT_FALSE(kit.Api("doResetPwd", newPassword, kOtherDesktop)["result"].asBool());
    // The five-character password is refused without spending the check, since the next call with
    // second123 still succeeds.
    EXPECT_FALSE(
        kit.Api("doResetPwd", {{"memberId", member}, {"newPwd", "12345"}})["result"].asBool());
    EXPECT_TRUE(kit.Api("doResetPwd", newPassword)["result"].asBool());
    EXPECT_FALSE(kit.Api("doResetPwd", newPassword)["result"].asBool());  // the check is spent

    EXPECT_TRUE(kit.SignIn("reset_user", "first123").empty());
    EXPECT_EQ(kit.SignIn("reset_user", "second123"), member);
}

// Polls the state of one QR code as seen from the given device.
Json::Value Poll(ServiceTestKit& kit, const std::string& uuid,
                 const std::string& device = kDesktop) {
    return kit.Api("getQRCodeFlag", {{"uuid", uuid}}, device);
}

// One letter each for codeFlag, timeFlag and loginFlag, with '-' where false. "C--" means scanned,
// and "CT-" is what an expired, used, foreign or unknown code reports in these tests.
std::string Flags(const Json::Value& r) {
    return std::string(r["codeFlag"].asBool() ? "C" : "-") + (r["timeFlag"].asBool() ? "T" : "-") +
           (r["loginFlag"].asBool() ? "L" : "-");
}

// The /phone page stands in for the phone: step=scan marks the code scanned, and account=vip
// confirms it as member 10002.
TEST_F(SignInTest, QrCodeIsScannedConfirmedAndReportedOnce) {
    const std::string uuid = kit.Api("getUuidApp", {{"deviceModel", "PC_test"}})["uuid"].asString();
    ASSERT_EQ(uuid.size(), 32u);
    EXPECT_EQ(Flags(Poll(kit, uuid)), "---");  // waiting
    auto client = kit.Client();
    ASSERT_EQ(client.Get("/phone?uuid=" + uuid + "&step=scan")->status, 200);
    EXPECT_EQ(Flags(Poll(kit, uuid)), "C--");  // scanned, not yet confirmed
    // Another computer cannot collect the sign-in this code stands for.
    EXPECT_EQ(Flags(Poll(kit, uuid, kOtherDesktop)), "CT-");
    ASSERT_EQ(client.Get("/phone?uuid=" + uuid + "&account=vip")->status, 200);
    const Json::Value done = Poll(kit, uuid);
    // Collecting the sign-in also starts a session for kDesktop, checked by getMemberInfo. The
    // code is then spent: polls report "CT-" and a second confirmation gets 410.
    EXPECT_EQ(Flags(done), "C-L");
    EXPECT_EQ(done["memberId"].asString(), "10002");
    EXPECT_EQ(done["memberName"].asString(), "李四");
    EXPECT_EQ(done["configInfo"]["uploadSize"].asString(), "5");
    EXPECT_EQ(kit.Api("getMemberInfo", {{"memberId", "10002"}})["status"].asString(), "0");
    EXPECT_EQ(Flags(Poll(kit, uuid)), "CT-");  // used up
    EXPECT_EQ(client.Get("/phone?uuid=" + uuid + "&account=vip")->status, 410);
    EXPECT_EQ(Flags(Poll(kit, "no-such-code")), "CT-");
}

TEST_F(SignInTest, QrCodeExpiresAndThePhoneAppConfirmsWithItsOwnSignIn) {
    // A one-second lifetime and a 1.2-second wait put the first code past expiry; the lifetime is
    // restored right away for the second code.
    kit.ControlPost("/control/settings", {{"qrSeconds", "1"}});
    const std::string stale =
        kit.Api("getUuidApp", {{"deviceModel", "PC_test"}})["uuid"].asString();
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_EQ(Flags(Poll(kit, stale)), "CT-");
    kit.ControlPost("/control/settings", {{"qrSeconds", "120"}});

    const std::string uuid = kit.Api("getUuidApp", {{"deviceModel", "PC_test"}})["uuid"].asString();
    const Params scan = {{"uuid", uuid}, {"memberId", "10001"}};
    // scanQRCode needs a live sign-in on the scanning device, so the first try is answered "6".
    // After signing in on kPhone, the scan confirms, the computer's poll returns member 10001, and
    // a second scan of the spent code fails.
    Json::Value reply = kit.Api("scanQRCode", scan, kPhone);  // the phone is not signed in
    EXPECT_FALSE(reply["flag"].asBool());
    EXPECT_EQ(reply["status"].asString(), "6");
    ASSERT_EQ(kit.SignIn("demo", "demo123", kPhone), "10001");
    reply = kit.Api("scanQRCode", scan, kPhone);
    EXPECT_TRUE(reply["flag"].asBool());
    EXPECT_TRUE(reply["msg"].isString());
    EXPECT_EQ(Poll(kit, uuid)["memberId"].asString(), "10001");
    EXPECT_FALSE(kit.Api("scanQRCode", scan, kPhone)["flag"].asBool());
}

}  // namespace
}  // namespace demo::test
