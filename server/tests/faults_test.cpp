// The scripting surface: fault switches per interface, the request log, runtime reset.
#include <gtest/gtest.h>

#include <chrono>

#include "servicetestkit.h"

namespace demo::test {
namespace {

// Faults are cleared both before and after each test, so a fault left by a failing assertion
// cannot reach the next test.
class FaultsTest : public ::testing::Test {
  protected:
    void SetUp() override { kit.Clean(); }
    void TearDown() override { kit.Clean(); }
    // Returns the control endpoint's result flag; false means the fault was refused, as for an
    // unknown kind or a missing target.
    bool AddFault(const Params& params) {
        return kit.ControlPost("/control/fault", params)["result"].asBool();
    }

    ServiceTestKit& kit = ServiceTestKit::Get();
    // A raw client is used so that a broken reply can be inspected, where kit.Api would parse it.
    // target is the getAllCourseClass path with no parameters.
    httplib::Client client = kit.Client();
    const std::string target = ServiceTestKit::ApiTarget("getAllCourseClass", {});
};

TEST_F(FaultsTest, EachKindBreaksTheReplyItsOwnWay) {
    struct Case {
        const char* kind;
        // What the client sees: no reply at all, or HTTP status, JSON or not, status member.
        bool reply;
        int http;
        bool json;
        const char* status;  // nullptr: not a text / not checked
    } cases[] = {
        {"reset", false, 0, false, nullptr},     {"html500", true, 500, false, nullptr},
        {"notfound", true, 404, false, nullptr}, {"nonjson", true, 200, false, nullptr},
        {"status6", true, 200, true, "6"},       {"mistyped", true, 200, true, nullptr},
    };
    // Each kind is added with count 1, so it applies to exactly one request.
    for (const Case& c : cases) {
        ASSERT_TRUE(AddFault({{"target", "getAllCourseClass"}, {"kind", c.kind}, {"count", "1"}}))
            << c.kind;
        auto got = client.Get(target);
        // For reset, the Result converts to false because no reply arrived; continue skips the
        // body checks.
        ASSERT_EQ(static_cast<bool>(got), c.reply) << c.kind;
        if (!got) continue;
        EXPECT_EQ(got->status, c.http) << c.kind;
        bool parsed = false;
        // ParseJson reports through the out-parameter whether the body parsed, so nonjson shows as
        // a 200 that does not parse.
        const Json::Value reply = ServiceTestKit::ParseJson(got->body, &parsed);
        EXPECT_EQ(parsed, c.json) << c.kind;
        if (c.status) {
            EXPECT_EQ(reply["status"].asString(), c.status) << c.kind;
        }
        if (std::string(c.kind) == "status6") {
            EXPECT_FALSE(reply["courseClassList"].empty());
        }
        if (std::string(c.kind) == "mistyped") {
            EXPECT_TRUE(reply["status"].isInt());
            EXPECT_TRUE(reply["courseClassList"][1]["id"].isIntegral());  // "101" became 101
        }
        // count=1: the next request is served normally again.
        const Json::Value normal = kit.Api("getAllCourseClass");
        // The normal reply right after shows the single-use fault was consumed.
        EXPECT_EQ(normal["status"].asString(), "0") << c.kind;
    }
}

TEST_F(FaultsTest, TruncateDelayAndWildcard) {
    ASSERT_TRUE(AddFault({{"target", "getAllCourseClass"}, {"kind", "truncate"}, {"count", "1"}}));
    std::string received;
    // The content receiver keeps whatever bytes arrive before the cut.
    auto cut = client.Get(target, [&](const char* data, size_t size) {
        received.append(data, size);
        return true;
    });
    // Get fails because the connection ended early, yet some bytes did arrive, and they do not
    // parse as JSON.
    EXPECT_FALSE(cut);
    EXPECT_FALSE(received.empty());
    bool parsed = true;
    ServiceTestKit::ParseJson(received, &parsed);
    EXPECT_FALSE(parsed);

    // The target "*" matches any interface. With no count given, the delay stays listed after use,
    // which is why exactly one fault remains.
    ASSERT_TRUE(AddFault({{"target", "*"}, {"kind", "delay"}, {"ms", "300"}}));
    const auto start = std::chrono::steady_clock::now();
    const Json::Value delayed = kit.Api("getNewVersion");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(delayed["status"].asString(), "0");  // late, but whole
    EXPECT_EQ(kit.ControlGet("/control/faults")["faults"].size(), 1u);

    // The truncate fault was already consumed, so clearing leaves the list empty.
    kit.ControlPost("/control/clear", {{"what", "faults"}});
    EXPECT_TRUE(kit.ControlGet("/control/faults")["faults"].empty());
    // An unknown kind is refused, and so is a fault with no target.
    EXPECT_FALSE(AddFault({{"target", "getAllCourseClass"}, {"kind", "meltdown"}}));
    EXPECT_FALSE(AddFault({{"kind", "delay"}}));
}

TEST_F(FaultsTest, TheRequestLogNamesInterfacesQueriesAndFaults) {
    // since is the last log number before this test, so the query below returns only the two
    // requests made here. The control posts in between are not among them.
    const std::int64_t since = kit.ControlGet("/control/requests")["last"].asInt64();
    kit.SignIn("demo", "not-the-password");
    ASSERT_TRUE(AddFault({{"target", "getNewVersion"}, {"kind", "status6"}, {"count", "1"}}));
    kit.Api("getNewVersion");
    const Json::Value log =
        kit.ControlGet("/control/requests?since=" + std::to_string(since))["requests"];
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["interface"].asString(), "doPwdLogin");
    // The failed sign-in is logged too, with the password masked.
    EXPECT_NE(log[0]["query"].asString().find("userName=demo&password=***"), std::string::npos);
    EXPECT_EQ(log[0]["deviceId"].asString(), kDesktop);
    EXPECT_GT(log[0]["time"].asInt64(), 1700000000000LL);
    EXPECT_EQ(log[1]["interface"].asString(), "getNewVersion");
    EXPECT_EQ(log[1]["faults"].asString(), "status6");
    // The interface filter narrows the same window to the getNewVersion call.
    EXPECT_EQ(kit.ControlGet("/control/requests?since=" + std::to_string(since) +
                             "&interface=getNewVersion")["requests"]
                  .size(),
              1u);
}

TEST_F(FaultsTest, ResetRestoresTheSampleData) {
    const std::string member = kit.SignIn("vip", "vip123");
    const Params list = {
        {"memberId", member}, {"pageNum", "1"}, {"pageSize", "100"}, {"flag", "0"}};
    // Counting first lets the test work with whatever the seeded list holds.
    const auto before = kit.Api("getMyCollectList", list)["netCourseList"].size();
    ASSERT_TRUE(
        kit.Api("doCollect", {{"memberId", member}, {"thisId", "202201"}, {"flag", "0"}})["result"]
            .asBool());
    ASSERT_EQ(kit.Api("getMyCollectList", list)["netCourseList"].size(), before + 1);
    ASSERT_TRUE(kit.ControlPost("/control/reset")["result"].asBool());
    // The reset also ends every sign-in, as a fresh database would.
    EXPECT_EQ(kit.Api("getMyCollectList", list)["status"].asString(), "6");
    const std::string again = kit.SignIn("vip", "vip123");
    EXPECT_EQ(kit.Api("getMyCollectList", {{"memberId", again},
                                           {"pageNum", "1"},
                                           {"pageSize", "100"},
                                           {"flag", "0"}})["netCourseList"]
                  .size(),
              before);
}

}  // namespace
}  // namespace demo::test
