// Every interface of the catalogue answers with the members and JSON types the client
// reads, filled from the sample data, with absolute addresses that the service serves.
#include <gtest/gtest.h>

#include <set>

#include "servicetestkit.h"
#include "shapecheck.h"

namespace demo::test {
namespace {

// One interface call to check: the interface name, its query parameters, and the members the reply
// must have. Each member is written as a path and a type letter, as in "courseClassList[].id s",
// for ShapeErrors to check.
struct ShapeCase {
    std::string name;
    Params params;
    std::vector<std::string> members;
};

// Collects every text of a reply that looks like an address of the service's files.
void CollectFileAddresses(const Json::Value& v, const std::string& base, std::set<std::string>* out,
                          std::vector<std::string>* relative) {
    // Objects and arrays are walked through their values, so addresses nested at any depth, such
    // as inside list elements, are found.
    if (v.isObject() || v.isArray()) {
        for (const Json::Value& child : v) CollectFileAddresses(child, base, out, relative);
        return;
    }
    // Numbers, booleans and null cannot hold an address and are skipped.
    if (!v.isString()) return;
    const std::string s = v.asString();
    // A text starting with /files/, or still holding the {{base}} placeholder, means the service
    // sent an address that is not absolute; such texts are collected apart so the test can fail on
    // them.
    if (s.rfind("/files/", 0) == 0 || s.find("{{base}}") != std::string::npos)
        relative->push_back(s);
    // Every occurrence of the base followed by /files/ is taken, also inside rich HTML texts. The
    // search resumes one past each hit, so several addresses in one text are all found.
    for (size_t at = s.find(base + "/files/"); at != std::string::npos;
         at = s.find(base + "/files/", at + 1)) {
        // The address ends at the first quote, apostrophe, space or angle bracket, so in <img
        // src="BASE/files/a.png"> it stops at the closing quote. When none of these follows, it
        // runs to the end of the text.
        size_t end = s.find_first_of("\"' <>", at);
        out->insert(s.substr(at, end == std::string::npos ? end : end - at));
    }
}

// Fixture for the tests below: each test starts from a clean service signed in as demo. The
// addresses found by CheckShapes pile up in addresses until CheckAddressesServed requests them.
class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clean runs before the sign-in, so that state left by an earlier test does not change the
        // replies this test sees.
        kit.Clean();
        member = kit.SignIn("demo", "demo123");
        // A failed sign-in stops the test here, since many cases below pass member as memberId.
        ASSERT_FALSE(member.empty());
    }

    // Cases run one after another in list order, so a case may depend on the ones before it, as
    // doCancelCollect follows doCollect.
    void CheckShapes(const std::vector<ShapeCase>& cases) {
        for (const ShapeCase& c : cases) {
            // kit.Api returns the parsed JSON reply, which every check below reads.
            const Json::Value reply = kit.Api(c.name, c.params);
            // ADD_FAILURE lets the loop go on, so every shape error of every case shows in one
            // run, each prefixed with the interface name.
            for (const std::string& error : ShapeErrors(reply, c.members))
                ADD_FAILURE() << c.name << error;
            // Every case, whatever its result, must carry status "0".
            EXPECT_EQ(reply["status"].asString(), "0") << c.name;
            std::vector<std::string> relative;
            CollectFileAddresses(reply, kit.Base(), &addresses, &relative);
            // The message is built only when the check fails, so relative.front() is read only
            // when relative holds at least one address.
            EXPECT_TRUE(relative.empty())
                << c.name << " sends an address that is not absolute: " << relative.front();
        }
    }

    // Every picture and document the replies name is really served (videos are not
    // generated in these tests).
    void CheckAddressesServed() {
        // Every collected address starts with the base, because CollectFileAddresses cuts it from
        // the base's position. Dropping base-length characters therefore leaves the path for the
        // HEAD request, so BASE/files/a.png becomes /files/a.png.
        auto client = kit.Client();
        for (const std::string& url : addresses) {
            // Addresses ending in .mp4 are skipped because the test data has no generated videos.
            if (url.size() > 4 && url.substr(url.size() - 4) == ".mp4") continue;
            auto result = client.Head(url.substr(kit.Base().size()));
            // A request that gets no response at all stops the test at that address; a response
            // other than 200 is recorded and the loop goes on.
            ASSERT_TRUE(result) << url;
            EXPECT_EQ(result->status, 200) << url;
        }
    }

    // One shared kit serves all tests, which is why SetUp cleans it first.
    ServiceTestKit& kit = ServiceTestKit::Get();
    std::string member;
    // A set, so an address named by many replies is requested only once.
    std::set<std::string> addresses;
};

TEST_F(CatalogueTest, EveryInterfaceOfTheCatalogueIsServed) {
    // Compared as a set with the names the service reports, so both a missing and an extra
    // interface fail the test. The names are written exactly as the client sends them.
    const std::set<std::string> expected = {"doPwdLogin",
                                            "doPhoLogin",
                                            "getQRCodeFlag",
                                            "getUuidApp",
                                            "getCode",
                                            "doVerifyCode",
                                            "doResetPwd",
                                            "loginOut",
                                            "getMemberInfo",
                                            "doRegist",
                                            "doActAccount",
                                            "getLoginState",
                                            "scanQRCode",
                                            "doAlterMemberInfo",
                                            "getCourseClassify",
                                            "getAllCourseClass",
                                            "getHomePageData",
                                            "getFirstCycleImg",
                                            "getCycleImg",
                                            "getNetCourseList",
                                            "getNetCourse",
                                            "getNetCourseInfo",
                                            "doCollect",
                                            "doCancelCollect",
                                            "getNetCoursePower",
                                            "downloadVideoPower",
                                            "downloadHandoutUrl",
                                            "getMyCourseClassify",
                                            "getMyCourseClassifyLv1",
                                            "getMyCollectList",
                                            "videoPlayLogList",
                                            "getTopInform",
                                            "getPaperList",
                                            "getMyPaper",
                                            "getPaperCatalog",
                                            "getPaperQuestion",
                                            "getQuestionInfo",
                                            "doQuestionLog",
                                            "doQuestionPower",
                                            "getErrorQuestionList",
                                            "isQuestionLog",
                                            "getNetProblemClass",
                                            "getNetProblemList",
                                            "getNetProblemInfo",
                                            "getNetAnswerList",
                                            "doNetProblem",
                                            "doNetAnswer",
                                            "getNetProblemPower",
                                            "getMyNetProblemCourseClass",
                                            "querySubTitle",
                                            "queryAttr",
                                            "isPriviDownloadAttr",
                                            "getAiAnswerList",
                                            "getInformList",
                                            "getInformNewTime",
                                            "getNewVersion",
                                            "getAdvisoryWay",
                                            "doSaveOpinion"};
    std::set<std::string> served;
    // The interface list comes from the control health endpoint, not from calling each interface.
    const Json::Value names = kit.ControlGet("/control/health")["interfaces"];
    for (const Json::Value& name : names) served.insert(name.asString());
    // Set equality ignores order, so the listing order of the service does not matter.
    EXPECT_EQ(served, expected);

    auto client = kit.Client();
    // An unknown interface name must give HTTP 404.
    auto unknown = client.Get(ServiceTestKit::ApiTarget("getSomethingElse", {}));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    // Even the 404 body must be JSON in the usual form: result false, a text msg and status "0".
    const Json::Value reply = ServiceTestKit::ParseJson(unknown->body);
    EXPECT_FALSE(reply["result"].asBool());
    EXPECT_TRUE(reply["msg"].isString());
    EXPECT_EQ(reply["status"].asString(), "0");
}

TEST_F(CatalogueTest, AccountReplies) {
    // The configInfo members that travel with a password sign-in; every value is checked as text.
    const std::vector<std::string> config = {"configInfo o",
                                             "configInfo.uploadSize s",
                                             "configInfo.downloadSize s",
                                             "configInfo.downloadSpeed s",
                                             "configInfo.uploadImgSize s",
                                             "configInfo.uploadImgType s",
                                             "configInfo.uploadVideoSize s",
                                             "configInfo.uploadVideoType s"};
    std::vector<std::string> pwd = {"result b",    "msg s",   "memberId s", "first b",
                                    "validTime s", "photo s", "status s"};
    // doPwdLogin's reply carries configInfo, so its expected members are the sign-in members
    // followed by the config ones.
    pwd.insert(pwd.end(), config.begin(), config.end());
    // Some cases use inputs that cannot succeed, such as the uuid "unknown" or doRegist with only
    // an account. Their replies must still hold every listed member with its type, and that is all
    // these cases check.
    CheckShapes({
        {"doPwdLogin", {{"userName", "vip"}, {"password", "vip123"}, {"deviceModel", "PC_x"}}, pwd},
        {"getMemberInfo",
         {{"memberId", member}},
         {"id s", "accounts s", "photo s", "phoneBind s", "emailBind s", "company s", "position s",
          "state i", "status s"}},
        {"getLoginState", {}, {"result b", "status s"}},
        {"getUuidApp", {{"deviceModel", "PC_x"}}, {"uuid s", "status s"}},
        {"getQRCodeFlag",
         {{"uuid", "unknown"}},
         {"timeFlag b", "codeFlag b", "loginFlag b", "memberId s", "memberName s", "photo s",
          "validTime s", "configInfo o", "status s"}},
        {"doAlterMemberInfo",
         {{"id", member}, {"emailbind", "zhangsan@example.com"}},
         {"id b", "msg s", "status s"}},
        {"doActAccount",
         {{"phoneNum", "13800000001"}, {"code", "000000"}, {"memberId", member}},
         {"result b", "msg s", "status s"}},
        {"doRegist", {{"accounts", "x"}}, {"result b", "msg s", "status s"}},
    });
    // A fresh sign-in as demo, this time checked for values rather than shape.
    const Json::Value login = kit.Api(
        "doPwdLogin", {{"userName", "demo"}, {"password", "demo123"}, {"deviceModel", "PC_x"}});
    // validTime is text holding a number too large for a 32-bit int, hence stoll and the long long
    // bound.
    EXPECT_GT(std::stoll(login["validTime"].asString()), 1700000000000LL);
    // The image types are sent as one comma-separated text and compared exactly, with no spaces
    // between items.
    EXPECT_EQ(login["configInfo"]["uploadImgType"].asString(), "jpg,png,gif,bmp");
    // vip signs in afresh here, and its member record must report state 1.
    EXPECT_EQ(
        kit.Api("getMemberInfo", {{"memberId", kit.SignIn("vip", "vip123")}})["state"].asInt(), 1);
}

TEST_F(CatalogueTest, CourseAndHomePageReplies) {
    // Members of a yes-or-no action reply, shared by the power and collect cases.
    const std::vector<std::string> action = {"result b", "msg s", "status s"};
    // getMyCollectList is called once per flag. With 0 the course list is checked and the question
    // and live room lists must still be arrays; with 1 and 2 the question and live room lists are
    // checked. The collect case runs before the cancel case, both on course 200201.
    CheckShapes({
        {"getCourseClassify",
         {{"courseClassLevel", "1"}},
         {"courseClassList[].id s", "courseClassList[].courseClassLevel s",
          "courseClassList[].courseClassName s", "courseClassList[].litimg s", "status s"}},
        {"getAllCourseClass",
         {},
         {"courseClassList[].id s", "courseClassList[].pId s",
          "courseClassList[].courseClassLevel s", "courseClassList[].courseClassName s",
          "courseClassList[].litimg s"}},
        {"getHomePageData",
         {{"version", "1.0.0"}},
         {"hotNetCourseList[].id s", "hotNetCourseList[].netCourseName s",
          "hotNetCourseList[].courseTeacher s", "hotNetCourseList[].loohNum s",
          "hotNetCourseList[].litimg s", "recomNetCourseList[].id s",
          "recomNetCourseList[].netCourseName s", "recomNetCourseList[].litimg s",
          "topInformList[].id s", "topInformList[].title s", "topInformList[].st s",
          "upgradesFlag b", "upgradesUrl s"}},
        {"getFirstCycleImg", {}, {"firstCycleImg[].url s", "firstCycleImg[].st i"}},
        {"getCycleImg", {{"function", "2"}}, {"cycleImgList[].url s", "cycleImgList[].st i"}},
        {"getNetCourseList",
         {{"courseClassifyId", "10101"}},
         {"list[].netCourseList[].netCourseId s", "list[].netCourseList[].netCourseName s",
          "list[].netCourseList[].courseClassId s", "list[].netCourseList[].courseClassName s",
          "list[].netCourseList[].litimg s"}},
        {"getNetCourse",
         {{"netCourseListId", "2001"}, {"memberId", member}},
         {"netCourseList[].id s", "netCourseList[].netCourseName s", "netCourseList[].catalogId s",
          "netCourseList[].isCollect m", "netCourseList[].litimg s", "netCourseList[].state i",
          "netCourseList[].teacher s", "netCourseList[].netCourseOrder i",
          "netCourseList[].playUrl s", "netCourseList[].look b", "netCourseList[].download b"}},
        {"getNetCourseInfo",
         {{"netCourseId", "200101"}, {"memberId", member}, {"flag", "false"}},
         {"netCourseInfoList[].playUrl s", "netCourseInfoList[].id s",
          "netCourseInfoList[].remark s", "netCourseInfoList[].teacherPhoto s",
          "netCourseInfoList[].teacherInfo s", "netCourseInfoList[].isCollect m",
          "netCourseInfoList[].teacherName s", "netCourseInfoList[].lookNum i",
          "netCourseInfoList[].document s", "netCourseInfoList[].name s",
          "netCourseInfoList[].netCourseId s", "netCourseInfoList[].netCourseName s",
          "netCourseInfoList[].netCourseImg s"}},
        {"getNetCoursePower", {{"memberId", member}, {"netCourseId", "200101"}}, action},
        {"downloadVideoPower", {{"memberId", member}, {"netCourseId", "200101"}}, action},
        {"downloadHandoutUrl",
         {{"memberId", member}, {"netCourseId", "200101"}},
         {"result b", "url s", "msg s", "status s"}},
        {"getMyCourseClassify",
         {{"courseClassifyId", "101"}, {"memberId", member}},
         {"courseClassList[].id s", "courseClassList[].courseClassName s",
          "courseClassList[].litimg s", "courseClassList[].netCourseList[].courseClassId s",
          "courseClassList[].netCourseList[].courseClassName s",
          "courseClassList[].netCourseList[].netCourseId s",
          "courseClassList[].netCourseList[].litimg s",
          "courseClassList[].netCourseList[].netCourseName s"}},
        {"getMyCourseClassifyLv1",
         {{"memberId", member}, {"pId", "100"}},
         {"courseClassList[].id s", "courseClassList[].courseClassName s"}},
        {"getMyCollectList",
         {{"memberId", member}, {"pageNum", "1"}, {"pageSize", "1000"}, {"flag", "0"}},
         {"netCourseList[].id s", "netCourseList[].courseName s", "netCourseList[].courseTeacher s",
          "netCourseList[].litimg s", "netCourseList[].netCourseId s",
          "netCourseList[].netCourseName s", "questionList a", "liveRoomList a"}},
        {"getMyCollectList",
         {{"memberId", member}, {"pageNum", "1"}, {"pageSize", "1000"}, {"flag", "1"}},
         {"questionList[].id s", "questionList[].questionTitle s"}},
        {"getMyCollectList",
         {{"memberId", member}, {"pageNum", "1"}, {"pageSize", "10"}, {"flag", "2"}},
         {"liveRoomList[].id s", "liveRoomList[].roomName s", "liveRoomList[].litimg s",
          "liveRoomList[].teacher s", "liveRoomList[].liveBeginDate s",
          "liveRoomList[].liveBeginTime s", "liveRoomList[].liveEndTime s"}},
        {"videoPlayLogList",
         {{"memberId", member}},
         {"netCourseList[].id s", "netCourseList[].netCourseName s", "netCourseList[].teacher s",
          "netCourseList[].playTime s", "netCourseList[].img s", "netCourseList[].lookNum i",
          "netCourseList[].netCourseId s", "netCourseList[].netCourseListName s",
          "netCourseList[].netCourseImg s"}},
        {"getTopInform", {{"id", "1"}}, {"title s", "createDate s", "details s"}},
        {"doCollect", {{"memberId", member}, {"thisId", "200201"}, {"flag", "0"}}, action},
        {"doCancelCollect", {{"memberId", member}, {"thisId", "200201"}, {"flag", "0"}}, action},
    });
    // Requests every picture and document address gathered from the replies above.
    CheckAddressesServed();
}

// Exam replies, from paper lists down to a single question and the wrong-answer list.
TEST_F(CatalogueTest, ExamReplies) {
    // getPaperQuestion is asked with flag 5 and checked only for its count members.
    // getQuestionInfo is asked with isContinue true, and its reply must hold all six option
    // members A to F.
    CheckShapes({
        {"getPaperList",
         {{"courseClassId", "10101"}},
         {"courseClasslist[].courseClassId s", "courseClasslist[].paperTypeList[].paperTypeId s",
          "courseClasslist[].paperTypeList[].paperTypeName s",
          "courseClasslist[].paperTypeList[].paperList[].paperListId s",
          "courseClasslist[].paperTypeList[].paperList[].paperListName s",
          "courseClasslist[].paperTypeList[].paperList[].paperSize s"}},
        {"getMyPaper",
         {{"courseClassifyId", "101"}, {"memberId", member}},
         {"courseClasslist[].id s", "courseClasslist[].courseClassName s",
          "courseClasslist[].litimg s", "courseClasslist[].paperTypeList[].paperTypeName s",
          "courseClasslist[].paperTypeList[].paperTypeId s",
          "courseClasslist[].paperTypeList[].paperList[].paperSize s"}},
        {"getPaperCatalog",
         {{"paperListId", "501"}, {"memberId", member}},
         {"paperCatalogList[].id s", "paperCatalogList[].catalogName s", "paperCatalogList[].pId s",
          "paperCatalogList[].count i", "paperCatalogList[].didCount i",
          "paperCatalogList[].starLevel i", "paperCatalogList[].teacher s",
          "paperCatalogList[].memberNum i", "paperCatalogList[].result b"}},
        {"getPaperQuestion",
         {{"paperCatalogId", "601"}, {"flag", "5"}, {"paperListId", "501"}, {"memberId", member}},
         {"idString s", "testTime i", "questionSum i", "beforeQueids s"}},
        {"getQuestionInfo",
         {{"id", "60103"}, {"memberId", member}, {"isContinue", "true"}},
         {"id s", "queTypeId i", "A s", "B s", "C s", "D s", "E s", "F s", "questionTitle s",
          "questionProblem s", "questionAnswer s", "questionScore i", "questionAnalysis s",
          "document s", "video s", "image s", "isCollect m", "beforeResult s"}},
        {"doQuestionPower",
         {{"memberId", member}, {"paperId", "501"}, {"paperCatalogId", "601"}},
         {"result b", "msg s"}},
        {"getErrorQuestionList",
         {{"memberId", member}, {"pageNum", "1"}, {"pageSize", "10"}},
         {"paperCatalogList[].id s", "paperCatalogList[].catalogName s",
          "paperCatalogList[].paperId s", "paperCatalogList[].checkMany i",
          "paperCatalogList[].checkOne i", "paperCatalogList[].createTime s"}},
        {"isQuestionLog",
         {{"memberId", member}, {"paperListId", "501"}, {"paperCatalogId", "601"}},
         {"result b"}},
    });
    // The rich texts name a picture and a video of the service.
    const Json::Value question =
        kit.Api("getQuestionInfo", {{"id", "60108"}, {"memberId", member}});
    // The analysis of question 60108 must embed a video whose src is an absolute address under the
    // service's /files/video/ folder. Only the text is checked, since CheckAddressesServed skips
    // .mp4 addresses.
    EXPECT_NE(question["questionAnalysis"].asString().find("<video src=\"" + kit.Base() +
                                                           "/files/video/"),
              std::string::npos);
    // Also covers the picture addresses found inside the rich question texts.
    CheckAddressesServed();
}

TEST_F(CatalogueTest, ForumResourceAndOtherReplies) {
    // Action replies here carry no status member, unlike those of the course tests.
    const std::vector<std::string> action = {"result b", "msg s"};
    // getNetProblemList is asked for page 0, and the download list member is written downlaodList
    // as the reply carries it.
    CheckShapes({
        {"getNetProblemClass",
         {{"courseClassId", "101"}},
         {"netProblemClassList[].netProblemClassId s",
          "netProblemClassList[].netProblemClassName s", "netProblemClassList[].queCount i",
          "totalCount i"}},
        {"getNetProblemList",
         {{"courseClassId", "10101"},
          {"pageNum", "0"},
          {"pageSize", "10"},
          {"memberId", member},
          {"flag", "1"}},
         {"netProblemList[].id s", "netProblemList[].courseClassName s",
          "netProblemList[].problemTitle s", "netProblemList[].problemState b",
          "netProblemList[].createName s", "netProblemList[].createDate s",
          "isExceedViewPageNum b"}},
        {"getNetProblemInfo",
         {{"netProblemId", "9001"}},
         {"id s", "courseClassName s", "problemTitle s", "problemContent s", "problemState b",
          "createName s", "createDate s", "netAnswerAdjunctList[].adjunctUrl s",
          "netAnswerAdjunctList[].adjunctType s"}},
        {"getNetAnswerList",
         {{"netProblemId", "9001"}},
         {"netAnswerList[].answerContent s", "netAnswerList[].userType i",
          "netAnswerList[].createName s", "netAnswerList[].createDate s",
          "netAnswerList[].netAnswerAdjunctList a"}},
        {"getNetProblemPower", {{"memberId", member}}, action},
        {"getMyNetProblemCourseClass",
         {{"memberId", member}, {"courseClassifyId", "101"}},
         {"courseClassList[].id s", "courseClassList[].courseClassName s",
          "courseClassList[].problemCount i", "totalCount i"}},
        {"querySubTitle",
         {{"courseClassifyId", "10101"}},
         {"downlaodList[].id s", "downlaodList[].subTitle s"}},
        {"queryAttr",
         {{"id", "701"}},
         {"attrList[].id s", "attrList[].attrName s", "attrList[].attrAddress s",
          "attrList[].extend s"}},
        {"isPriviDownloadAttr",
         {{"id", "801"}, {"memberId", member}, {"type", "1"}, {"extend", "PDF文档"}},
         action},
        {"getAiAnswerList",
         {{"keyWord", "下载"}},
         {"answerList[].id s", "answerList[].question s", "answerList[].answer s"}},
        {"getInformList",
         {{"pageNum", "1"}, {"pageSize", "10"}},
         {"informList[].id s", "informList[].informTitle s", "informList[].createDate s",
          "informSum i"}},
        {"getInformNewTime", {}, {"dateList[].flag s", "dateList[].createDate s"}},
        {"getNewVersion", {}, {"id s", "versionNo s", "versionIntro s", "url s", "createDate s"}},
        {"getAdvisoryWay",
         {},
         {"advisoryWayList[].wayType i", "advisoryWayList[].advisoryType i",
          "advisoryWayList[].number s"}},
        {"doSaveOpinion", {{"memberId", member}, {"flag", "1"}, {"feedContent", "很好用"}}, action},
    });
    // Answers carry their own attachments: one answer has a picture, another a video.
    const Json::Value answers =
        kit.Api("getNetAnswerList", {{"netProblemId", "9003"}})["netAnswerList"];
    // Question 9003 must have exactly one answer. The ASSERT stops the test before answers[0] is
    // read if the count differs.
    ASSERT_EQ(answers.size(), 1u);
    // That single answer carries two attachments, and the first one must be of type mp4.
    EXPECT_EQ(answers[0]["netAnswerAdjunctList"].size(), 2u);
    EXPECT_EQ(answers[0]["netAnswerAdjunctList"][0]["adjunctType"].asString(), "mp4");
    // Checks the attachment addresses of the answers and problems above.
    CheckAddressesServed();
}

// Checks that the sample data is varied enough for the client's pages, not only shaped right.
TEST_F(CatalogueTest, SampleDataCoversWhatThePagesNeed) {
    // Classification icons come in -normal/-over pairs.
    const Json::Value classes =
        kit.Api("getCourseClassify", {{"courseClassLevel", "1"}})["courseClassList"];
    // Exactly four first-level classes are expected.
    ASSERT_EQ(classes.size(), 4u);
    for (const Json::Value& c : classes) {
        std::string icon = c["litimg"].asString();
        ASSERT_NE(icon.find("-normal.png"), std::string::npos);
        // 11 is the length of "-normal.png", so BASE/files/x-normal.png becomes
        // BASE/files/x-over.png. The second icon of each pair must be served too.
        icon.replace(icon.find("-normal.png"), 11, "-over.png");
        auto client = kit.Client();
        // The base prefix is removed as in CheckAddressesServed, leaving the path to request.
        auto head = client.Head(icon.substr(kit.Base().size()));
        ASSERT_TRUE(head);
        EXPECT_EQ(head->status, 200) << icon;
    }
    // Courses have 3 to 12 videos (but the long one, 2023, and the empty one, 2024); some
    // free, some needing a sign-in, some a right.
    std::set<int> states;
    const Json::Value groups = kit.Api("getNetCourseList", {{"courseClassifyId", "101"}})["list"];
    // Classification 101 must yield two groups of courses.
    ASSERT_EQ(groups.size(), 2u);
    for (const Json::Value& group : groups)
        for (const Json::Value& course : group["netCourseList"]) {
            const std::string id = course["netCourseId"].asString();
            // These two courses are skipped because their video counts fall outside the range
            // checked below.
            if (id == "2023" || id == "2024") continue;
            // getNetCourse is called here without a memberId.
            const Json::Value videos =
                kit.Api("getNetCourse",
                        {{"netCourseListId", course["netCourseId"].asString()}})["netCourseList"];
            EXPECT_GE(videos.size(), 3u);
            EXPECT_LE(videos.size(), 12u);
            // The states of all videos over all courses are gathered into one set.
            for (const Json::Value& v : videos) states.insert(v["state"].asInt());
        }
    // Together the courses must use exactly the states 0, 1 and 2, no fewer and no others.
    EXPECT_EQ(states, (std::set<int>{0, 1, 2}));
    // More than 30 exam questions over all four types.
    std::set<std::string> types;
    int questions = 0;
    // Five catalogues of the sample papers are read with vip's sign-in, and a new sign-in is made
    // for each catalogue.
    for (const char* catalog : {"601", "604", "613", "616", "622"}) {
        const Json::Value paper =
            kit.Api("getPaperQuestion", {{"paperCatalogId", catalog},
                                         {"flag", "1"},
                                         {"memberId", kit.SignIn("vip", "vip123")}});
        std::string ids = paper["idString"].asString();
        // Each '#' in idString marks one question, and the one character right after it is taken
        // as the question's type: for "a#0b#3" the loop counts 2 questions, of types "0" and "3".
        for (size_t at = 0; (at = ids.find('#', at)) != std::string::npos; ++at) {
            types.insert(ids.substr(at + 1, 1));
            ++questions;
        }
    }
    // These totals are summed over all five catalogues: at least 30 questions, which together use
    // exactly the types 0 to 3.
    EXPECT_GE(questions, 30);
    EXPECT_EQ(types, (std::set<std::string>{"0", "1", "2", "3"}));
}

}  // namespace
}  // namespace demo::test
