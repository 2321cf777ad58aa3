// The wrappers through the loopback service: what each sends, and what it hands back.
#include "httpmgr/homepagedatamgr.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/deviceid.h"
#include "core/fileutil.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/netfixture.h"

namespace ts {
namespace {

using test::NetTest;

// The fixture installs a fresh store and a URL manager aimed at the loopback service for each
// test; HomePageDataMgr itself is reached only through its singleton.
class HomePageDataMgrTest : public NetTest {
  protected:
    HomePageDataMgr& Data() { return HomePageDataMgr::Instance(); }
    // Builds the query the service should see. The cases put channel and device last, after each
    // interface's own parameters; for example Sent("getCode&phoneNum=138&flag=2") ends
    // "&flag=2&channel=PC&deviceId=" plus the machine identifier.
    std::string Sent(const std::string& nameAndQuery) const {
        return nameAndQuery + "&channel=PC&deviceId=" + GetMachineId();
    }
};

TEST_F(HomePageDataMgrTest, WrappersSendTheirParametersInOrder) {
    // One reply serves every case because only the outgoing query is compared, not what each
    // record reads back.
    m_server.SetReply(R"({"status":"0"})");
    ActionReply action;
    std::string status;
    CourseClassListReply classes;
    NetCourseInfoReply info;
    CollectListReply collect;
    ErrorQuestionListReply errors;
    ProblemListReply problems;
    LoginReply login;
    QuestionInfoReply question;
    // Each call is held unrun so the loop can issue them one at a time and check the query each
    // one produced.
    struct Case {
        std::function<void()> call;
        std::string expected;  // interface name and query as they reach the service
    };
    // The expectations show which arguments stay off the query. getCode adds memberId for flag 3
    // but not for flag 2. The empty first argument of loginOut, the empty fifth argument of
    // getNetProblemList and the empty fourth argument of isPriviDownloadAttr are not sent.
    // Booleans go as "true"/"false".
    const std::vector<Case> cases = {
        {[&] { Data().getAllCourseClass(classes); }, "getAllCourseClass&"},
        {[&] { Data().getCode("138", "2", "m9", action); }, "getCode&phoneNum=138&flag=2"},
        {[&] { Data().getCode("138", "3", "m9", action); },
         "getCode&phoneNum=138&flag=3&memberId=m9"},
        {[&] { Data().loginOut("", GetMachineId(), status); }, "loginOut&"},
        {[&] { Data().getNetCourseInfo("v", "m", false, info); },
         "getNetCourseInfo&netCourseId=v&memberId=m&flag=false"},
        {[&] { Data().getMyCollectList("m", 0, 10, 2, collect); },
         "getMyCollectList&memberId=m&pageNum=0&pageSize=10&flag=2"},
        {[&] { Data().getErrorQuestionList("m", 1, 10, errors); },
         "getErrorQuestionList&memberId=m&pageNum=1&pageSize=10"},
        {[&] { Data().getNetProblemList("c", 0, 10, "m", "", 1, problems); },
         "getNetProblemList&courseClassId=c&pageNum=0&pageSize=10&memberId=m&flag=1"},
        {[&] { Data().getQuestionInfo("q", "m", false, question); },
         "getQuestionInfo&id=q&memberId=m&isContinue=false"},
        {[&] { Data().isPriviDownloadAttr("r", "m", "pdf", "", action); },
         "isPriviDownloadAttr&id=r&memberId=m&type=pdf"},
        {[&] { Data().doQuestionLog("m", "p", "c", "q", "A,B", "1", "5", "2", action); },
         "doQuestionLog&memberId=m&paperId=p&paperCatalogId=c&questionId=q&result=A,B&isCorrect=1"
         "&queScore=5&queTypeId=2"},
        // The machine identifier is not a parameter; Chinese reaches the wire percent-encoded.
        {[&] { Data().doPwdLogin("张三", "pw", GetMachineId(), "PC_Debian_12", login); },
         "doPwdLogin&userName=%E5%BC%A0%E4%B8%89&password=pw&deviceModel=PC_Debian_12"},
    };
    // The check follows each call, so LastServiceQuery holds that call's query. A wrapper that
    // sent nothing would leave the previous query in place and fail the comparison.
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(m_server.LastServiceQuery(), Sent(c.expected));
    }
}

TEST_F(HomePageDataMgrTest, WrapperReturnsTrueAndHandsBackAFreshRecord) {
    m_server.SetReply(R"({"netCourseInfoList": [{"id": "v1", "lookNum": 7}], "status": "0"})");
    NetCourseInfoReply reply;
    // Three stale entries beforehand show that the wrapper replaces the list rather than appending
    // to it.
    reply.netCourseInfoList.resize(3);  // whatever the caller had is replaced
    EXPECT_TRUE(Data().getNetCourseInfo("v1", "m1", true, reply));
    ASSERT_EQ(reply.netCourseInfoList.size(), 1u);
    EXPECT_EQ(reply.netCourseInfoList[0].lookNum, 7);

    // Port 1 on loopback serves as an address where nothing answers. The wrapper still returns
    // true and reports the failure through an emptied record.
    UrlMgr unreachable(Endpoint{"http", "127.0.0.1", "1", "/svc"});
    UrlMgr::SetInstance(&unreachable);
    EXPECT_TRUE(Data().getNetCourseInfo("v1", "m1", true, reply));  // success is in the record
    EXPECT_TRUE(reply.netCourseInfoList.empty());
    // This must come before `unreachable` goes out of scope, or the singleton would point at a
    // destroyed local.
    UrlMgr::SetInstance(&m_urls);
}

TEST_F(HomePageDataMgrTest, PostsSendFilesFirstThenEveryFieldByName) {
    const std::string first = Folder() + "a.png";
    const std::string second = Folder() + "b.mp4";
    test::WriteWholeFile(first, "png");
    test::WriteWholeFile(second, "mp4");
    m_server.SetReply(R"({"result": true, "msg": "提交成功", "status": "0"})");

    ActionReply asked;
    // The empty courseClassId still travels as a form field, unlike empty arguments on the GET
    // queries above.
    EXPECT_TRUE(Data().doNetProblem("m1", "", "标题", "a&b", {first, second}, asked));
    EXPECT_TRUE(asked.result);
    EXPECT_EQ(asked.msg, "提交成功");
    // Attachments come first, each part named "file". The fields follow in name order, not
    // argument order: memberId is the first argument but the second field.
    const std::vector<std::string> parts = {"file",     "file",           "courseClassId",
                                            "memberId", "problemContent", "problemTitle"};
    EXPECT_EQ(m_server.LastPartNames(), parts);
    const std::map<std::string, std::string> values = {{"courseClassId", ""},
                                                       {"memberId", "m1"},
                                                       {"problemContent", "a&b"},
                                                       {"problemTitle", "标题"}};
    EXPECT_EQ(m_server.LastPartValues(), values);
    // Only the interface name, channel and device go in the query. The fields go in the body,
    // which is how "a&b" arrives whole.
    EXPECT_EQ(m_server.LastServiceQuery(), Sent("doNetProblem"));
    const auto requests = m_server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().method, "POST");
    // With no Expect header, the upload does not wait for a 100-continue answer before sending its
    // body.
    EXPECT_EQ(requests.back().headers.count("Expect"), 0u);

    ActionReply answered;
    EXPECT_TRUE(Data().doNetAnswer("m1", "p1", "答", {}, answered));
    // Without attachments only the three fields are sent, again sorted by name.
    const std::vector<std::string> fieldsOnly = {"answerContent", "memberId", "netProblemId"};
    EXPECT_EQ(m_server.LastPartNames(), fieldsOnly);

    // A post that cannot be sent (missing attachment) is a failed request.
    ActionReply failed;
    // The call returns true even though nothing was sent; the failure shows as result false and an
    // empty msg.
    EXPECT_TRUE(Data().doNetAnswer("m1", "p1", "答", {Folder() + "missing.png"}, failed));
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.msg, "");
}

// A state of -1 in the store counts as unknown, so building the snapshot asks getMemberInfo for
// the stored member.
TEST_F(HomePageDataMgrTest, MemberSnapshotRefreshesAnUnknownState) {
    m_store.Set("memberid", "m1");
    m_store.Set("statesuccess", "-1");
    m_store.Set("validtime", "1700000000123");
    m_store.Set("uploadimgsize", "2.5");
    // A value that is not a number reads as 0, as the uploadsize check further down expects.
    m_store.Set("uploadsize", "x");
    m_server.SetReply(R"({"id": "m1", "accounts": "acc", "phoneBind": "138", "emailBind": "e@x",
                          "company": "co", "position": "pos", "state": 2, "status": "0"})");

    const MemberSnapshot snapshot = Data().GetMemberSnapshot();
    // Exactly one request is made, and memberId is followed directly by the appended channel and
    // device.
    EXPECT_EQ(m_server.CountRequests("GET", "/svc?getMemberInfo&memberId=m1&"), 1u);
    EXPECT_EQ(snapshot.state, 2);
    // The refreshed state and account name are written back into the store, not just into the
    // snapshot.
    EXPECT_EQ(m_store.Get("statesuccess"), "2");
    EXPECT_EQ(m_store.Get("usernamesuccess"), "acc");
    EXPECT_EQ(snapshot.username, "acc");
    EXPECT_EQ(snapshot.phonenum, "138");
    EXPECT_EQ(snapshot.email, "e@x");
    // All thirteen digits survive, so validtime is held wider than 32 bits.
    EXPECT_EQ(snapshot.validtime, 1700000000123);
    EXPECT_DOUBLE_EQ(snapshot.uploadimgsize, 2.5);
    EXPECT_EQ(snapshot.uploadsize, 0);

    // A known state is taken from the store without a request; numbers beyond 32 bits keep
    // to the nearest end instead of wrapping ("4294967295" was once -1).
    m_store.Set("uploadsize", "4294967295");
    m_store.Set("downloadsize", "-99999999999");
    const MemberSnapshot known = Data().GetMemberSnapshot();
    EXPECT_EQ(m_server.CountRequests("GET", "/svc?getMemberInfo"), 1u);
    // 4294967295 is above 2147483647 and clamps to it; -99999999999 clamps to -2147483648.
    EXPECT_EQ(known.uploadsize, 2147483647);
    EXPECT_EQ(known.downloadsize, -2147483648LL);
}

}  // namespace
}  // namespace ts
