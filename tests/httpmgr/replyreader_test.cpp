// Reply fixtures through ts::UrlMgr::ParseParam, one group per record family, and the
// conversions they share.
#include <gtest/gtest.h>

#include <limits>

#include "httpmgr/accountrecords.h"
#include "httpmgr/courserecords.h"
#include "httpmgr/examrecords.h"
#include "httpmgr/jsonconvert.h"
#include "httpmgr/netfixture.h"
#include "httpmgr/qarecords.h"
#include "httpmgr/tsjsonmgr.h"

namespace ts {
namespace {

using test::NetTest;

// Parses a whole reply body. A parse failure is recorded as a test failure that names the text,
// and the value is returned either way so the caller's checks still run.
Json::Value Parse(const std::string& text) {
    Json::Value value;
    EXPECT_EQ(readJsonString(text, value), 0) << text;
    return value;
}

// Each scalar is wrapped in a one-element array because readJsonString takes a whole document.
// Taking [0] then hands the bare value to the converter under test.
TEST(JsonConversionTest, AcceptedShapesAndResults) {
    struct IntCase {
        const char* json;
        std::int32_t expected;
    };
    // JsonToInt truncates decimals toward zero (3.9 gives 3, -3.9 gives -3) and turns true and
    // false into 1 and 0, and null into 0. Both ends of the int32 range are accepted. The minimum
    // is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    for (const IntCase& c : std::vector<IntCase>{{"3.9", 3},
                                                 {"-3.9", -3},
                                                 {"true", 1},
                                                 {"false", 0},
                                                 {"null", 0},
                                                 {"2147483647", 2147483647},
                                                 {"-2147483648", -2147483647 - 1}}) {
        EXPECT_EQ(JsonToInt(Parse(std::string("[") + c.json + "]")[0], "k"), c.expected) << c.json;
    }
    // One past either int32 end, a number as large as 1e12, a numeric string, an array and an
    // object all throw JsonShapeError; none of them is clamped or converted.
    for (const char* json : {"2147483648", "-2147483649", "1e12", "\"5\"", "[1]", "{}"}) {
        EXPECT_THROW(JsonToInt(Parse(std::string("[") + json + "]")[0], "k"), JsonShapeError)
            << json;
    }

    // JsonToText keeps UTF-8 text byte for byte, writes true as "true" and null as the empty text,
    // and throws for numbers and containers.
    EXPECT_EQ(JsonToText(Parse(R"(["中文"])")[0], "k"), "中文");
    EXPECT_EQ(JsonToText(Parse("[true]")[0], "k"), "true");
    EXPECT_EQ(JsonToText(Parse("[null]")[0], "k"), "");
    for (const char* json : {"5", "1.5", "[]", "{}"}) {
        EXPECT_THROW(JsonToText(Parse(std::string("[") + json + "]")[0], "k"), JsonShapeError)
            << json;
    }

    struct BoolCase {
        const char* json;
        bool expected;
    };
    // JsonToBool throws for none of these and follows truthiness. Any non-zero number, any
    // non-empty string (even "false") and any non-empty array or object is true. Zero, the empty
    // string, empty containers, false and null are false.
    for (const BoolCase& c : std::vector<BoolCase>{{"true", true},
                                                   {"1", true},
                                                   {"0.5", true},
                                                   {"\"false\"", true},
                                                   {"[0]", true},
                                                   {"{\"a\":1}", true},
                                                   {"false", false},
                                                   {"0", false},
                                                   {"\"\"", false},
                                                   {"[]", false},
                                                   {"{}", false},
                                                   {"null", false}}) {
        EXPECT_EQ(JsonToBool(Parse(std::string("[") + c.json + "]")[0]), c.expected) << c.json;
    }

    struct FromTextCase {
        const char* text;
        std::int32_t integer;
        double decimal;
    };
    // The FromText converters read a leading number from a string value. Leading spaces are
    // skipped and trailing text is ignored, so " 7MB" gives 7. The integer form stops at the
    // point, so "2.5" gives 2. "abc", "", "inf" and "0x10" all give 0 in both forms.
    for (const FromTextCase& c : std::vector<FromTextCase>{{"25", 25, 25.0},
                                                           {" 7MB", 7, 7.0},
                                                           {"2.5", 2, 2.5},
                                                           {"-3x", -3, -3.0},
                                                           {"abc", 0, 0.0},
                                                           {"", 0, 0.0},
                                                           {"inf", 0, 0.0},
                                                           {"0x10", 0, 0.0}}) {
        const Json::Value value(c.text);
        EXPECT_EQ(JsonToIntFromText(value, "k"), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(JsonToDoubleFromText(value, "k"), c.decimal) << c.text;
    }
    // A JSON number where text is expected throws; it is not read directly.
    EXPECT_THROW(JsonToIntFromText(Json::Value(25), "k"), JsonShapeError);
}

// The tests below take m_store, LogText and Folder from the NetTest fixture.
class ReplyReaderTest : public NetTest {};

TEST_F(ReplyReaderTest, SignInReplies) {
    LoginReply full;
    // Every configInfo value arrives as a string and goes through the FromText rules: "7x" reads
    // as 7, "1.5" and "2.5" stay fractional as doubles, and "abc" reads as 0.0.
    UrlMgr::ParseParam("doPwdLogin", full, R"({
        "result": true, "msg": "ok", "memberId": "m1", "first": 1,
        "validTime": "1700000000000", "photo": "p.png",
        "configInfo": {"uploadSize": "5", "downloadSize": "7x", "downloadSpeed": "1.5",
                       "uploadImgSize": "2.5", "uploadImgType": "jpg,png",
                       "uploadVideoSize": "abc", "uploadVideoType": "mp4"},
        "status": "0"})");
    EXPECT_TRUE(full.result);
    // first is the number 1, so it reads as true under the bool rule.
    EXPECT_TRUE(full.first);
    EXPECT_EQ(full.memberId, "m1");
    EXPECT_EQ(full.validTime, "1700000000000");
    // configInfo is one object in the reply and becomes a vector holding exactly one entry.
    ASSERT_EQ(full.configInfo.size(), 1u);
    const MemberConfig& config = full.configInfo[0];
    EXPECT_EQ(config.uploadSize, 5);
    EXPECT_EQ(config.downloadSize, 7);
    EXPECT_DOUBLE_EQ(config.downloadSpeed, 1.5);
    EXPECT_DOUBLE_EQ(config.uploadImgSize, 2.5);
    EXPECT_EQ(config.uploadImgType, "jpg,png");
    EXPECT_DOUBLE_EQ(config.uploadVideoSize, 0.0);
    EXPECT_EQ(config.uploadVideoType, "mp4");
    EXPECT_EQ(full.status, "0");

    // configInfo missing: still one entry of empty values. A text "false" is a non-empty text.
    LoginReply bare;
    UrlMgr::ParseParam("doPwdLogin", bare, R"({"result": "false"})");
    EXPECT_TRUE(bare.result);
    ASSERT_EQ(bare.configInfo.size(), 1u);
    EXPECT_EQ(bare.configInfo[0].uploadSize, 0);
    EXPECT_EQ(bare.configInfo[0].uploadVideoType, "");

    LoginReply zero;
    // The number 0 reads as false.
    UrlMgr::ParseParam("doPwdLogin", zero, R"({"result": 0, "configInfo": [1, 2]})");
    EXPECT_FALSE(zero.result);
    ASSERT_EQ(zero.configInfo.size(), 1u);  // a list where an object belongs reads as missing

    // A failed request (no reply) leaves no entry at all.
    LoginReply failed;
    UrlMgr::ParseParam("doPwdLogin", failed, "");
    EXPECT_TRUE(failed.configInfo.empty());

    // doPhoLogin does not keep the status.
    LoginReply phone;
    UrlMgr::ParseParam("doPhoLogin", phone,
                       R"({"result": true, "memberName": "张", "status": "0"})");
    EXPECT_EQ(phone.memberName, "张");
    EXPECT_EQ(phone.status, "");

    LoginReply qr;
    // timeFlag is the non-empty text "1", so it is true. loginFlag is absent and keeps its default
    // false.
    UrlMgr::ParseParam("getQRCodeFlag", qr, R"({"timeFlag": "1", "codeFlag": true})");
    EXPECT_TRUE(qr.timeFlag);
    EXPECT_TRUE(qr.codeFlag);
    EXPECT_FALSE(qr.loginFlag);
}

TEST_F(ReplyReaderTest, AccountRecordsOfTheOtherShapes) {
    std::string status;
    // loginOut fills a plain string with the reply's status member.
    UrlMgr::ParseParam("loginOut", status, R"({"status": "0"})");
    EXPECT_EQ(status, "0");

    ActionReply altered;  // doAlterMemberInfo reads its id as the result
    UrlMgr::ParseParam("doAlterMemberInfo", altered, R"({"id": "m1", "msg": "done"})");
    // The non-empty id "m1" is what makes result true; the reply carries no result member.
    EXPECT_TRUE(altered.result);
    EXPECT_EQ(altered.msg, "done");

    MemberInfo info;
    // state -1 checks that a negative integer is kept as it is.
    UrlMgr::ParseParam("getMemberInfo", info,
                       R"({"id": "m1", "accounts": "acc", "state": -1, "status": "0"})");
    EXPECT_EQ(info.accounts, "acc");
    EXPECT_EQ(info.state, -1);
}

TEST_F(ReplyReaderTest, CourseListsNestAndConvert) {
    NetCourseListReply groups;
    // Each group's own netCourseList becomes one inner vector. A group whose list is empty still
    // adds an empty inner vector, so the count is 2, not 1.
    UrlMgr::ParseParam("getNetCourseList", groups, R"({"list": [
        {"netCourseList": [{"netCourseId": "1", "netCourseName": "一"}, {"netCourseId": "2"},
                           {"netCourseId": "3"}]},
        {"netCourseList": []}], "status": "0"})");
    ASSERT_EQ(groups.groups.size(), 2u);
    EXPECT_EQ(groups.groups[0].size(), 3u);
    EXPECT_EQ(groups.groups[0][0].netCourseName, "一");
    EXPECT_TRUE(groups.groups[1].empty());

    NetCourseReply videos;
    // isCollect "1" reads true and 0 reads false, and netCourseOrder 3.0 truncates to the integer
    // 3. The third element is no object, yet it is still appended.
    UrlMgr::ParseParam("getNetCourse", videos, R"({"netCourseList": [
        {"id": "v1", "isCollect": "1", "state": 2, "netCourseOrder": 3.0, "look": true},
        {"id": "v2", "isCollect": 0},
        "not an object"], "status": "0"})");
    ASSERT_EQ(videos.netCourseList.size(), 3u);
    EXPECT_TRUE(videos.netCourseList[0].isCollect);
    EXPECT_EQ(videos.netCourseList[0].state, 2);
    EXPECT_EQ(videos.netCourseList[0].netCourseOrder, 3);
    EXPECT_FALSE(videos.netCourseList[1].isCollect);
    EXPECT_EQ(videos.netCourseList[2].id, "");  // still appended, with empty values

    MyCourseClassifyReply mine;
    // The second class has an object where its netCourseList array belongs, so it reads as empty
    // rather than as a list of one.
    UrlMgr::ParseParam("getMyCourseClassify", mine, R"({"courseClassList": [
        {"id": "c1", "netCourseList": [{"netCourseId": "n1"}, {"netCourseId": "n2"}]},
        {"id": "c2", "netCourseList": {"netCourseId": "x"}}]})");
    ASSERT_EQ(mine.courseClassList.size(), 2u);
    EXPECT_EQ(mine.courseClassList[0].netCourseList.size(), 2u);
    EXPECT_TRUE(mine.courseClassList[1].netCourseList.empty());

    CycleImageReply banners;
    UrlMgr::ParseParam("getFirstCycleImg", banners,
                       R"({"firstCycleImg": [{"url": "a.png", "st": 1}], "status": "0"})");
    ASSERT_EQ(banners.images.size(), 1u);
    EXPECT_EQ(banners.images[0].st, 1);

    HomePageReply home;
    // recomNetCourseList is absent and comes out as an empty vector, and the text "true" makes
    // upgradesFlag true. Here st stays text ("1"), while the banner record above reads its st as
    // an integer.
    UrlMgr::ParseParam("getHomePageData", home, R"({"hotNetCourseList": [{"loohNum": "12"}],
        "topInformList": [{"st": "1"}], "upgradesFlag": "true", "upgradesUrl": "u"})");
    ASSERT_EQ(home.hotNetCourseList.size(), 1u);
    EXPECT_EQ(home.hotNetCourseList[0].loohNum, "12");
    EXPECT_TRUE(home.recomNetCourseList.empty());
    EXPECT_EQ(home.topInformList[0].st, "1");
    EXPECT_TRUE(home.upgradesFlag);
}

TEST_F(ReplyReaderTest, ExamTreeIsReadDepthFirst) {
    PaperListReply papers;
    // The tree is read class, then type, then paper. The key is spelt courseClasslist with a
    // lower-case l. paperSize "25" reads as 25 and "abc" as 0.
    UrlMgr::ParseParam("getPaperList", papers, R"({"courseClasslist": [
        {"paperTypeList": [{"paperTypeId": "t1", "paperList": [
            {"paperListId": "p1", "paperSize": "25"}, {"paperListId": "p2", "paperSize": "abc"}]}],
         "courseClassId": "c1"},
        {"paperTypeList": [], "courseClassId": "c2"}], "status": "0"})");
    ASSERT_EQ(papers.courseClasslist.size(), 2u);
    const PaperClassItem& first = papers.courseClasslist[0];
    EXPECT_EQ(first.courseClassId, "c1");
    ASSERT_EQ(first.paperTypeList.size(), 1u);
    ASSERT_EQ(first.paperTypeList[0].paperList.size(), 2u);
    EXPECT_EQ(first.paperTypeList[0].paperList[0].paperSize, 25);
    EXPECT_EQ(first.paperTypeList[0].paperList[1].paperSize, 0);
    EXPECT_EQ(papers.courseClasslist[1].courseClassId, "c2");
    EXPECT_TRUE(papers.courseClasslist[1].paperTypeList.empty());

    QuestionInfoReply question;
    // Option letters A through F are each a text member, and isCollect 1 reads as true.
    UrlMgr::ParseParam("getQuestionInfo", question,
                       R"({"id": "q", "queTypeId": 2, "A": "甲", "F": "己", "questionScore": 5,
                           "isCollect": 1, "beforeResult": "A"})");
    EXPECT_EQ(question.queTypeId, 2);
    EXPECT_EQ(question.A, "甲");
    EXPECT_EQ(question.F, "己");
    EXPECT_TRUE(question.isCollect);
}

TEST_F(ReplyReaderTest, AnswersCarryTheirOwnAttachments) {
    AnswerListReply answers;
    // Each answer owns its attachment list. An answer without netAnswerAdjunctList gets an empty
    // list, not its neighbour's.
    UrlMgr::ParseParam("getNetAnswerList", answers, R"({"netAnswerList": [
        {"answerContent": "a", "userType": 1, "netAnswerAdjunctList": [
            {"adjunctUrl": "1.png", "adjunctType": "1"}, {"adjunctUrl": "2.mp4"}]},
        {"answerContent": "b"}], "status": "0"})");
    ASSERT_EQ(answers.netAnswerList.size(), 2u);
    EXPECT_EQ(answers.netAnswerList[0].adjuncts.size(), 2u);
    EXPECT_EQ(answers.netAnswerList[0].adjuncts[1].adjunctUrl, "2.mp4");
    EXPECT_TRUE(answers.netAnswerList[1].adjuncts.empty());

    ProblemInfoReply problem;
    UrlMgr::ParseParam("getNetProblemInfo", problem,
                       R"({"problemState": 1, "netAnswerAdjunctList": [{"adjunctUrl": "x"}]})");
    EXPECT_TRUE(problem.problemState);
    ASSERT_EQ(problem.adjuncts.size(), 1u);

    ProblemListReply failed;  // a failed list request: empty list, flag false
    UrlMgr::ParseParam("getNetProblemList", failed, "");
    EXPECT_TRUE(failed.netProblemList.empty());
    EXPECT_FALSE(failed.isExceedViewPageNum);
}

TEST_F(ReplyReaderTest, MistypedMemberStopsParsingAndKeepsWhatWasRead) {
    // loginsuccess is set beforehand so that the check below shows it was left untouched.
    m_store.SetBool("loginsuccess", true);
    NetCourseReply videos;
    const std::string reply = R"({"netCourseList": [{"id": "v1", "state": 1},
        {"id": "v2", "state": "two"}, {"id": "v3"}], "status": "6"})";
    // The second element's state is text where an integer is required, so JsonToInt throws and
    // parsing stops there. v1 is kept, v2 and v3 are not, status after the list is never read, and
    // the whole reply is logged.
    UrlMgr::ParseParam("getNetCourse", videos, reply);
    ASSERT_EQ(videos.netCourseList.size(), 1u);
    EXPECT_EQ(videos.netCourseList[0].id, "v1");
    EXPECT_EQ(videos.status, "");
    bool signedIn = false;
    ASSERT_TRUE(m_store.GetBool("loginsuccess", signedIn));
    EXPECT_TRUE(signedIn);  // the status rule is skipped
    // The log line names the source path and the qualified function, then gives the message with
    // the raw reply appended.
    EXPECT_NE(LogText().find("[httpmgr/tsurlmgr(ts::UrlMgr::ParseParam)("), std::string::npos);
    EXPECT_NE(LogText().find(")]-Parse Fail!!!json:" + reply), std::string::npos);
}

TEST_F(ReplyReaderTest, RecordOfAnotherInterfaceIsLeftAlone) {
    ActionReply action;
    // getNetCourse does not fill an ActionReply, so the record keeps its defaults: result false,
    // msg empty.
    UrlMgr::ParseParam("getNetCourse", action, R"({"result": true, "msg": "x"})");
    EXPECT_FALSE(action.result);
    EXPECT_EQ(action.msg, "");
}

TEST_F(ReplyReaderTest, JsonTextAndFileHelpers) {
    Json::Value value;
    // Empty text is rejected with -1.
    EXPECT_EQ(readJsonString("", value), -1);
    // Comments in the text are accepted.
    EXPECT_EQ(readJsonString("// comment\n{\"a\": 1}", value), 0);
    EXPECT_EQ(value["a"].asInt(), 1);
    // A truncated document returns -1 and logs the parser's error under readJsonString's name.
    EXPECT_EQ(readJsonString("{\"a\": ", value), -1);
    EXPECT_NE(LogText().find("[httpmgr/tsjsonmgr(ts::readJsonString)("), std::string::npos);
    EXPECT_NE(LogText().find(")]-fail to parse json,error:"), std::string::npos);
    // Hostile nesting fails instead of exhausting the stack.
    EXPECT_EQ(readJsonString(std::string(100000, '[') + std::string(100000, ']'), value), -1);

    // WriteJsonFile indents by three spaces, writes " : " between key and value, keeps a short
    // array on one line, writes UTF-8 unescaped and ends with a newline.
    const std::string path = Folder() + "doc.json";
    Json::Value doc;
    doc["list"].append("中文");
    ASSERT_EQ(WriteJsonFile(path, doc), 0);
    EXPECT_EQ(test::ReadWholeFile(path), "{\n   \"list\" : [ \"中文\" ]\n}\n");
    Json::Value back;
    ASSERT_EQ(ReadJsonFile(path, back), 0);
    EXPECT_EQ(back, doc);
    // A missing file reads as -1, and a write into folders that do not exist fails with -1 instead
    // of creating them.
    EXPECT_EQ(ReadJsonFile(Folder() + "missing.json", back), -1);
    EXPECT_EQ(WriteJsonFile(Folder() + "no/such/folder/x.json", doc), -1);
}

}  // namespace
}  // namespace ts
