// ExamEngine: the paper being answered, on the exam pages of the main window — starting,
// restarting and continuing a paper, one question at a time in the page of its type, every
// answer logged with the service on the way, the answer sheet, the result, the analysis and
// wrong-question views, the countdown (window timer 13), collecting a question, keyboard
// answering, and practising the wrong questions again. The session logic is ExamSession's;
// this class makes the service calls and shows the pages.
#pragma once

#include <memory>
#include <string>

#include "pages/exam/countdown.h"
#include "pages/exam/examsession.h"
#include "pages/exam/owedanswerlogs.h"
#include "pages/sectionoperation.h"

namespace ts {

class CControlUI;
class CPaintManagerUI;
class SectionHost;

class ExamEngine {
  public:
    static constexpr unsigned kCountdownTimerId = 13;

    explicit ExamEngine(SectionHost& host);
    ~ExamEngine();

    // Sends every answer log the signed-in member still owes the service (kept in the local
    // database until the service answers); returns how many are still owed.
    std::size_t SendOwedAnswerLogs();
    // The member signed out: the countdown of the paper on screen stops.
    void OnSignedOut();
    // Whether the service can be reached now; the answer sheet says hand-in waits for it.
    static bool IsServiceReachable();
    void ShowHandInWaiting(bool waiting);
    // The service answers again: the owed answers go, hand-in is offered again, and the answer
    // sheet on screen is filled again from the service.
    void OnServiceBack();

    // Starting a paper (anyArg1: the paper record).
    void StartPaper(SectionOperation& op);     // from question 1, a new attempt
    void RestartPaper(SectionOperation& op);   // the same, the service forgets the old answers
    void ContinuePaper(SectionOperation& op);  // the answer sheet of the earlier attempt
    void ShowAnalysis(SectionOperation& op);   // every question with its analysis
    void ShowWrongQuestions(SectionOperation& op);
    // One collected question (anyArg1: its record) with its analysis.
    void ShowCollectedAnalysis(SectionOperation& op);

    void ShowAnswerSheet(SectionOperation& op);  // also the analysis' answer sheet
    void ShowResult(SectionOperation& op);
    // A question of the answer sheet or the result (anyArg1: its record).
    void ShowSheetQuestion(SectionOperation& op);

    // The answer of the shown question (anyArg1) is recorded, then the move happens.
    void NextQuestion(SectionOperation& op);
    void PreviousQuestion(SectionOperation& op);
    void SubmitAnswer(SectionOperation& op);  // bArg1: the countdown stops
    void CollectQuestion(SectionOperation& op);
    void NextAnalysis(SectionOperation& op);
    void PreviousAnalysis(SectionOperation& op);

    // A tick of timer 13.
    void OnCountdownTick();
    // A click on an option row of the question page.
    void ClickOptionRow(CControlUI* rowControl);
    // A key on the exam pages; true when it answered or moved.
    bool OnKey(unsigned key);
    // Whether the user wants to hand the paper in now (the warning box, naming the questions
    // left unanswered).
    bool ConfirmSubmit();
    // A practice paper of the questions answered wrong, from the result page.
    void PracticeWrongQuestions();

  private:
    enum class Start { New, Restart, Continue, Analysis, Wrong };
    void BeginPaper(const SectionOperation& op, Start kind);
    void SelectExamPage(int item);
    // Shows question n on the question page or the analysis page; false when it cannot.
    bool ShowQuestion(std::int32_t seqNo, bool isContinue, bool analysisPage);
    void FillQuestionPage(const exam::QuestionFields& question);
    void FillAnalysisPage(const exam::QuestionFields& question);
    void FillHtml(const std::string& name, const std::string& content, const std::string& number,
                  unsigned kinds);
    void TagPage(const char* const* names, std::size_t count, const exam::QuestionFields& question);
    void ShowCollectButton(bool collected);

    // Records the answer the question page shows for `question`; false when nothing was
    // recorded.
    bool RecordShownAnswer(const exam::QuestionFields& question);
    std::string ShownAnswer(const exam::QuestionFields& question);
    // Sends the answer log of a recorded answer; a log without a usable reply is owed and sent
    // again at the next contact.
    void SendLog(const exam::AnswerLogValues& values);
    // One doQuestionLog request; `msg` (when given) gets the reply's msg.
    exam::LogOutcome PostLog(const exam::AnswerLogValues& values, std::string* msg);
    // How many answer logs of the open paper are still owed.
    std::size_t OwedOfPaper();
    void MoveAfterAnswer(const SectionOperation& op, int step);
    void MoveInAnalysis(const SectionOperation& op, int step);

    // Whether a paper with its ids is open (else the sheet and result ask the service nothing).
    bool HasPaper() const;
    void FillSheet(bool forResult, std::int32_t total);
    void StartCountdown(std::int32_t minutes);
    void StopCountdown();
    void ShowClock();
    void ShowUsedTime();

    SectionHost& m_host;
    std::unique_ptr<exam::OwedLogStore> m_owedStore;
    exam::OwedAnswerLogs m_owedLogs;
    exam::ExamSession m_session;
    exam::Countdown m_countdown;
    std::int32_t m_shownSeqNo = 0;  // the question on the question page
};

}  // namespace ts
