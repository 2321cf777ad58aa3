/*
 * Tests the pure functions behind the exam pages. They parse the service's question list
 * ("id#type" items split by commas) and its prior answers ("id#flag*score"), letter and choose
 * options, and judge an answer by question type. Others build the values for the answer log, the
 * clock, sequence and progress texts, and the letter a key press picks. Each one takes strings and
 * numbers and returns values, so the tests feed edge cases straight in.
 */
#include "pages/exam/examrules.h"

#include <gtest/gtest.h>

#include <limits>

namespace ts::exam {
namespace {

std::vector<std::string> IdsOf(const std::vector<QuestionListEntry>& entries) {
    std::vector<std::string> ids;
    for (const auto& e : entries) ids.push_back(e.id);
    return ids;
}

TEST(QuestionListTest, NumbersByIdTextNotByReplyOrder) {
    // The list is ordered by comparing ids as text, so "100" < "12" < "3", and each entry keeps
    // the type from its own item.
    const auto entries = ParseQuestionList("12#0,3#1,100#2");
    ASSERT_EQ(IdsOf(entries), (std::vector<std::string>{"100", "12", "3"}));
    EXPECT_EQ(entries[0].type, 2);
    EXPECT_EQ(entries[1].type, 0);
    EXPECT_EQ(entries[2].type, 1);
}

TEST(QuestionListTest, MalformedEntriesAreSkippedOrUnknown) {
    // No "#", two "#", empty pieces: skipped. A type that is no integer: -1. Repeats: first.
    const auto entries = ParseQuestionList("5,6#1#2,,7#x,8#1a,9#3,9#0,");
    ASSERT_EQ(IdsOf(entries), (std::vector<std::string>{"7", "8", "9"}));
    EXPECT_EQ(entries[0].type, -1);
    EXPECT_EQ(entries[1].type, -1);
    EXPECT_EQ(entries[2].type, 3);
    EXPECT_TRUE(ParseQuestionList("").empty());
}

TEST(PriorAnswersTest, ReadsFlagAndTruncatedScore) {
    // Scores are read as decimals and cut toward zero: 2.5 gives 2, -2.9 gives -2, and 1e20,
    // beyond int32, gives the int32 maximum.
    const auto prior = ParsePriorAnswers("12#1*2.5,3#0*7,4#2*-2.9,5#0*1e20");
    ASSERT_EQ(prior.size(), 4u);
    EXPECT_EQ(prior.at("12").flag, 1);
    EXPECT_EQ(prior.at("12").score, 2);
    EXPECT_EQ(prior.at("3").flag, 0);
    EXPECT_EQ(prior.at("3").score, 7);
    EXPECT_EQ(prior.at("4").flag, 2);
    EXPECT_EQ(prior.at("4").score, -2);  // toward zero
    EXPECT_EQ(prior.at("5").score, std::numeric_limits<std::int32_t>::max());
}

TEST(PriorAnswersTest, MalformedEntriesAreAbsent) {
    // The flag must be a plain integer and the score a finite number with nothing after it; a
    // missing piece, an extra '*' or '#', nan or inf each drop the entry.
    for (const char* entry : {"1", "1#1", "1#1*2*3", "1#x*2", "1#1.5*2", "1#*2", "1#1*", "1#1*abc",
                              "1#1*2x", "1#1*nan", "1#1*inf", "1#2#1*2"}) {
        EXPECT_TRUE(ParsePriorAnswers(entry).empty()) << entry;
    }
    // A bad entry does not spoil its neighbours.
    const auto prior = ParsePriorAnswers("1#x*2,2#0*4");
    ASSERT_EQ(prior.size(), 1u);
    EXPECT_EQ(prior.at("2").score, 4);
}

TEST(OptionsTest, EmptyOptionsLeaveNoGapInTheLetters) {
    // Empty options are skipped before lettering, so "cat", the third option, becomes A.
    const auto lettered = LetterOptions({"", "", "cat", "dog", "", "fox"});
    ASSERT_EQ(lettered.size(), 3u);
    EXPECT_EQ(lettered[0].letter, "A");
    EXPECT_EQ(lettered[0].text, "cat");
    EXPECT_EQ(lettered[1].letter, "B");
    EXPECT_EQ(lettered[1].text, "dog");
    EXPECT_EQ(lettered[2].letter, "C");
    EXPECT_EQ(lettered[2].text, "fox");
    EXPECT_TRUE(LetterOptions({}).empty());
}

TEST(OptionsTest, ChosenDependsOnTheType) {
    const struct {
        std::int32_t type;
        const char* letter;
        const char* userAnswer;
        bool chosen;
    } cases[] = {
        {kSingleChoice, "A", "A", true},    {kSingleChoice, "A", "AC", false},
        {kTrueFalse, "B", "B", true},       {kTrueFalse, "A", "B", false},
        {kMultipleChoice, "C", "AC", true}, {kMultipleChoice, "B", "AC", false},
        {kMultipleChoice, "", "AC", false}, {kWrittenAnswer, "A", "A", false},
    };
    // Single choice and true/false need the whole user answer to equal the letter; multiple choice
    // looks for the letter inside it, an empty letter never counts, and a written answer has no
    // chosen option.
    for (const auto& c : cases) {
        EXPECT_EQ(IsOptionChosen(c.type, c.letter, c.userAnswer), c.chosen)
            << c.type << " " << c.letter << " in " << c.userAnswer;
    }
}

TEST(OptionsTest, AnswerFromLettersKeepsListOrder) {
    // Multiple choice joins every letter in list order, single choice and true/false keep only the
    // first, and a written answer gives nothing.
    EXPECT_EQ(AnswerFromLetters(kMultipleChoice, {"A", "C", "D"}), "ACD");
    EXPECT_EQ(AnswerFromLetters(kSingleChoice, {"B", "C"}), "B");
    EXPECT_EQ(AnswerFromLetters(kTrueFalse, {"A"}), "A");
    EXPECT_EQ(AnswerFromLetters(kMultipleChoice, {}), "");
    EXPECT_EQ(AnswerFromLetters(kWrittenAnswer, {"A"}), "");
}

TEST(JudgeAnswerTest, ScoresEachType) {
    const struct {
        std::int32_t type;
        const char* answer;
        const char* correct;
        Judgement expected;
    } cases[] = {
        {kSingleChoice, "B", "B", {true, true, "B", 5}},
        {kSingleChoice, "b", "B", {true, false, "b", 0}},  // case-sensitive
        {kTrueFalse, "A", "B", {true, false, "A", 0}},
        {kMultipleChoice, "AC", "AC", {true, true, "AC", 5}},
        {kMultipleChoice, "ACD", "AC", {true, false, "ACD", 0}},  // a superset is wrong
        {kMultipleChoice, "A", "AC", {true, false, "A", 0}},
        {kSingleChoice, "", "B", {false, false, "", 0}},  // nothing chosen
        {kWrittenAnswer, "my essay", "model", {true, true, "my essay", 0}},
        {kWrittenAnswer, "", "model", {false, false, "", 0}},
        {7, "A", "A", {true, false, "", 0}},  // unknown type: logged, never right
        {-1, "", "", {true, false, "", 0}},
    };
    // The Judgement fields are record, matched, answer and score: the full score of 5 is given
    // only on a match, an empty answer is not recorded, a written answer counts as matched but
    // earns 0, and an unknown type is recorded with an empty answer.
    for (const auto& c : cases) {
        const Judgement j = JudgeAnswer(c.type, c.answer, c.correct, 5);
        EXPECT_EQ(j.record, c.expected.record) << c.type << " " << c.answer;
        EXPECT_EQ(j.matched, c.expected.matched) << c.type << " " << c.answer;
        EXPECT_EQ(j.answer, c.expected.answer) << c.type << " " << c.answer;
        EXPECT_EQ(j.score, c.expected.score) << c.type << " " << c.answer;
    }
}

TEST(LogValuesTest, CarryTheQuestionAndTheJudgement) {
    QuestionFields q;
    q.paperListId = "PL9";
    q.paperCatalogId = "CAT4";
    q.id = "Q77";
    q.typeCode = kMultipleChoice;
    // isCorrect is "0" for a match and "1" otherwise, the reverse of the bool; queTypeId is the
    // type code as text, "1" for multiple choice here.
    const AnswerLogValues right = LogValuesOf(q, {true, true, "AC", 12});
    EXPECT_EQ(right.paperId, "PL9");
    EXPECT_EQ(right.paperCatalogId, "CAT4");
    EXPECT_EQ(right.questionId, "Q77");
    EXPECT_EQ(right.result, "AC");
    EXPECT_EQ(right.isCorrect, "0");
    EXPECT_EQ(right.queScore, "12");
    EXPECT_EQ(right.queTypeId, "1");
    const AnswerLogValues wrong = LogValuesOf(q, {true, false, "A", 0});
    EXPECT_EQ(wrong.isCorrect, "1");
    EXPECT_EQ(wrong.queScore, "0");
}

TEST(TextsTest, ClockSequenceAndProgress) {
    // Hours neither wrap at 24 nor stop at two digits, and negative seconds show as zero.
    EXPECT_EQ(ClockText(0), "00:00:00");
    EXPECT_EQ(ClockText(59), "00:00:59");
    EXPECT_EQ(ClockText(3 * 3600 + 25 * 60 + 7), "03:25:07");
    EXPECT_EQ(ClockText(100 * 3600), "100:00:00");
    EXPECT_EQ(ClockText(-5), "00:00:00");
    EXPECT_EQ(SequenceText(3, 10), "{c #F12C1D}3{/c}/10");
    // Progress is done * 100 / total rounded down (2 of 3 gives 66), kept within 0..100, and 0 for
    // a zero total.
    EXPECT_EQ(PaperProgress(3, 10), 30);
    EXPECT_EQ(PaperProgress(2, 3), 66);
    EXPECT_EQ(PaperProgress(5, 0), 0);
    EXPECT_EQ(PaperProgress(12, 10), 100);
    EXPECT_EQ(PaperProgress(-1, 10), 0);
    EXPECT_EQ(PaperProgress(std::numeric_limits<std::int32_t>::max(), 1), 100);  // no overflow
}

TEST(LetterForKeyTest, KeysWithinTheQuestionsOptions) {
    const struct {
        std::int32_t type;
        char key;
        std::size_t optionCount;
        const char* letter;
    } cases[] = {
        {kSingleChoice, 'A', 4, "A"},
        {kSingleChoice, 'd', 4, "D"},
        {kSingleChoice, '3', 4, "C"},
        {kSingleChoice, 'E', 4, ""},  // beyond the options
        {kSingleChoice, '5', 4, ""},
        {kMultipleChoice, 'F', 6, "F"},
        {kMultipleChoice, '6', 6, "F"},
        {kMultipleChoice, 'G', 6, ""},
        {kMultipleChoice, '0', 6, ""},
        {kTrueFalse, 'T', 2, "A"},
        {kTrueFalse, 't', 2, "A"},
        {kTrueFalse, '1', 2, "A"},
        {kTrueFalse, 'f', 2, "B"},
        {kTrueFalse, '2', 2, "B"},
        {kTrueFalse, 'F', 1, ""},
        {kTrueFalse, 'T', 0, ""},
        {kTrueFalse, 'C', 2, ""},
        {kWrittenAnswer, 'A', 4, ""},
        {9, 'A', 4, ""},
    };
    // A key may be the letter in either case or its 1-based digit, and true/false also takes T/t
    // for A and F/f for B; a key beyond optionCount, a written answer or an unknown type gives "".
    for (const auto& c : cases) {
        EXPECT_EQ(LetterForKey(c.type, c.key, c.optionCount), c.letter)
            << c.type << " '" << c.key << "' of " << c.optionCount;
    }
}

}  // namespace
}  // namespace ts::exam
