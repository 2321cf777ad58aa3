/*
 * Tests ExamSession, the state of one paper being taken. Begin loads the question list, numbers
 * the questions 1.. by id text and copies the paper's ids into each one; later calls add what the
 * service and the user supply. FillSheet applies prior answers either as an answer sheet, which
 * only marks questions done, or as the result page, which judges them and opens the analysis, and
 * it returns the score total. RecordAnswer stores the user's judgement, which sets the state at
 * once only in practice. BeginWrongPractice rebuilds the session from the wrong questions,
 * FillPracticeResult judges a practice from its own answers, and BeginSingle makes one question a
 * paper of its own.
 */
#include "pages/exam/examsession.h"

#include <gtest/gtest.h>

#include <limits>

namespace ts::exam {
namespace {

// Ids in the order Questions() holds them.
std::vector<std::string> IdsOf(const ExamSession& session) {
    std::vector<std::string> ids;
    for (const auto& q : session.Questions()) ids.push_back(q.id);
    return ids;
}

std::vector<std::int32_t> StatesOf(const ExamSession& session) {
    std::vector<std::int32_t> states;
    for (const auto& q : session.Questions()) states.push_back(q.state);
    return states;
}

// A paper of three questions numbered by id text: 100 (1, written), 12 (2, single), 3 (3,
// multiple).
class ExamSessionTest : public ::testing::Test {
  protected:
    // Begin's third argument marks analysis and its optional fourth marks practice, as the later
    // tests show; this paper is a plain exam.
    void SetUp() override {
        paper.oneLevelId = "L1";
        paper.twoLevelId = "L2";
        paper.paperTypeId = "T5";
        paper.paperListId = "PL9";
        paper.catalogId = "CAT4";
        paper.catalogName = "Unit 4";
        session.Begin(paper, "12#0,3#1,100#2", false);
    }

    // The result page after one right (12), one wrong (3) and one never answered (100).
    void ShowResult() { total = session.FillSheet("12#0*5,3#1*0", true); }

    PaperFields paper;
    ExamSession session;
    std::int32_t total = 0;
};

TEST_F(ExamSessionTest, BeginNumbersByIdTextAndCopiesThePaper) {
    ASSERT_EQ(session.Count(), 3);
    EXPECT_EQ(IdsOf(session), (std::vector<std::string>{"100", "12", "3"}));
    EXPECT_FALSE(session.IsPractice());
    EXPECT_EQ(session.Paper().catalogId, "CAT4");
    // Find takes the 1-based seqNo, not the id; seq 3 holds id "3" only because of the text
    // ordering.
    const QuestionFields* q = session.Find(3);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->id, "3");
    EXPECT_EQ(q->typeCode, kMultipleChoice);
    EXPECT_EQ(q->seqNo, 3);
    EXPECT_EQ(q->questionCount, 3);
    EXPECT_EQ(q->oneLevelId, "L1");
    EXPECT_EQ(q->twoLevelId, "L2");
    EXPECT_EQ(q->paperTypeId, "T5");
    EXPECT_EQ(q->paperListId, "PL9");
    EXPECT_EQ(q->paperCatalogId, "CAT4");
    EXPECT_EQ(q->paperName, "Unit 4");
    EXPECT_EQ(q->state, kNotDone);
    EXPECT_FALSE(q->analysisView);
    // Seq numbers outside 1..Count give null.
    EXPECT_EQ(session.Find(0), nullptr);
    EXPECT_EQ(session.Find(4), nullptr);
}

TEST_F(ExamSessionTest, BeginReplacesThePaper) {
    session.Begin(paper, "7#3", true, true);
    EXPECT_EQ(IdsOf(session), (std::vector<std::string>{"7"}));
    EXPECT_TRUE(session.IsPractice());
    EXPECT_TRUE(session.Find(1)->analysisView);
    EXPECT_EQ(session.Find(1)->questionCount, 1);
    // An empty list leaves no questions at all.
    session.Begin(paper, "", false);
    EXPECT_EQ(session.Count(), 0);
    EXPECT_EQ(session.Find(1), nullptr);
}

TEST_F(ExamSessionTest, PriorAnswersMarkOnlyFoundQuestionsDone) {
    // "999" is not in the paper and "100#bad*1" does not parse, so question 100 (seq 1) stays not
    // done while 12 and 3 become done with their flags and scores.
    session.ApplyPriorAnswers("3#1*0,12#0*5,999#0*4,100#bad*1");
    EXPECT_EQ(StatesOf(session), (std::vector<std::int32_t>{kNotDone, kDone, kDone}));
    EXPECT_EQ(session.Find(2)->score, 5);
    EXPECT_EQ(session.Find(3)->correctFlag, 1);
}

TEST_F(ExamSessionTest, AnswerSheetMarksDoneWithoutJudging) {
    // The answer sheet's total is 5 + 0; flags are stored, but states only say done and no
    // analysis opens, so nothing counts as wrong yet.
    EXPECT_EQ(session.FillSheet("12#0*5,3#1*0", false), 5);
    EXPECT_EQ(StatesOf(session), (std::vector<std::int32_t>{kNotDone, kDone, kDone}));
    EXPECT_EQ(session.Find(3)->correctFlag, 1);
    EXPECT_FALSE(session.Find(1)->analysisView);
    EXPECT_FALSE(session.HasWrongQuestions());
}

TEST_F(ExamSessionTest, ResultPageJudgesFoundQuestionsAndOpensTheAnalysis) {
    ShowResult();
    EXPECT_EQ(total, 5);
    EXPECT_EQ(StatesOf(session), (std::vector<std::int32_t>{kNotDone, kRight, kWrong}));
    for (const auto& q : session.Questions()) EXPECT_TRUE(q.analysisView) << q.id;
    EXPECT_TRUE(session.HasWrongQuestions());
    // Any non-zero flag is wrong, not just 1.
    EXPECT_EQ(session.FillSheet("12#2*3", true), 3);
    EXPECT_EQ(session.Find(2)->state, kWrong);
}

TEST_F(ExamSessionTest, QuestionInfoReplacesTheQuestionButKeepsItsPlace) {
    // Question 12 is made wrong first, so the test can show that the state and flag survive
    // ApplyQuestionInfo.
    session.FillSheet("12#1*0", true);
    QuestionInfoReply reply;
    reply.id = "12";
    reply.queTypeId = kTrueFalse;
    reply.A = "正确";
    reply.B = "错误";
    reply.F = "extra";
    reply.questionTitle = "title";
    reply.questionProblem = "problem";
    reply.questionAnswer = "A";
    reply.questionScore = 4;
    reply.questionAnalysis = "because";
    reply.document = "doc.pdf";
    reply.video = "v.mp4";
    reply.image = "i.png";
    reply.isCollect = true;
    reply.beforeResult = "B";
    // ApplyQuestionInfo takes a seq number and returns the stored question, the same object Find
    // gives.
    const QuestionFields* q = session.ApplyQuestionInfo(2, reply);
    ASSERT_EQ(q, session.Find(2));
    EXPECT_EQ(q->typeCode, kTrueFalse);
    // Options A..F fill a six-entry array in that order, and letters left unset stay empty.
    EXPECT_EQ(q->options, (std::array<std::string, 6>{"正确", "错误", "", "", "", "extra"}));
    EXPECT_EQ(q->title, "title");
    EXPECT_EQ(q->problem, "problem");
    EXPECT_EQ(q->answer, "A");
    EXPECT_EQ(q->fullScore, 4);
    EXPECT_EQ(q->analysis, "because");
    EXPECT_EQ(q->document, "doc.pdf");
    EXPECT_EQ(q->video, "v.mp4");
    EXPECT_EQ(q->image, "i.png");
    EXPECT_TRUE(q->collected);
    // Outside practice, beforeResult becomes the user answer; the practice test shows it being
    // kept out there.
    EXPECT_EQ(q->userAnswer, "B");
    // The sheet's part stays.
    EXPECT_EQ(q->seqNo, 2);
    EXPECT_EQ(q->questionCount, 3);
    EXPECT_EQ(q->paperCatalogId, "CAT4");
    EXPECT_EQ(q->state, kWrong);
    EXPECT_EQ(q->correctFlag, 1);
    EXPECT_TRUE(q->analysisView);
    // Seq 4 is outside the three-question paper, so nothing is applied and null comes back.
    EXPECT_EQ(session.ApplyQuestionInfo(4, reply), nullptr);

    session.SetCollected(2, false);
    EXPECT_FALSE(session.Find(2)->collected);
}

TEST_F(ExamSessionTest, RecordingInAnExamLeavesTheStateToTheService) {
    // Outside practice the judgement fills only the answer, the flag (1 when not matched) and the
    // score; the state waits for the service's result page.
    session.RecordAnswer(3, {true, false, "ACD", 0});
    const QuestionFields* q = session.Find(3);
    EXPECT_EQ(q->userAnswer, "ACD");
    EXPECT_EQ(q->correctFlag, 1);
    EXPECT_EQ(q->state, kNotDone);
    session.RecordAnswer(3, {true, true, "AC", 6});
    EXPECT_EQ(q->correctFlag, 0);
    EXPECT_EQ(q->score, 6);
    session.RecordAnswer(9, {true, true, "A", 1});  // outside the paper: ignored
    EXPECT_EQ(session.Count(), 3);
}

TEST_F(ExamSessionTest, WrongPracticeStartsCleanFromTheWrongQuestions) {
    // 12 and 3 are wrong and 100 is right, so the practice keeps 12 and 3, renumbered 1 and 2 in
    // their former order.
    session.FillSheet("12#1*0,3#1*0,100#0*0", true);
    session.RecordAnswer(3, {true, false, "B", 0});  // the user answer to forget
    session.BeginWrongPractice();
    EXPECT_TRUE(session.IsPractice());
    ASSERT_EQ(IdsOf(session), (std::vector<std::string>{"12", "3"}));
    for (std::int32_t seq = 1; seq <= 2; ++seq) {
        const QuestionFields* q = session.Find(seq);
        EXPECT_EQ(q->seqNo, seq);
        EXPECT_EQ(q->questionCount, 2);
        EXPECT_EQ(q->state, kNotDone);
        EXPECT_EQ(q->correctFlag, 0);
        EXPECT_EQ(q->score, 0);
        EXPECT_EQ(q->userAnswer, "");
        EXPECT_FALSE(q->analysisView);
        EXPECT_EQ(q->paperCatalogId, "CAT4");
    }
}

TEST_F(ExamSessionTest, PracticeResultComesFromItsOwnAnswers) {
    // A practice of five questions, where question 5 has type 9, which JudgeAnswer does not know.
    session.Begin(paper, "1#0,2#1,3#2,4#0,5#9", false, true);
    session.RecordAnswer(1, {true, true, "B", 4});
    EXPECT_EQ(session.Find(1)->state, kRight);  // judged at once
    session.RecordAnswer(2, {true, false, "AB", 0});
    EXPECT_EQ(session.Find(2)->state, kWrong);
    session.RecordAnswer(3, {true, true, "essay", 0});
    // JudgeAnswer on an unknown type records an empty, unmatched answer, so question 5 ends wrong.
    session.RecordAnswer(5, JudgeAnswer(9, "A", "A", 3));  // unknown type: empty answer
    // Question 4 is only shown: the paper attempt's answer the service sends stays out.
    QuestionInfoReply shown;
    shown.id = "4";
    shown.beforeResult = "C";
    session.ApplyQuestionInfo(4, shown);
    EXPECT_EQ(session.Find(4)->userAnswer, "");
    // The total of 4 is question 1's earned score, since the written answer earns 0; question 2 is
    // wrong, and question 4 was never answered, so it stays not done.
    EXPECT_EQ(session.FillPracticeResult(), 4);
    EXPECT_EQ(StatesOf(session),
              (std::vector<std::int32_t>{kRight, kWrong, kRight, kNotDone, kWrong}));
    for (const auto& q : session.Questions()) EXPECT_TRUE(q.analysisView) << q.id;
    EXPECT_TRUE(session.HasWrongQuestions());

    // A second round only has the two wrong ones, and nothing recorded in the first counts.
    session.BeginWrongPractice();
    ASSERT_EQ(IdsOf(session), (std::vector<std::string>{"2", "5"}));
    // Seq 1 is now question 2; its right answer earns 2, and question 5, unanswered in this round,
    // stays not done.
    session.RecordAnswer(1, {true, true, "AC", 2});
    EXPECT_EQ(session.FillPracticeResult(), 2);
    EXPECT_EQ(StatesOf(session), (std::vector<std::int32_t>{kRight, kNotDone}));
    EXPECT_FALSE(session.HasWrongQuestions());
}

TEST_F(ExamSessionTest, SingleQuestionIsItsOwnPaper) {
    QuestionFields collected;
    collected.id = "55";
    collected.seqNo = 8;
    collected.questionCount = 20;
    collected.paperListId = "PL2";
    collected.paperCatalogId = "CAT7";
    collected.paperName = "Unit 7";
    collected.typeCode = kSingleChoice;
    // The single question becomes seq 1 of 1 with its analysis open, and the session's paper takes
    // the question's catalog and list ids.
    session.BeginSingle(collected);
    ASSERT_EQ(session.Count(), 1);
    const QuestionFields* q = session.Find(1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->id, "55");
    EXPECT_EQ(q->seqNo, 1);
    EXPECT_EQ(q->questionCount, 1);
    EXPECT_TRUE(q->analysisView);
    EXPECT_FALSE(session.IsPractice());
    EXPECT_EQ(session.Paper().catalogId, "CAT7");
    EXPECT_EQ(session.Paper().paperListId, "PL2");
}

// The hand-in button of the answer sheet follows this: only a paper (or practice) being
// answered can be handed in.
TEST_F(ExamSessionTest, OnlyAPaperOnTheQuestionPageIsBeingAnswered) {
    // Right after a Begin with questions, outside analysis, the paper is being answered.
    EXPECT_TRUE(session.IsAnswering());
    session.FillSheet("12#0*5", false);  // the answer sheet on the way
    EXPECT_TRUE(session.IsAnswering());
    ShowResult();
    EXPECT_FALSE(session.IsAnswering());
    session.BeginWrongPractice();
    EXPECT_TRUE(session.IsAnswering());
    session.FillPracticeResult();
    EXPECT_FALSE(session.IsAnswering());

    // Begin with analysis set is not answering, even with questions.
    session.Begin(paper, "12#0,3#1", true);  // analysis
    EXPECT_FALSE(session.IsAnswering());
    session.Begin(paper, "", false);  // a start without questions
    EXPECT_FALSE(session.IsAnswering());
    session.Begin(paper, "12#0", false);
    session.BeginSingle(*session.Find(1));
    EXPECT_FALSE(session.IsAnswering());
}

// Totals of hostile scores hold at the int range instead of wrapping (run under UBSan, a
// wrap is also reported as undefined).
TEST(ExamTotalsTest, TotalsHoldAtTheIntRange) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* beforeQueids;  // over questions 1, 2, 3
        std::int32_t total;
    };
    const Case cases[] = {
        {"1#0*2147483647,2#0*1", kMax},
        {"1#0*2147483647,2#0*2147483647,3#0*2147483647", kMax},
        {"1#0*1e300,2#0*1e300", kMax},  // each read as the largest int
        {"1#0*-2147483648,2#0*-1", kMin},
        {"1#0*2147483647,2#0*-2147483647,3#0*9", 9},  // no early clamp
        {"1#1*2147483647,2#1*1", kMax},               // wrong answers' scores count too
        {"1#0*3,2#0*4", 7},
    };
    PaperFields paper;
    paper.catalogId = "C";
    paper.paperListId = "L";
    // Each row goes through both the result page and the answer sheet, which must reach the same
    // total.
    for (const Case& c : cases) {
        ExamSession session;
        session.Begin(paper, "1#0,2#0,3#0", false);
        EXPECT_EQ(session.FillSheet(c.beforeQueids, true), c.total) << c.beforeQueids;
        session.Begin(paper, "1#0,2#0,3#0", false);
        EXPECT_EQ(session.FillSheet(c.beforeQueids, false), c.total) << c.beforeQueids;
    }

    // The practice total of earned full scores.
    const std::vector<std::pair<std::vector<std::int32_t>, std::int32_t>> practices = {
        {{kMax, kMax}, kMax},
        {{kMax, 1, kMax}, kMax},
        {{kMin, -1}, kMin},
        {{kMax, kMin, 5}, 4},
    };
    // Each practice has one question per score, all right and recorded with that score, so its
    // total is their sum held at the int range: max + min + 5 gives 4.
    for (const auto& [scores, total] : practices) {
        ExamSession session;
        std::string ids;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            // Builds "1#0,2#0,..." with a comma before every item but the first.
            ids += (i ? "," : "") + std::to_string(i + 1) + "#0";
        }
        session.Begin(paper, ids, false, true);
        for (std::size_t i = 0; i < scores.size(); ++i) {
            session.RecordAnswer(static_cast<std::int32_t>(i + 1), {true, true, "A", scores[i]});
        }
        EXPECT_EQ(session.FillPracticeResult(), total) << scores.size();
    }
}

}  // namespace
}  // namespace ts::exam
