// ExamSession: the paper being answered — its questions numbered by id text, each with its
// answer state. It decides; the exam pages show it and make the service calls.
#pragma once

#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "httpmgr/examrecords.h"
#include "pages/exam/examfields.h"
#include "pages/exam/examrules.h"

namespace ts::exam {

class ExamSession {
  public:
    // A new paper from a question list: one record per entry, numbered 1 … n by id text, with
    // the paper's ids and name, the count and the view. Replaces whatever was there before.
    // A practice session logs nothing with the service.
    void Begin(const PaperFields& paper, std::string_view idString, bool analysisView,
               bool practice = false);
    // A paper of one question (a collected one): sequence 1 of 1, analysis view.
    // By value: the question may be one of this session's own, which starting anew clears.
    void BeginSingle(QuestionFields question);
    // A practice paper of the questions answered wrong on the result page, renumbered 1 … n
    // in their order, on the question page with no answer.
    void BeginWrongPractice();
    // Marks every question found in the previous answers done, with their flag and score.
    void ApplyPriorAnswers(std::string_view beforeQueids);

    const PaperFields& Paper() const { return m_paper; }
    std::int32_t Count() const { return static_cast<std::int32_t>(m_questions.size()); }
    bool IsPractice() const { return m_practice; }
    // Whether the questions are being answered: a paper or practice begun on the question
    // page, until its result. Not an analysis, nor a single collected question.
    bool IsAnswering() const { return m_answering; }
    // Record n, or nullptr outside 1 … Count().
    const QuestionFields* Find(std::int32_t seqNo) const;
    // Every record in sequence order.
    std::vector<QuestionFields> Questions() const;

    // Replaces record n's question fields with a getQuestionInfo reply; the user answer
    // becomes its beforeResult. Returns the record (nullptr outside the paper).
    const QuestionFields* ApplyQuestionInfo(std::int32_t seqNo, const QuestionInfoReply& reply);
    // Stores a recorded answer in record n: user answer, flag 0 matched / 1 not, score; in a
    // practice session also the state right or wrong.
    void RecordAnswer(std::int32_t seqNo, const Judgement& judgement);
    void SetCollected(std::int32_t seqNo, bool collected);

    // The answer sheet (forResult false: found questions become done) or the result page
    // (found questions become right (flag 0) or wrong, every record goes to the analysis
    // view): flags and scores from the previous answers. Returns the total of the found
    // questions' scores, held at the int range (scores come from the service).
    std::int32_t FillSheet(std::string_view beforeQueids, bool forResult);
    // A question answered here whose answer the service has not taken yet (owed) shows as
    // done on the sheet: the service's list of earlier answers does not hold it.
    void MarkAnswered(const std::string& questionId);
    // The result of a practice session, from its own answers: right/wrong/not done, the
    // total of the earned scores (held at the int range); every record goes to the analysis
    // view.
    std::int32_t FillPracticeResult();
    // Whether some question is wrong on the result page (a practice of them can start).
    bool HasWrongQuestions() const;

  private:
    PaperFields m_paper;
    std::map<std::int32_t, QuestionFields> m_questions;
    bool m_practice = false;
    bool m_answering = false;
    // Practice sequences RecordAnswer stored: an unknown type records an empty answer, so
    // the user answer alone cannot tell what was answered.
    std::set<std::int32_t> m_practiceRecorded;
};

}  // namespace ts::exam
