// A paper from start to error book: attempts, answer logging, earlier answers, rights.
#include <gtest/gtest.h>

#include <iterator>

#include "servicetestkit.h"

namespace demo::test {
namespace {

class ExamTest : public ::testing::Test {
  protected:
    // Clean runs before the sign-in so that the member id belongs to the state this test will use.
    // ASSERT_FALSE stops the test on an empty id, because every helper below sends that id.
    void SetUp() override {
        kit.Clean();
        member = kit.SignIn("demo", "demo123");
        ASSERT_FALSE(member.empty());
    }
    // Sends getPaperQuestion for catalogue 602 of list 501. The flag picks what comes back: in
    // these tests "0" starts an attempt, "5" returns the earlier answers in beforeQueids, "3"
    // gives the wrong-question paper and "4" restarts.
    Json::Value Paper(const std::string& flag) {
        return kit.Api("getPaperQuestion", {{"paperCatalogId", "602"},
                                            {"flag", flag},
                                            {"paperListId", "501"},
                                            {"memberId", member}});
    }
    // member_ is a parameter rather than the fixture's member so that a guest with an empty id can
    // be tried. All values travel as strings, and queTypeId is always "0".
    Json::Value Log(const std::string& question, const std::string& answer,
                    const std::string& correct, const std::string& score,
                    const std::string& member_) {
        return kit.Api("doQuestionLog", {{"memberId", member_},
                                         {"paperId", "501"},
                                         {"paperCatalogId", "602"},
                                         {"questionId", question},
                                         {"result", answer},
                                         {"isCorrect", correct},
                                         {"queScore", score},
                                         {"queTypeId", "0"}});
    }
    // Returns the result flag of catalogue 602 in the catalogue list of 501. It also returns false
    // when 602 is missing, so a missing catalogue and an unstarted one look the same.
    bool Activated() {
        const Json::Value catalogs = kit.Api(
            "getPaperCatalog", {{"paperListId", "501"}, {"memberId", member}})["paperCatalogList"];
        for (const Json::Value& c : catalogs)
            if (c["id"].asString() == "602") return c["result"].asBool();
        return false;
    }
    // A reference to the shared kit, so server state carries over between tests except for what
    // Clean resets.
    ServiceTestKit& kit = ServiceTestKit::Get();
    std::string member;
};

TEST_F(ExamTest, AnAttemptRecordsAnswersAndFeedsTheErrorBook) {
    Paper("4");  // start from a clean attempt whatever ran before
    const Json::Value started = Paper("0");
    EXPECT_TRUE(Activated());
    // Each entry is question id, then "#", then question type, using the type codes listed in the
    // last test's cases. For example 60202#1 is a multiple-choice question.
    EXPECT_EQ(started["idString"].asString(),
              "60201#0,60202#1,60203#3,60204#3,60205#0,60206#0,60207#1");
    EXPECT_EQ(started["questionSum"].asInt(), 7);
    EXPECT_EQ(started["testTime"].asInt(), 45);
    // A new attempt has no earlier answers yet.
    EXPECT_EQ(started["beforeQueids"].asString(), "");

    // Both logs are asserted because every later check depends on them being stored. 60205 goes in
    // with isCorrect "1" and score "0", and the error-book checks below treat it as the wrong
    // answer.
    ASSERT_TRUE(Log("60201", "B", "0", "2", member)["result"].asBool());
    ASSERT_TRUE(Log("60205", "A", "1", "0", member)["result"].asBool());
    // beforeQueids entries read id#isCorrect*score. For example, 60201 logged with "0" and "2"
    // shows as 60201#0*2.
    EXPECT_EQ(Paper("5")["beforeQueids"].asString(), "60201#0*2,60205#1*0");

    // The same question is asked twice, differing only in isContinue. The earlier answer "A" comes
    // back only when continuing.
    const Params info = {{"id", "60205"}, {"memberId", member}};
    Params continued = info;
    continued.emplace_back("isContinue", "true");
    EXPECT_EQ(kit.Api("getQuestionInfo", continued)["beforeResult"].asString(), "A");
    Params fresh = info;
    fresh.emplace_back("isContinue", "false");
    EXPECT_EQ(kit.Api("getQuestionInfo", fresh)["beforeResult"].asString(), "");

    // The wrong answer lands in the error book; the wrong-question paper lists only it.
    EXPECT_EQ(Paper("3")["idString"].asString(), "60205#0");
    // listed records whether 602 appears at all, so a missing catalogue fails the test instead of
    // silently skipping the checks inside the loop.
    bool listed = false;
    const Json::Value errors =
        kit.Api("getErrorQuestionList",
                {{"memberId", member}, {"pageNum", "1"}, {"pageSize", "10"}})["paperCatalogList"];
    for (const Json::Value& c : errors)
        if (c["id"].asString() == "602") {
            listed = true;
            // Only a lower bound is checked on checkOne.
            EXPECT_GE(c["checkOne"].asInt(), 1);
            EXPECT_EQ(c["paperId"].asString(), "501");
        }
    EXPECT_TRUE(listed);
    // isQuestionLog is true once the member has logged answers in this catalogue.
    EXPECT_TRUE(
        kit.Api("isQuestionLog",
                {{"memberId", member}, {"paperListId", "501"}, {"paperCatalogId", "602"}})["result"]
            .asBool());

    // A restart forgets the answers of the attempt but keeps the error book.
    EXPECT_EQ(Paper("4")["beforeQueids"].asString(), "");
    // The wrong answer is still there after the restart at the line before.
    EXPECT_EQ(Paper("3")["idString"].asString(), "60205#0");
}

TEST_F(ExamTest, AnswerLogsAreChecked) {
    // Each row below must be refused. The second row shows that 60201 is worth 2, since "2" was
    // accepted in the first test and "3" is refused here.
    struct Case {
        const char* question;
        const char* correct;
        const char* score;
    } refused[] = {
        {"60101", "0", "2"},  // belongs to another catalogue
        {"60201", "0", "3"},  // more than the question is worth
        {"60201", "x", "0"},  // not a flag
        {"60201", "0", "-1"}, {"nope", "0", "0"},
    };
    // Streaming c.question names the failing row. The id alone does not tell apart the rows that
    // share 60201.
    for (const Case& c : refused)
        EXPECT_FALSE(Log(c.question, "B", c.correct, c.score, member)["result"].asBool())
            << c.question;
    // A guest, meaning an empty memberId, is refused with a message rather than an empty reply.
    const Json::Value guest = Log("60201", "B", "0", "2", "");
    EXPECT_FALSE(guest["result"].asBool());
    EXPECT_FALSE(guest["msg"].asString().empty());
}

TEST_F(ExamTest, PaidPapersNeedAPayingMember) {
    // Paid list 502, catalogue 604. The same base params are reused with each member added.
    const Params power = {{"paperId", "502"}, {"paperCatalogId", "604"}};
    Params asDemo = power;
    asDemo.emplace_back("memberId", member);
    const Json::Value refused = kit.Api("doQuestionPower", asDemo);
    EXPECT_FALSE(refused["result"].asBool());
    EXPECT_FALSE(refused["msg"].asString().empty());
    // For a member without the right, the question itself is withheld: the reply carries no id.
    EXPECT_EQ(kit.Api("getQuestionInfo", {{"id", "60401"}, {"memberId", member}})["id"].asString(),
              "");

    // The vip signs in beside demo; the fixture's member stays demo.
    const std::string vip = kit.SignIn("vip", "vip123");
    Params asVip = power;
    asVip.emplace_back("memberId", vip);
    EXPECT_TRUE(kit.Api("doQuestionPower", asVip)["result"].asBool());
    const Json::Value question = kit.Api("getQuestionInfo", {{"id", "60401"}, {"memberId", vip}});
    EXPECT_EQ(question["id"].asString(), "60401");
    // With the right granted, even the correct answer is returned.
    EXPECT_EQ(question["questionAnswer"].asString(), "C");
    // Free papers need only a sign-in.
    EXPECT_FALSE(
        kit.Api("doQuestionPower", {{"paperId", "501"}, {"paperCatalogId", "601"}})["result"]
            .asBool());
}

// The free list 501 as seeded holds a paper in each state the exam pages show to demo and
// each shape the exam engine is tried with; the client's tests rely on these.
TEST_F(ExamTest, TheFreeListOffersEveryStateAndShapeOfPaper) {
    // The reset brings back the seeded answers that the didCount and started columns expect. It
    // also ends sign-ins, so demo must sign in again.
    ASSERT_TRUE(kit.ControlPost("/control/reset")["result"].asBool());  // as seeded
    member = kit.SignIn("demo", "demo123");
    ASSERT_FALSE(member.empty());
    // One row per catalogue, in the order getPaperCatalog must return them. didCount is compared
    // with the catalogue's didCount, started with its result flag, minutes with testTime.
    struct Case {
        const char* id;
        int didCount;
        bool started;
        int minutes;
        const char* idString;
    } cases[] = {
        // half answered; every type (0 single, 1 multiple, 2 written, 3 true/false)
        {"601", 3, true, 30, "60101#0,60102#0,60103#0,60104#1,60105#1,60106#3,60107#3,60108#2"},
        {"602", 0, false, 45, "60201#0,60202#1,60203#3,60204#3,60205#0,60206#0,60207#1"},
        {"603", 5, true, 30, "60301#1,60302#0,60303#3,60304#2,60305#2"},  // finished
        {"624", 0, false, 1, "62401#0,62402#1,62403#2,62404#3"},          // one minute
        {"625", 0, false, 0, "62501#0,62502#1,62503#3,62504#0,62505#2"},  // no time limit
        {"626", 0, false, 30, ""},                                        // no questions
    };
    const Json::Value catalogs = kit.Api(
        "getPaperCatalog", {{"paperListId", "501"}, {"memberId", member}})["paperCatalogList"];
    // Checking the size first keeps cases[i] in bounds. It also makes the id check inside the loop
    // a check of the exact order.
    ASSERT_EQ(catalogs.size(), std::size(cases));
    for (Json::ArrayIndex i = 0; i < catalogs.size(); ++i) {
        const Case& c = cases[i];
        const Json::Value& catalog = catalogs[i];
        ASSERT_EQ(catalog["id"].asString(), c.id);
        // Flag "1" reads the paper without starting or restarting it.
        const Json::Value paper = kit.Api("getPaperQuestion", {{"paperCatalogId", c.id},
                                                               {"flag", "1"},
                                                               {"paperListId", "501"},
                                                               {"memberId", member}});
        EXPECT_EQ(paper["idString"].asString(), c.idString) << c.id;
        EXPECT_EQ(paper["testTime"].asInt(), c.minutes) << c.id;
        // questionSum must agree with the catalogue's own count, for example 7 for 602 and 0 for
        // 626.
        EXPECT_EQ(paper["questionSum"].asInt(), catalog["count"].asInt()) << c.id;
        EXPECT_EQ(catalog["didCount"].asInt(), c.didCount) << c.id;
        EXPECT_EQ(catalog["result"].asBool(), c.started) << c.id;
    }
    // Chapter three is finished with two wrong answers, both in the error book.
    EXPECT_EQ(kit.Api("getPaperQuestion", {{"paperCatalogId", "603"},
                                           {"flag", "3"},
                                           {"paperListId", "501"},
                                           {"memberId", member}})["idString"]
                  .asString(),
              "60301#1,60303#3");
    // The list's size counts the empty catalogue too.
    const Json::Value lists = kit.Api("getPaperList", {{"courseClassId", "10101"}});
    // The size is compared as the JSON string "6", so a numeric 6 would fail. Six equals the
    // number of rows in cases, including 626.
    EXPECT_EQ(lists["courseClasslist"][0]["paperTypeList"][0]["paperList"][0]["paperSize"],
              Json::Value("6"));
}

TEST_F(ExamTest, AnEmptyCatalogueOpensAndStaysEmpty) {
    const Params empty = {{"paperCatalogId", "626"}, {"paperListId", "501"}, {"memberId", member}};
    // A signed-in member gets the right to a free paper even when it holds no questions.
    ASSERT_TRUE(
        kit.Api("doQuestionPower",
                {{"paperId", "501"}, {"paperCatalogId", "626"}, {"memberId", member}})["result"]
            .asBool());
    // Each flag is tried on its own; an empty paper must give empty fields for all of them.
    for (const char* flag : {"0", "5", "3", "1"}) {
        Params ask = empty;
        ask.emplace_back("flag", flag);
        const Json::Value paper = kit.Api("getPaperQuestion", ask);
        EXPECT_EQ(paper["idString"].asString(), "") << flag;
        EXPECT_EQ(paper["questionSum"].asInt(), 0) << flag;
        EXPECT_EQ(paper["beforeQueids"].asString(), "") << flag;
    }
    const Json::Value catalogs = kit.Api(
        "getPaperCatalog", {{"paperListId", "501"}, {"memberId", member}})["paperCatalogList"];
    // catalog stays null unless 626 is found, which the isObject check catches.
    Json::Value catalog;
    for (const Json::Value& c : catalogs)
        if (c["id"].asString() == "626") catalog = c;
    ASSERT_TRUE(catalog.isObject());
    EXPECT_TRUE(catalog["result"].asBool());  // started, though there is nothing to answer
    EXPECT_EQ(catalog["count"].asInt(), 0);
    EXPECT_EQ(catalog["didCount"].asInt(), 0);
    // Nothing can be logged here, so the catalogue never counts as answered.
    EXPECT_FALSE(kit.Api("isQuestionLog", empty)["result"].asBool());
    // The log names a question id that the empty catalogue does not hold, and it is refused.
    EXPECT_FALSE(kit.Api("doQuestionLog", {{"memberId", member},
                                           {"paperId", "501"},
                                           {"paperCatalogId", "626"},
                                           {"questionId", "62601"},
                                           {"result", "A"},
                                           {"isCorrect", "0"},
                                           {"queScore", "0"}})["result"]
                     .asBool());
}

}  // namespace
}  // namespace demo::test
