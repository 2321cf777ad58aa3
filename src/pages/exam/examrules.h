// The rules of a paper apart from widgets: reading the service's question lists, lettering
// and choosing options, judging answers, the values an answer is logged with, and the clock.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pages/exam/examfields.h"

namespace ts::exam {

// One entry "id#type" of a question list, in ascending byte order of the id texts. Entries
// without exactly one "#" are skipped; a type that is not an integer reads as -1 (a type the
// pages do not know). A repeated id keeps its first entry.
struct QuestionListEntry {
    std::string id;
    std::int32_t type = 0;
};
std::vector<QuestionListEntry> ParseQuestionList(std::string_view idString);

// Entries "id#flag*score" of the previous answers, by id. flag: the isCorrect sent then (0
// matched); score: the decimal truncated to an integer. Entries without exactly one "#",
// without "*", or with a flag or score that is not a number are absent.
struct PriorAnswer {
    std::int32_t flag = 0;
    std::int32_t score = 0;
};
std::map<std::string, PriorAnswer> ParsePriorAnswers(std::string_view beforeQueids);

// The non-empty options among A … F, lettered "A", "B" … without gaps.
struct LetteredOption {
    std::string letter;
    std::string text;
};
std::vector<LetteredOption> LetterOptions(const std::array<std::string, 6>& options);

// Whether an option shows as chosen for a user answer: single choice and true/false when the
// letter equals it, multiple choice when the letter occurs in it.
bool IsOptionChosen(std::int32_t type, const std::string& letter, const std::string& userAnswer);

// The answer of the chosen letters, in the order of the options ("A" and "C" give "AC"): the
// one letter for single choice and true/false (the first, if several), all for multiple choice.
std::string AnswerFromLetters(std::int32_t type, const std::vector<std::string>& chosenInOrder);

// How an answer counts. Objective answers match when equal to the correct answer (exact,
// case-sensitive) and then earn the full score; a written answer always matches with 0; an
// unknown type is recorded with an empty answer, not matched, 0. An empty objective or written
// answer records nothing.
struct Judgement {
    bool record = false;
    bool matched = false;
    std::string answer;  // what is recorded
    std::int32_t score = 0;
};
Judgement JudgeAnswer(std::int32_t type, const std::string& answer, const std::string& correct,
                      std::int32_t fullScore);

// The values of doQuestionLog for a judged answer of a question.
struct AnswerLogValues {
    std::string paperId;  // the paper list id
    std::string paperCatalogId;
    std::string questionId;
    std::string result;
    std::string isCorrect;  // "0" matched, "1" not
    std::string queScore;   // "%d"
    std::string queTypeId;  // "%d"
};
AnswerLogValues LogValuesOf(const QuestionFields& question, const Judgement& judgement);

// "%02d:%02d:%02d" of whole seconds (negative: 0); "--:--:--" stands for no time limit.
std::string ClockText(std::int32_t seconds);
inline constexpr const char* kNoClockText = "--:--:--";

// "{c #F12C1D}%d{/c}/%d": the position of a question.
std::string SequenceText(std::int32_t seqNo, std::int32_t count);

// Progress of a paper row: didCount × 100 / count, 0 for a paper without questions, at most 100.
std::int32_t PaperProgress(std::int32_t didCount, std::int32_t count);

// The letter a key chooses on a question page: A–F or 1–6 for the options of a choice
// question (within `optionCount`), T or F (1/2) for true/false; "" for any other key.
std::string LetterForKey(std::int32_t type, char key, std::size_t optionCount);

}  // namespace ts::exam
