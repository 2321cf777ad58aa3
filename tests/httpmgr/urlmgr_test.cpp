/*
 * Checks how UrlMgr builds service addresses, applies the status rule to replies and logs
 * requests, using the fixture's local server, settings store and log. A GET address puts the
 * interface name right after the '?', then that interface's parameters by name, then the channel
 * and this machine's id. A POST address carries only the name and that tail, and its values go to
 * form fields instead. ExecAccess is run end to end: the server's recorded query shows what was
 * sent, and LogText shows what was logged, with secret values masked.
 */
#include "httpmgr/tsurlmgr.h"

#include <gtest/gtest.h>

#include "core/deviceid.h"
#include "httpmgr/accountrecords.h"
#include "httpmgr/netfixture.h"

namespace ts {
namespace {

using test::NetTest;

class UrlMgrTest : public NetTest {
  protected:
    // Rebuilds the service address up to and including the '?', so each expectation reads as
    // Base() + interface name + parameters.
    std::string Base() const {
        return "http://127.0.0.1:" + std::to_string(m_server.Port()) + "/svc?";
    }
};

TEST_F(UrlMgrTest, ComposesGetUrls) {
    // Values are matched to parameter names by position, so {"m1", 0, 10, 2} for getMyCollectList
    // yields memberId=m1&pageNum=0&pageSize=10&flag=2.
    struct Case {
        const char* name;
        RequestValues values;
        std::string query;  // between the interface name and "&channel"
    };
    const std::vector<Case> cases = {
        // No parameters: the bare name, then two "&" in a row.
        {"getAllCourseClass", {}, ""},
        {"getPaperList", {std::string("12")}, "courseClassId=12"},
        // 0 and booleans are always written; an empty text is left out.
        {"getMyCollectList",
         {std::string("m1"), 0, 10, 2},
         "memberId=m1&pageNum=0&pageSize=10&flag=2"},
        {"getNetCourseInfo",
         {std::string("v1"), std::string(), false},
         "netCourseId=v1&flag=false"},
        {"getQuestionInfo",
         {std::string("q"), std::string("m"), true},
         "id=q&memberId=m&isContinue=true"},
        // The six reserved characters are escaped; others, Chinese included, stay as they are.
        {"getNetProblemList",
         {std::string("c1"), 0, 10, std::string(), std::string("a&b c+d#e=f%g/中"), 1},
         "courseClassId=c1&pageNum=0&pageSize=10&proContent=a%26b%20c%2Bd%23e%3Df%25g/中&flag=1"},
        // An unknown interface sends no parameters.
        {"noSuchInterface", {std::string("x")}, ""},
    };
    // The tail is built from the machine id at run time, so the expectations hold on any machine.
    const std::string tail = "&channel=PC&deviceId=" + GetMachineId();
    for (const Case& c : cases) {
        // With an empty query the expectation becomes name + "&" + "" + "&channel...", which is
        // the doubled '&' the first case describes.
        EXPECT_EQ(m_urls.MakeGetUrl(c.name, c.values), Base() + c.name + "&" + c.query + tail)
            << c.name;
    }
}

TEST_F(UrlMgrTest, PostUrlCarriesNoValuesAndFieldsKeepEveryParameter) {
    FormFields fields;
    // None of the three values may show up in the address, not even the '&' inside "a&b 答".
    const std::string url = m_urls.MakePostUrl(
        "doNetAnswer", {std::string("m1"), std::string(), std::string("a&b 答")}, fields);
    EXPECT_EQ(url, Base() + "doNetAnswer&channel=PC&deviceId=" + GetMachineId());
    // The expected fields are listed by name, although the values were passed as memberId,
    // netProblemId, answerContent; the empty netProblemId is kept here, unlike a GET, which drops
    // empty text.
    const FormFields expected = {
        {"answerContent", "a&b 答"}, {"memberId", "m1"}, {"netProblemId", ""}};
    EXPECT_EQ(fields, expected);
}

TEST_F(UrlMgrTest, StatusSixClearsTheSignInButAnEmptyOrFailedReplyDoesNot) {
    struct Case {
        std::string reply;
        bool signedInAfter;
    };
    // Only a JSON reply whose status is the string "6" clears the flag; empty or non-JSON text
    // leaves it untouched.
    const std::vector<Case> cases = {
        {R"({"status":"6"})", false},
        {R"({"status":"0","result":true})", true},
        {"", true},
        {"<html>error</html>", true},
        // A status of the wrong type stops the parsing before the rule is applied.
        {R"({"status":6})", true},
    };
    for (const Case& c : cases) {
        // Each case starts signed in, so the only change a case can show is a clearing.
        m_store.SetBool("loginsuccess", true);
        ActionReply reply;
        UrlMgr::ParseParam("doCollect", reply, c.reply);
        bool signedIn = false;
        // ASSERT rather than EXPECT: the flag must still be in the store after status 6, so
        // clearing means writing false, not removing the key.
        ASSERT_TRUE(m_store.GetBool("loginsuccess", signedIn));
        EXPECT_EQ(signedIn, c.signedInAfter) << c.reply;
    }
}

TEST_F(UrlMgrTest, RequestIsLoggedWithItsSecretsMasked) {
    m_server.SetReply(R"({"result":true,"msg":"欢迎","memberId":"m1","status":"0"})");
    LoginReply reply;
    m_urls.ExecAccess({std::string("zhang"), std::string("s3cr&t"), std::string("PC_x")}, reply,
                      "doPwdLogin");
    EXPECT_TRUE(reply.result);
    EXPECT_EQ(reply.msg, "欢迎");

    // The service gets the password; the log never does.
    EXPECT_NE(m_server.LastServiceQuery().find("password=s3cr%26t&"), std::string::npos);
    const std::string log = LogText();
    // Searching for the prefix "s3cr" catches the password whether it was logged raw or escaped.
    EXPECT_EQ(log.find("s3cr"), std::string::npos);
    // Each log line opens with a bracketed tag naming the source and the function, followed by
    // ")]-" and a label; the part between the function and ']' is not checked.
    EXPECT_NE(log.find("[httpmgr/tsurlmgr(ts::UrlMgr::ExecAccess)("), std::string::npos);
    EXPECT_NE(log.find(")]-interface:doPwdLogin\n"), std::string::npos);
    // The logged url keeps every other value and puts ****** where the password was.
    EXPECT_NE(log.find(")]-url:" + Base() +
                       "doPwdLogin&userName=zhang&password=******&deviceModel=PC_x&channel=PC"),
              std::string::npos);
    EXPECT_NE(log.find(R"()]-json:{"result":true,"msg":"欢迎")"), std::string::npos);
}

TEST_F(UrlMgrTest, EverySecretParameterIsMasked) {
    m_server.SetReply(R"({"status":"0"})");
    ActionReply reply;
    // The second and fourth values go to loginPassword and code, and both must be masked, while
    // phonebind stays readable.
    m_urls.ExecAccess(
        {std::string("acc"), std::string("lp-1"), std::string("138"), std::string("c-2")}, reply,
        "doRegist");
    m_urls.ExecAccess({std::string("m"), std::string("np-3")}, reply, "doResetPwd");
    const std::string log = LogText();
    // Each secret must be missing from the whole log, not just from the url line.
    for (const char* secret : {"lp-1", "c-2", "np-3"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
    EXPECT_NE(log.find("loginPassword=******&phonebind=138&code=******"), std::string::npos);
    EXPECT_NE(log.find("newPwd=******"), std::string::npos);
}

TEST_F(UrlMgrTest, FailedTransferLeavesAnEmptyRecordAndLogsAnEmptyReply) {
    // Port 1 on loopback serves as an address where the transfer fails.
    UrlMgr unreachable(Endpoint{"http", "127.0.0.1", "1", "/svc"});
    LoginReply reply;
    unreachable.ExecAccess({std::string("u"), std::string("p"), std::string("d")}, reply,
                           "doPwdLogin");
    EXPECT_FALSE(reply.result);
    EXPECT_TRUE(reply.configInfo.empty());
    // The reply keeps its defaults, and the json label is logged with nothing after it.
    EXPECT_NE(LogText().find(")]-json:\n"), std::string::npos);
}

}  // namespace
}  // namespace ts
