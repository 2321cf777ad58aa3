/*
 * Implements the widget-free rules of a paper. Splitting and strict number reading feed the
 * parsers of the service's question and prior-answer lists, while the option, judging, clock and
 * key helpers work on plain question fields. JudgeAnswer's result goes into LogValuesOf, which
 * turns it into the text values of one answer log. No function keeps state, so they can be called
 * in any order.
 */
#include "pages/exam/examrules.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ts::exam {
namespace {

// Keeps empty parts: "a,,b" gives "a", "", "b", and "a," ends with an empty part; only an empty
// text gives no parts at all.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        // On the last part `at` is npos, which as a length takes the rest of the text.
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Splits "left#right" when the text holds exactly one separator.
bool SplitOnce(std::string_view text, char separator, std::string_view& left,
               std::string_view& right) {
    // "1#0" splits into "1" and "0"; "1#0#2" and "10" return false and leave left and right
    // untouched.
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos || text.find(separator, at + 1) != std::string_view::npos)
        return false;
    left = text.substr(0, at);
    right = text.substr(at + 1);
    return true;
}

// The whole text as an integer; trailing characters make it no integer.
bool ReadInt(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, so " 7" and "+7" fail, and "12a" fails
    // because ptr stops before the end.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The whole text as a decimal, truncated toward zero. Scores past the int range are
// clamped rather than cast (the cast would be undefined); inf and nan are no numbers.
bool ReadTruncatedScore(std::string_view text, std::int32_t& value) {
    double number = 0;
    const char* end = text.data() + text.size();
    // "2.9" reads as 2 and "-2.9" as -2 after truncation below.
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(number)) return false;
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    // Truncating first keeps a value like 2147483647.5 in the clamping branch; 3e9 becomes the
    // int32 maximum.
    number = std::trunc(number);
    value = number >= kMax   ? std::numeric_limits<std::int32_t>::max()
            : number <= kMin ? std::numeric_limits<std::int32_t>::min()
                             : static_cast<std::int32_t>(number);
    return true;
}

// Both types answer with exactly one letter, which drives choosing and answer building below.
bool IsSingleLetterType(std::int32_t type) {
    return type == kSingleChoice || type == kTrueFalse;
}

}  // namespace

// "b#1,a#0,a#2,x,c#z" gives a(0), b(1), c(-1): "x" has no "#" and is skipped, and the second "a"
// is ignored.
std::vector<QuestionListEntry> ParseQuestionList(std::string_view idString) {
    // The map orders by id text: that order, not the reply's, numbers the questions.
    std::map<std::string, std::int32_t, std::less<>> byId;
    for (const std::string_view entry : Split(idString, ',')) {
        std::string_view id, type;
        if (!SplitOnce(entry, '#', id, type)) continue;
        std::int32_t code = 0;
        if (!ReadInt(type, code)) code = -1;
        byId.emplace(std::string(id), code);
    }
    std::vector<QuestionListEntry> entries;
    entries.reserve(byId.size());
    // Map order is byte order of the ids, so "10" comes before "9".
    for (const auto& [id, type] : byId) entries.push_back({id, type});
    return entries;
}

std::map<std::string, PriorAnswer> ParsePriorAnswers(std::string_view beforeQueids) {
    std::map<std::string, PriorAnswer> answers;
    for (const std::string_view entry : Split(beforeQueids, ',')) {
        std::string_view id, rest, flag, score;
        // "q1#0*2.5" gives flag 0 and score 2; "q1#0" has no "*" and is skipped.
        if (!SplitOnce(entry, '#', id, rest) || !SplitOnce(rest, '*', flag, score)) continue;
        PriorAnswer answer;
        // An entry with an unreadable flag or score is dropped whole rather than kept with zeros.
        if (!ReadInt(flag, answer.flag) || !ReadTruncatedScore(score, answer.score)) continue;
        answers.emplace(std::string(id), answer);  // like the question list: the first wins
    }
    return answers;
}

std::vector<LetteredOption> LetterOptions(const std::array<std::string, 6>& options) {
    std::vector<LetteredOption> lettered;
    for (const std::string& text : options) {
        if (text.empty()) continue;
        // The letter counts kept options, not slots: {"x", "", "y"} gives A "x" and B "y".
        lettered.push_back({std::string(1, static_cast<char>('A' + lettered.size())), text});
    }
    return lettered;
}

bool IsOptionChosen(std::int32_t type, const std::string& letter, const std::string& userAnswer) {
    // An empty letter would be found in any multiple-choice answer, so it is refused first.
    if (letter.empty()) return false;
    if (IsSingleLetterType(type)) return letter == userAnswer;
    // Containment test: letter "C" shows as chosen for the answer "AC".
    if (type == kMultipleChoice) return userAnswer.find(letter) != std::string::npos;
    return false;
}

std::string AnswerFromLetters(std::int32_t type, const std::vector<std::string>& chosenInOrder) {
    if (chosenInOrder.empty()) return {};
    // For single-letter types only the first chosen letter counts; written and unknown types give
    // "".
    if (IsSingleLetterType(type)) return chosenInOrder.front();
    if (type != kMultipleChoice) return {};
    std::string answer;
    for (const std::string& letter : chosenInOrder) answer += letter;
    return answer;
}

Judgement JudgeAnswer(std::int32_t type, const std::string& answer, const std::string& correct,
                      std::int32_t fullScore) {
    Judgement judgement;
    switch (type) {
        case kSingleChoice:
        case kMultipleChoice:
        case kTrueFalse:
            if (answer.empty()) return judgement;
            judgement.record = true;
            judgement.answer = answer;
            // Exact comparison: "CA" does not match a correct "AC", so it earns 0 even with
            // fullScore 5.
            judgement.matched = answer == correct;
            judgement.score = judgement.matched ? fullScore : 0;
            return judgement;
        case kWrittenAnswer:
            // Nobody marks written answers: they count as matched and earn nothing.
            if (answer.empty()) return judgement;
            judgement.record = true;
            judgement.answer = answer;
            judgement.matched = true;
            return judgement;
        default:
            // Still logged so the service sees the question was reached.
            judgement.record = true;
            return judgement;
    }
}

AnswerLogValues LogValuesOf(const QuestionFields& question, const Judgement& judgement) {
    AnswerLogValues values;
    values.paperId = question.paperListId;
    values.paperCatalogId = question.paperCatalogId;
    values.questionId = question.id;
    values.result = judgement.answer;
    // The flag is inverted against matched: "0" means the answer matched.
    values.isCorrect = judgement.matched ? "0" : "1";
    char number[16];
    // Sixteen bytes hold any int with its sign.
    std::snprintf(number, sizeof number, "%d", static_cast<int>(judgement.score));
    values.queScore = number;
    std::snprintf(number, sizeof number, "%d", static_cast<int>(question.typeCode));
    values.queTypeId = number;
    return values;
}

std::string ClockText(std::int32_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    // 3725 seconds gives "01:02:05"; hours do not wrap, so 360000 gives "100:00:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

std::string SequenceText(std::int32_t seqNo, std::int32_t count) {
    char text[64];
    // SequenceText(3, 20) gives "{c #F12C1D}3{/c}/20", with the markup colouring only the current
    // number.
    std::snprintf(text, sizeof text, "{c #F12C1D}%d{/c}/%d", static_cast<int>(seqNo),
                  static_cast<int>(count));
    return text;
}

std::int32_t PaperProgress(std::int32_t didCount, std::int32_t count) {
    if (count <= 0) return 0;
    // The 64-bit product keeps didCount × 100 from overflowing; 7 of 20 gives 35, and a didCount
    // above count is held at 100.
    const std::int64_t percent = static_cast<std::int64_t>(didCount) * 100 / count;
    return static_cast<std::int32_t>(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

std::string LetterForKey(std::int32_t type, char key, std::size_t optionCount) {
    std::size_t index = 0;
    // For choice questions 'c', 'C' and '3' all map to index 2, which is "C".
    if (type == kSingleChoice || type == kMultipleChoice) {
        if (key >= 'A' && key <= 'F') {
            index = static_cast<std::size_t>(key - 'A');
        } else if (key >= 'a' && key <= 'f') {
            index = static_cast<std::size_t>(key - 'a');
        } else if (key >= '1' && key <= '6') {
            index = static_cast<std::size_t>(key - '1');
        } else {
            return {};
        }
    } else if (type == kTrueFalse) {
        // The true/false options are lettered A (正确) then B (错误).
        if (key == 'T' || key == 't' || key == '1') {
            index = 0;
        } else if (key == 'F' || key == 'f' || key == '2') {
            index = 1;
        } else {
            return {};
        }
    } else {
        return {};
    }
    // A key past the shown options chooses nothing: 'E' on a four-option question gives "".
    if (index >= optionCount) return {};
    return std::string(1, static_cast<char>('A' + index));
}

}  // namespace ts::exam
