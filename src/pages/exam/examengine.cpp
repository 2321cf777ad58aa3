/*
 * Runs the exam pages: starting a paper, showing questions and their analyses, judging and sending
 * answers, the answer sheet and result, collecting questions, keyboard moves and the countdown.
 * Paper starts go through BeginPaper, which resets m_session, stops the old clock, fetches the
 * paper's questions and opens the first page. After that, ShowQuestion fetches one question at a
 * time by its id, and FillQuestionPage or FillAnalysisPage draws it. Answers are judged locally
 * and posted through m_owedLogs, which can hold undelivered ones in the per-user database and send
 * them before later fetches. m_shownSeqNo ties key presses, option clicks and the hand-in check to
 * the question last drawn for answering.
 */
#include "pages/exam/examengine.h"

#include <iterator>

#include "commonuimgr/htmlui.h"
#include "core/globalmgr.h"
#include "httpmgr/connectionmark.h"
#include "httpmgr/connectionstate.h"
#include "httpmgr/homepagedatamgr.h"
#include "httpmgr/requestfailurecount.h"
#include "pages/announcement.h"
#include "pages/exam/dbowedlogstore.h"
#include "pages/exam/examiteminfo.h"
#include "pages/exam/examsection.h"
#include "pages/exam/optionlistui.h"
#include "pages/exam/questionlistui.h"
#include "pages/pagecontrols.h"
#include "pages/sectionhost.h"
#include "toolkit/buttonui.h"
#include "toolkit/editui.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/tablayoutui.h"

namespace ts {

namespace {

using exam::QuestionFields;

// Item indexes of "tabExamPage", passed to SelectExamPage. OnKey compares the current selection
// with the question and analysis items.
constexpr int kSheetItem = 2;
constexpr int kQuestionItem = 3;
constexpr int kAnalysisItem = 4;
constexpr int kResultItem = 5;

// Told to screen-reader users, who do not see the clock run down.
constexpr const char* kLastMinuteText = "考试时间还剩1分钟，请抓紧作答";
// Announced to screen-reader users and also shown in a warning box when the countdown reaches
// zero.
constexpr const char* kTimeUpText = "考试时间已到，请提交试卷";

// Layout files given, in this order, to every CHtmlUI that FillHtml fills.
constexpr const char* kHtmlLayouts[] = {
    ".\\exam\\htmltextforexam.xml", ".\\exam\\htmlimageforexam.xml",
    ".\\exam\\htmlvideoforexam.xml", ".\\exam\\htmlotherforexam.xml"};
// Titles, problems and the right answer show text and images. Only the analysis gets kAllBlocks,
// and a written user answer gets text blocks alone.
constexpr unsigned kTextAndImages = kHtmlTextBlocks | kHtmlImageBlocks;
constexpr unsigned kAllBlocks =
    kHtmlTextBlocks | kHtmlImageBlocks | kHtmlVideoBlocks | kHtmlOtherBlocks;

// Controls of the question page that carry the shown question.
constexpr const char* kQuestionPageControls[] = {
    "lblPaperNameForQuestionInExamPage",
    "lblQuestionSeqNoInExam",
    "btnCollectQuestionInExamPage",
    "btnPrevQuestionInExamPage",
    "btnNextQuestionInExamPage",
    "btnSubmitQuestionInExamPage",
    "btnSubjectListInExamPage",
    "btnSubmitPaperInSubjectListPage",
    "htmlRadioQuestionTitleInExamPage",
    "htmlCheckQuestionTitleInExamPage",
    "htmlJudgeQuestionTitleInExamPage",
    "htmlAnswerQuestionTitleInExamPage",
    "htmlAnswerQuestionProblemInExamPage",
    "edtAnswerQuestion",
};
// The analysis-page counterpart of the list above, tagged by FillAnalysisPage with the question it
// shows.
constexpr const char* kAnalysisPageControls[] = {
    "lblPaperNameForQuestionForAnalysisInExamPage", "lblQuestionSeqNoForAnalysisInExam",
    "btnPrevQuestionForAnalysisInExamPage",         "btnNextQuestionForAnalysisInExamPage",
    "btnSubjectListForAnalysisInExamPage",
};

// The option list of a type on the question page and on the analysis page.
const char* OptionListName(std::int32_t type, bool analysis) {
    // Written answers and any other type get an empty name, since they have no option list.
    switch (type) {
        case exam::kSingleChoice:
            return analysis ? "cdcRadioQuestionOptionsForAnalysis" : "cdcRadioQuestion";
        case exam::kMultipleChoice:
            return analysis ? "cdcCheckQuestionOptionsForAnalysis" : "cdcCheckQuestion";
        case exam::kTrueFalse:
            return analysis ? "cdcJudgeQuestionOptionsForAnalysis" : "cdcJudgeQuestion";
        default:
            return "";
    }
}

// "Radio", "Check", "Answer", "Judge": the part of the control names that tells the type.
const char* TypeWord(std::int32_t type) {
    // Single choice and any unknown type fall to "Radio". For example, a true/false title goes
    // into "htmlJudgeQuestionTitleInExamPage".
    switch (type) {
        case exam::kMultipleChoice:
            return "Check";
        case exam::kWrittenAnswer:
            return "Answer";
        case exam::kTrueFalse:
            return "Judge";
        default:
            return "Radio";
    }
}

// The type's shown name for the question-type labels. Unknown types get an empty string.
const char* TypeName(std::int32_t type) {
    switch (type) {
        case exam::kSingleChoice:
            return "单选题";
        case exam::kMultipleChoice:
            return "多选题";
        case exam::kWrittenAnswer:
            return "问答题";
        case exam::kTrueFalse:
            return "判断题";
        default:
            return "";
    }
}

// The tab page of a type (pages of unknown types show as single choice).
int TypePage(std::int32_t type) {
    // Codes 0 to 3 are their own page, and anything else (for example -1 or 7) gives 0. FillSheet
    // also uses this value to index its four lists.
    return type >= 0 && type <= 3 ? type : 0;
}

}  // namespace

// m_owedLogs is bound to the store that m_owedStore owns, so m_owedStore must be initialized
// before it in member order.
ExamEngine::ExamEngine(SectionHost& host)
    : m_host(host), m_owedStore(std::make_unique<DbOwedLogStore>()), m_owedLogs(*m_owedStore) {}

ExamEngine::~ExamEngine() = default;

// Stops the window timer and freezes the countdown, so a paper's clock does not keep ticking after
// sign-out.
void ExamEngine::OnSignedOut() {
    StopCountdown();
}

bool ExamEngine::IsServiceReachable() {
    // With no ConnectionState the service counts as reachable. In that case SendLog warns on a
    // missing reply, and the sheet shows no waiting label.
    const ConnectionState* state = ConnectionState::Find();
    return state == nullptr || state->IsReachable();
}

void ExamEngine::ShowHandInWaiting(bool waiting) {
    SetControlVisible(m_host.GetPaintManager(), "lblOfflineHandInInSubjectListPage", waiting);
}

// Owed logs are sent first. Then, if the answer sheet of a paper being answered is on screen, it
// is redrawn so its marks come from the service's fresh reply.
void ExamEngine::OnServiceBack() {
    SendOwedAnswerLogs();
    ShowHandInWaiting(false);
    CPaintManagerUI& pm = m_host.GetPaintManager();
    auto* main = FindControlAs<CTabLayoutUI>(pm, "tabMainContent", "TabLayout");
    auto* exams = FindControlAs<CTabLayoutUI>(pm, "tabExamPage", "TabLayout");
    if (main != nullptr && exams != nullptr && main->GetCurSel() == ExamSection::kTabPage &&
        exams->GetCurSel() == kSheetItem && m_session.IsAnswering()) {
        SectionOperation sheet;
        ShowAnswerSheet(sheet);
    }
}

// Brings the exam section to the front at the given item of "tabExamPage" and marks its caption
// option. The page handlers call this before filling controls.
void ExamEngine::SelectExamPage(int item) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    SelectTabPage(pm, "tabSubCaption", ExamSection::kTabPage);
    SelectTabPage(pm, "tabMainContent", ExamSection::kTabPage);
    SelectTabPage(pm, "tabExamPage", item);
    MarkOptionSelected(pm, "optExamInCaption");
}

// ---------------------------------------------------------------- starting a paper

void ExamEngine::BeginPaper(const SectionOperation& op, Start kind) {
    // Both tables are indexed by static_cast<int>(kind), so they must stay in step with the order
    // of the Start enum. kItems is the page opened before the fetch, and kFlags goes to
    // getPaperQuestion unchanged.
    static constexpr const char* kFlags[] = {"0", "4", "5", "1", "3"};
    static constexpr int kItems[] = {kQuestionItem, kQuestionItem, kSheetItem, kAnalysisItem,
                                     kAnalysisItem};
    const int index = static_cast<int>(kind);
    SelectExamPage(kItems[index]);
    const auto paper = RecordArg<PaperListItemInfo>(op.anyArg1);
    const bool analysis = kind == Start::Analysis || kind == Start::Wrong;
    // The session begins at once, on empty PaperFields when anyArg1 holds no paper. A start that
    // returns early therefore does not leave the previous paper's fields in the session.
    m_session.Begin(paper ? *paper : exam::PaperFields{}, "", analysis);
    m_shownSeqNo = 0;
    // The paper that was open is gone, and its countdown with it, whether or not this start
    // gets a paper: a start that fails must not leave the old clock to run out later.
    StopCountdown();
    // The fetch and the owed-log paper key both need the two ids. Without them, the selected page
    // is left with no new paper.
    if (!paper || paper->catalogId.empty() || paper->paperListId.empty()) {
        return;
    }
    // Owed answers first, so the service's view of the paper holds them.
    SendOwedAnswerLogs();
    PaperQuestionReply reply;
    bool kept = false;  // the questions came from a reply kept earlier: no attempt began now
    {
        const RequestFailureCount request;
        HomePageDataMgr::Instance().getPaperQuestion(
            paper->catalogId, kFlags[index], paper->paperListId, GetSignedInMemberId(), reply);
        kept = request.GetAnsweredFromCache() > 0;
    }
    CheckReplyStatus(m_host, reply.status);
    // Restart and Continue go on without an attempt id. New, Analysis and Wrong stop when the
    // reply carries none.
    const bool mayBeEmpty = kind == Start::Restart || kind == Start::Continue;
    if (reply.idString.empty() && !mayBeEmpty) {
        return;
    }
    // Begun again, now with the attempt id the reply brought.
    m_session.Begin(*paper, reply.idString, analysis);
    if ((kind == Start::New || kind == Start::Restart) && !reply.idString.empty() && !kept) {
        // A new attempt began at the service: logs still owed belong to the one it replaced
        // and would only mark questions of the new one as answered.
        m_owedLogs.ForgetPaper(GetSignedInMemberId(),
                               exam::PaperKeyOf(paper->paperListId, paper->catalogId));
    }
    // Continue first marks the questions the service already holds answers for (beforeQueids), so
    // the sheet opened below shows them as answered.
    if (kind == Start::Continue) {
        m_session.ApplyPriorAnswers(reply.beforeQueids);
    }
    switch (kind) {
        case Start::New:
        case Start::Restart:
            ShowQuestion(1, false, false);
            break;
        case Start::Continue: {
            SectionOperation sheet;
            ShowAnswerSheet(sheet);
            break;
        }
        case Start::Analysis:
            ShowQuestion(1, true, true);
            break;
        case Start::Wrong:
            ShowQuestion(1, false, true);
            break;
    }
    // Only New, Restart and Continue get a clock, started from reply.testTime minutes. A value of
    // 0 or less means no limit, and the window timer is stopped.
    if (!analysis) {
        StartCountdown(reply.testTime);
    }
}

void ExamEngine::StartPaper(SectionOperation& op) {
    BeginPaper(op, Start::New);
}

void ExamEngine::RestartPaper(SectionOperation& op) {
    BeginPaper(op, Start::Restart);
}

void ExamEngine::ContinuePaper(SectionOperation& op) {
    BeginPaper(op, Start::Continue);
}

void ExamEngine::ShowAnalysis(SectionOperation& op) {
    BeginPaper(op, Start::Analysis);
}

void ExamEngine::ShowWrongQuestions(SectionOperation& op) {
    BeginPaper(op, Start::Wrong);
}

// A collected question opens alone on the analysis page, and any running countdown is stopped
// first.
void ExamEngine::ShowCollectedAnalysis(SectionOperation& op) {
    SelectExamPage(kAnalysisItem);
    const auto question = RecordArg<exam::SubjectListItemInfo>(op.anyArg1);
    if (!question) {
        return;
    }
    StopCountdown();
    m_session.BeginSingle(*question);
    m_shownSeqNo = 0;
    ShowQuestion(1, false, true);
}

void ExamEngine::PracticeWrongQuestions() {
    // Practice needs wrong questions in the session. A practice session sends no answer logs and
    // keeps right or wrong off the sheet until the result.
    if (!m_session.HasWrongQuestions()) {
        m_host.ShowNotice("本次没有答错的题目");
        return;
    }
    m_session.BeginWrongPractice();
    SelectExamPage(kQuestionItem);
    StopCountdown();
    // ShowClock runs after the stop so the clock labels are redrawn from the stopped countdown.
    ShowClock();
    ShowQuestion(1, false, false);
}

// ---------------------------------------------------------------- showing a question

bool ExamEngine::ShowQuestion(std::int32_t seqNo, bool isContinue, bool analysisPage) {
    // A seqNo the session has no record for, such as one past the last question, returns false and
    // leaves the page as it was.
    const QuestionFields* record = m_session.Find(seqNo);
    if (record == nullptr) {
        return false;
    }
    QuestionInfoReply reply;
    // Each question's full content is fetched on demand by its id, with isContinue passed through
    // unchanged.
    HomePageDataMgr::Instance().getQuestionInfo(record->id, GetSignedInMemberId(), isContinue,
                                                reply);
    CheckReplyStatus(m_host, reply.status);
    if (reply.id.empty()) {
        return false;  // no question came back
    }
    const QuestionFields* question = m_session.ApplyQuestionInfo(seqNo, reply);
    if (question == nullptr) {
        return false;
    }
    // Only the question page updates m_shownSeqNo. After analyses are viewed, letter keys, option
    // clicks and the hand-in check still refer to the question last shown for answering.
    if (analysisPage) {
        FillAnalysisPage(*question);
    } else {
        m_shownSeqNo = seqNo;
        FillQuestionPage(*question);
    }
    return true;
}

void ExamEngine::FillHtml(const std::string& name, const std::string& content,
                          const std::string& number, unsigned kinds) {
    auto* html = FindControlAs<CHtmlUI>(m_host.GetPaintManager(), name, "Html");
    if (html == nullptr) {
        return;
    }
    // Reset drops the previous content before the layouts are set again. The control is then fixed
    // to the height of what was parsed. For example, number "3" shows the decoration "3.".
    html->Reset();
    html->SetLayoutFiles(kHtmlLayouts[0], kHtmlLayouts[1], kHtmlLayouts[2], kHtmlLayouts[3]);
    if (!number.empty()) {
        html->SetDecoration(number + ".");
    }
    html->SetContent(content);
    html->Parse();
    html->ShowBlocks(kinds);
    html->SetFixedHeight(html->GetTotalHeight());
}

void ExamEngine::TagPage(const char* const* names, std::size_t count,
                         const QuestionFields& question) {
    // One shared copy of the question is set as the row record of every listed control, so all of
    // them carry the same snapshot. It has to be set again whenever the session record changes, as
    // CollectQuestion does.
    const ListItemRecordPtr tag = std::make_shared<exam::SubjectListItemInfo>(question);
    CPaintManagerUI& pm = m_host.GetPaintManager();
    for (std::size_t i = 0; i < count; ++i) {
        SetRowRecord(pm.FindControl(names[i]), tag);
    }
}

void ExamEngine::ShowCollectButton(bool collected) {
    CControlUI* control = m_host.GetPaintManager().FindControl("btnCollectQuestionInExamPage");
    auto* button = control ? static_cast<CButtonUI*>(control->GetInterface("Button")) : nullptr;
    if (button == nullptr) {
        return;
    }
    // A collected question shows the filled icon, with the same image faded on hover. Otherwise
    // the outline icon shows, with its own hover image. The tooltip text follows the state as
    // well.
    if (collected) {
        button->SetNormalImage(
            "file='.\\exam\\collectedquestion_normal_inexam.png' dest='0,0,18,18'");
        button->SetHotImage(
            "file='.\\exam\\collectedquestion_normal_inexam.png' fade='100' dest='0,0,18,18'");
    } else {
        button->SetNormalImage(
            "file='.\\exam\\collectquestion_normal_inexam.png' dest='0,0,18,18'");
        button->SetHotImage("file='.\\exam\\collectquestion_over_inexam.png' dest='0,0,18,18'");
    }
    button->SetToolTip(collected ? "取消收藏" : "收藏本题");
}

void ExamEngine::FillQuestionPage(const QuestionFields& question) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    SelectTabPage(pm, "tabQuestionType", TypePage(question.typeCode));
    SetControlText(pm, "lblPaperNameForQuestionInExamPage", question.paperName);
    SetControlText(pm, "lblQuestionSeqNoInExam",
                   exam::SequenceText(question.seqNo, question.questionCount));
    SetControlText(pm, "lblQuestionTypeInExam", TypeName(question.typeCode));
    ShowCollectButton(question.collected);
    TagPage(kQuestionPageControls, std::size(kQuestionPageControls), question);
    const std::string number = std::to_string(question.seqNo);
    const std::string word = TypeWord(question.typeCode);
    // The title control's name is built from the type word, and the title is numbered with its
    // seqNo. For example, question 5 of a multiple-choice type fills
    // "htmlCheckQuestionTitleInExamPage" with decoration "5.".
    FillHtml("html" + word + "QuestionTitleInExamPage", question.title, number, kTextAndImages);
    // A written answer has no options. Its problem is shown, and the answer box is emptied so text
    // typed for another question does not carry over; ShownAnswer later reads this box.
    if (question.typeCode == exam::kWrittenAnswer) {
        FillHtml("htmlAnswerQuestionProblemInExamPage", question.problem, "", kTextAndImages);
        SetControlText(pm, "edtAnswerQuestion", "");
        return;
    }
    // Choice types rebuild their option list from a SubjectListItemInfo made from the question.
    if (auto* options = FindControlAs<OptionListUI>(
            pm, OptionListName(TypePage(question.typeCode), false), "OptionList")) {
        options->ShowOptions(exam::SubjectListItemInfo(question));
    }
}

void ExamEngine::FillAnalysisPage(const QuestionFields& question) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    SelectTabPage(pm, "tabQuestionTypeForAnalysis", TypePage(question.typeCode));
    SetControlText(pm, "lblPaperNameForQuestionForAnalysisInExamPage", question.paperName);
    SetControlText(pm, "lblQuestionSeqNoForAnalysisInExam",
                   exam::SequenceText(question.seqNo, question.questionCount));
    SetControlText(pm, "lblQuestionTypeForAnalysisInExam", TypeName(question.typeCode));
    TagPage(kAnalysisPageControls, std::size(kAnalysisPageControls), question);
    const std::string number = std::to_string(question.seqNo);
    const std::string word = TypeWord(question.typeCode);
    FillHtml("html" + word + "QuestionTitleForAnalysisInExamPage", question.title, number,
             kTextAndImages);
    FillHtml("html" + word + "QuestionAnalysisInExamPage", question.analysis, "", kAllBlocks);
    if (question.typeCode == exam::kWrittenAnswer) {
        FillHtml("htmlAnswerQuestionProblemForAnalysisInExamPage", question.problem, "",
                 kTextAndImages);
        // Written answers show the right answer as html and the member's answer as text blocks
        // only. Choice types instead get labels for the right answer and the member's answer.
        FillHtml("htmlAnswerQuestionForRightForAnalysis", question.answer, "", kTextAndImages);
        FillHtml("htmlAnswerQuestionForYourForAnalysis", question.userAnswer, "", kHtmlTextBlocks);
        return;
    }
    if (auto* options = FindControlAs<OptionListUI>(
            pm, OptionListName(TypePage(question.typeCode), true), "OptionList")) {
        options->ShowOptions(exam::SubjectListItemInfo(question));
    }
    SetControlText(pm, "lbl" + word + "QuestionForRightForAnalysis",
                   "正确答案：" + question.answer);
    SetControlText(pm, "lbl" + word + "QuestionForYourForAnalysis",
                   "你的答案：" + question.userAnswer);
}

// ---------------------------------------------------------------- answering

std::string ExamEngine::ShownAnswer(const QuestionFields& question) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    // The answer is read from the page, not from the session. For written answers it is the edit
    // box text. For choice types, AnswerFromLetters turns the chosen letters into the answer. A
    // missing control gives an empty answer.
    if (question.typeCode == exam::kWrittenAnswer) {
        CControlUI* edit = pm.FindControl("edtAnswerQuestion");
        return edit ? edit->GetText() : std::string();
    }
    auto* options =
        FindControlAs<OptionListUI>(pm, OptionListName(question.typeCode, false), "OptionList");
    return options ? exam::AnswerFromLetters(question.typeCode, options->ChosenLetters())
                   : std::string();
}

exam::LogOutcome ExamEngine::PostLog(const exam::AnswerLogValues& values, std::string* msg) {
    ActionReply reply;
    HomePageDataMgr::Instance().doQuestionLog(
        GetSignedInMemberId(), values.paperId, values.paperCatalogId, values.questionId,
        values.result, values.isCorrect, values.queScore, values.queTypeId, reply);
    // The status is checked before the outcome is worked out. msg, when requested, carries the
    // service's message. OutcomeOf turns the result and status into the LogOutcome that m_owedLogs
    // acts on.
    CheckReplyStatus(m_host, reply.status);
    if (msg != nullptr) {
        *msg = reply.msg;
    }
    return exam::OutcomeOf(reply.result, reply.status);
}

void ExamEngine::SendLog(const exam::AnswerLogValues& values) {
    std::string msg;
    // SendOne posts through PostLog, so msg stays empty unless PostLog ran.
    const exam::LogOutcome outcome = m_owedLogs.SendOne(
        GetSignedInMemberId(), values, [&](const auto& log) { return PostLog(log, &msg); });
    // Offline the answer is kept and goes when the service answers: nothing to warn about.
    const bool keptOffline = outcome == exam::LogOutcome::NoReply && !IsServiceReachable();
    // Any outcome other than Accepted warns, with the service's message or a default text. The one
    // exception is a log that went unanswered while the service is unreachable.
    if (outcome != exam::LogOutcome::Accepted && !keptOffline) {
        m_host.ShowWarning(msg.empty() ? "提交考题记录失败" : msg);
    }
}

// Owed logs are posted without a message, so they never raise a warning here. The count from
// SendOwed is passed back.
std::size_t ExamEngine::SendOwedAnswerLogs() {
    return m_owedLogs.SendOwed(GetSignedInMemberId(),
                               [this](const auto& log) { return PostLog(log, nullptr); });
}

std::size_t ExamEngine::OwedOfPaper() {
    return m_owedLogs.CountOwed(
        GetSignedInMemberId(),
        exam::PaperKeyOf(m_session.Paper().paperListId, m_session.Paper().catalogId));
}

bool ExamEngine::RecordShownAnswer(const QuestionFields& shown) {
    const QuestionFields* question = m_session.Find(shown.seqNo);
    if (question == nullptr || question->id != shown.id) {
        return false;  // a record of another paper
    }
    // The session's own record is judged, not the tag, using the answer currently read from the
    // page.
    const exam::Judgement judgement = exam::JudgeAnswer(question->typeCode, ShownAnswer(*question),
                                                        question->answer, question->fullScore);
    // When the judgement says not to record, nothing is sent or stored, and false is returned.
    if (!judgement.record) {
        return false;
    }
    // Practice answers stay local. A paper's answer is sent (or kept as owed) before the session
    // records it.
    if (!m_session.IsPractice()) {
        SendLog(exam::LogValuesOf(*question, judgement));
    }
    m_session.RecordAnswer(shown.seqNo, judgement);
    return true;
}

void ExamEngine::MoveAfterAnswer(const SectionOperation& op, int step) {
    SelectExamPage(kQuestionItem);
    const auto shown = RecordArg<exam::SubjectListItemInfo>(op.anyArg1);
    // Owed logs are sent before the shown answer is recorded. A step of 0 keeps the page, as on
    // submitting. A step to a seqNo without a record leaves the page as it is.
    if (!m_session.IsPractice()) {
        SendOwedAnswerLogs();
    }
    if (shown) {
        RecordShownAnswer(*shown);
        if (step != 0) {
            ShowQuestion(shown->seqNo + step, true, false);
        }
    }
}

void ExamEngine::NextQuestion(SectionOperation& op) {
    MoveAfterAnswer(op, 1);
}

void ExamEngine::PreviousQuestion(SectionOperation& op) {
    const auto shown = RecordArg<exam::SubjectListItemInfo>(op.anyArg1);
    // At the first question the step is 0: the answer is still recorded but the page stays. For
    // example, seqNo 4 moves to 3, while seqNo 1 stays.
    MoveAfterAnswer(op, shown && shown->seqNo > 1 ? -1 : 0);
}

void ExamEngine::SubmitAnswer(SectionOperation& op) {
    MoveAfterAnswer(op, 0);
    // With bArg1 unset this only records the shown answer. With it set, the countdown also stops
    // and the used time is shown.
    if (!op.bArg1) {
        return;
    }
    StopCountdown();
}

bool ExamEngine::ConfirmSubmit() {
    // The question on screen counts as answered if the page holds an answer or one was recorded.
    // Any other question counts if its state is past kNotDone or it has a user answer. For
    // example, 3 unanswered puts 3 into the text. The result is true only when the box returns
    // IDOK.
    int unanswered = 0;
    for (const QuestionFields& question : m_session.Questions()) {
        const bool answered =
            question.seqNo == m_shownSeqNo
                ? !ShownAnswer(question).empty() || !question.userAnswer.empty()
                : question.state != exam::kNotDone || !question.userAnswer.empty();
        if (!answered) {
            ++unanswered;
        }
    }
    const std::string text = unanswered > 0
                                 ? "还有" + std::to_string(unanswered) + "道题未作答，确定交卷吗？"
                                 : "确定交卷吗？";
    return m_host.ShowWarning(text) == IDOK;
}

void ExamEngine::ClickOptionRow(CControlUI* rowControl) {
    // Option clicks go to the question last shown on the question page. Written answers have no
    // option list to click.
    const QuestionFields* question = m_session.Find(m_shownSeqNo);
    if (question == nullptr || question->typeCode == exam::kWrittenAnswer) {
        return;
    }
    if (auto* options = FindControlAs<OptionListUI>(
            m_host.GetPaintManager(), OptionListName(question->typeCode, false), "OptionList")) {
        options->ClickRow(rowControl);
    }
}

bool ExamEngine::OnKey(unsigned key) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    auto* main = FindControlAs<CTabLayoutUI>(pm, "tabMainContent", "TabLayout");
    auto* exams = FindControlAs<CTabLayoutUI>(pm, "tabExamPage", "TabLayout");
    // Keys are handled only while the exam section is the main content. False means the key was
    // not taken here.
    if (main == nullptr || exams == nullptr || main->GetCurSel() != ExamSection::kTabPage) {
        return false;
    }
    CControlUI* focus = pm.GetFocus();
    if (focus != nullptr && focus->GetInterface("Edit") != nullptr) {
        return false;  // typing an answer
    }
    if (FocusUsesKey(pm, key)) {
        return false;  // a button or the options the keyboard is on take the key
    }
    const int item = exams->GetCurSel();
    auto click = [&](const char* name) {
        m_host.SendNotifyTo(name, "click", false);
        return true;
    };
    // On the analysis page, Right or Enter moves to the next question and Left to the previous
    // one. Each does so by sending a click notification to the page's own button.
    if (item == kAnalysisItem) {
        if (key == VK_RIGHT || key == VK_RETURN)
            return click("btnNextQuestionForAnalysisInExamPage");
        if (key == VK_LEFT) return click("btnPrevQuestionForAnalysisInExamPage");
        return false;
    }
    if (item != kQuestionItem) {
        return false;
    }
    if (key == VK_RIGHT || key == VK_RETURN) return click("btnNextQuestionInExamPage");
    if (key == VK_LEFT) return click("btnPrevQuestionInExamPage");
    const QuestionFields* question = m_session.Find(m_shownSeqNo);
    // Other keys may pick an option. This needs a shown question, and only keys up to 0x7F are
    // turned into a character.
    if (question == nullptr || key > 0x7F) {
        return false;
    }
    auto* options =
        FindControlAs<OptionListUI>(pm, OptionListName(question->typeCode, false), "OptionList");
    // LetterForKey maps the key to an option letter from the type and the option count (0 when no
    // list is found), or gives an empty string. The key counts as handled only if ClickLetter
    // accepts the letter.
    const std::string letter =
        exam::LetterForKey(question->typeCode, static_cast<char>(key),
                           options ? static_cast<std::size_t>(options->GetOptionCount()) : 0);
    return options != nullptr && !letter.empty() && options->ClickLetter(letter);
}

// ---------------------------------------------------------------- sheet and result

bool ExamEngine::HasPaper() const {
    // A paper is open only when both of its ids are set.
    return !m_session.Paper().catalogId.empty() && !m_session.Paper().paperListId.empty();
}

void ExamEngine::FillSheet(bool forResult, std::int32_t total) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    // The sheet and the result use parallel control names told apart by "ForResult". For example,
    // the result's multiple-choice list is "cdcCheckSubjectListForResultInExamPage".
    const std::string infix = forResult ? "ForResult" : "";
    SetControlText(pm, forResult ? "lblPaperNameForResultInExamPage" : "lblPaperNameInExamPage",
                   m_session.Paper().catalogName);
    // The four lists, one per type page, are all cleared first so no rows of an earlier sheet
    // remain. A missing list is skipped.
    QuestionListUI* lists[4] = {};
    for (int type = 0; type < 4; ++type) {
        lists[type] = FindControlAs<QuestionListUI>(
            pm, std::string("cdc") + TypeWord(type) + "SubjectList" + infix + "InExamPage",
            "SubjectList");
        if (lists[type] != nullptr) {
            lists[type]->RemoveAll();
        }
    }
    // Questions are copied, so the practice override below changes only what is drawn, not the
    // session. Unknown types go to the first list through TypePage.
    for (QuestionFields question : m_session.Questions()) {
        if (m_session.IsPractice() && !forResult && question.state != exam::kNotDone) {
            question.state = exam::kDone;  // right or wrong shows only on the result
        }
        if (QuestionListUI* list = lists[TypePage(question.typeCode)]) {
            list->AddItem(exam::SubjectListItemInfo(question));
        }
    }
    for (QuestionListUI* list : lists) {
        if (list != nullptr) {
            list->FitHeightToContent();
        }
    }
    // Only the result shows the score, using the total the caller passes.
    if (forResult) {
        SetControlText(pm, "lblPaperScoreForResultInExamPage", std::to_string(total));
    }
}

void ExamEngine::ShowAnswerSheet(SectionOperation&) {
    SelectExamPage(kSheetItem);
    // For a paper that is not practice, the sheet is rebuilt from the service's reply (flag "5").
    // Answers still owed locally are then marked answered, so an answer given offline does not
    // show as missing.
    if (!m_session.IsPractice() && HasPaper()) {
        PaperQuestionReply reply;
        HomePageDataMgr::Instance().getPaperQuestion(m_session.Paper().catalogId, "5",
                                                     m_session.Paper().paperListId,
                                                     GetSignedInMemberId(), reply);
        CheckReplyStatus(m_host, reply.status);
        m_session.FillSheet(reply.beforeQueids, false);
        for (const std::string& owed : m_owedLogs.OwedQuestions(
                 GetSignedInMemberId(),
                 exam::PaperKeyOf(m_session.Paper().paperListId, m_session.Paper().catalogId))) {
            m_session.MarkAnswered(owed);
        }
    }
    FillSheet(false, 0);
    ShowClock();
    // Handing in belongs to a paper being answered, not to an analysis or a collected question.
    SetControlVisible(m_host.GetPaintManager(), "btnSubmitPaperInSubjectListPage",
                      m_session.IsAnswering());
    ShowHandInWaiting(m_session.IsAnswering() && !IsServiceReachable());
}

void ExamEngine::ShowResult(SectionOperation&) {
    SelectExamPage(kResultItem);
    std::int32_t total = 0;
    // Practice scores locally. A paper sends its owed logs first, so the fetched total can include
    // them, and takes the total from FillSheet on the reply.
    if (m_session.IsPractice()) {
        total = m_session.FillPracticeResult();
    } else if (HasPaper()) {
        SendOwedAnswerLogs();
        PaperQuestionReply reply;
        HomePageDataMgr::Instance().getPaperQuestion(m_session.Paper().catalogId, "5",
                                                     m_session.Paper().paperListId,
                                                     GetSignedInMemberId(), reply);
        CheckReplyStatus(m_host, reply.status);
        total = m_session.FillSheet(reply.beforeQueids, true);
    }
    FillSheet(true, total);
    ShowUsedTime();
    SetControlVisible(m_host.GetPaintManager(), "btnPracticeWrongInExamPage",
                      m_session.HasWrongQuestions());
    // Logs still owed after that attempt are not in the total, and the member is warned of their
    // count. The count is 0 for practice or when no paper is open.
    if (const std::size_t owed = m_session.IsPractice() || !HasPaper() ? 0 : OwedOfPaper()) {
        m_host.ShowWarning("有" + std::to_string(owed) +
                           "道题的答案尚未送达服务器，成绩中暂未计入。答案已保存在本机，"
                           "下次答题、进入该试卷或查看成绩时会自动补交。");
    }
}

void ExamEngine::ShowSheetQuestion(SectionOperation& op) {
    const auto item = RecordArg<exam::SubjectListItemInfo>(op.anyArg1);
    const QuestionFields* question = item ? m_session.Find(item->seqNo) : nullptr;
    if (question == nullptr) {
        return;
    }
    // The record's analysisView decides whether a sheet row opens the analysis page or the
    // question page.
    const bool analysis = question->analysisView;
    SelectExamPage(analysis ? kAnalysisItem : kQuestionItem);
    ShowQuestion(question->seqNo, true, analysis);
}

void ExamEngine::MoveInAnalysis(const SectionOperation& op, int step) {
    SelectExamPage(kAnalysisItem);
    // No bound check is made here. A step to a seqNo the session has no record for leaves the page
    // as it was.
    if (const auto shown = RecordArg<exam::SubjectListItemInfo>(op.anyArg1)) {
        ShowQuestion(shown->seqNo + step, true, true);
    }
}

void ExamEngine::NextAnalysis(SectionOperation& op) {
    MoveInAnalysis(op, 1);
}

void ExamEngine::PreviousAnalysis(SectionOperation& op) {
    MoveInAnalysis(op, -1);
}

// ---------------------------------------------------------------- collecting

void ExamEngine::CollectQuestion(SectionOperation& op) {
    SelectExamPage(kQuestionItem);
    const auto shown = RecordArg<exam::SubjectListItemInfo>(op.anyArg1);
    const QuestionFields* question = shown ? m_session.Find(shown->seqNo) : nullptr;
    // Collecting needs a session question, a signed-in member and a service that may be used.
    // OfflineRefusal returns the notice to show, or an empty string when collecting may go on.
    if (question == nullptr || !RequireSignIn(m_host)) {
        return;
    }
    if (const std::string offline = OfflineRefusal("收藏"); !offline.empty()) {
        m_host.ShowNotice(offline);
        return;
    }
    const bool wasCollected = question->collected;
    ActionReply reply;
    // The current mark chooses between cancelling and collecting, so each successful click toggles
    // it.
    if (wasCollected) {
        HomePageDataMgr::Instance().doCancelCollect(GetMemberId(), question->id, "1", reply);
    } else {
        HomePageDataMgr::Instance().doCollect(GetMemberId(), question->id, "1", reply);
    }
    CheckReplyStatus(m_host, reply.status);
    if (!reply.result) {
        m_host.ShowWarning(!reply.msg.empty() ? reply.msg
                           : wasCollected     ? "取消考题收藏"
                                              : "考题收藏");
        return;  // the mark keeps what the service holds
    }
    // The session changes only after the service accepts. The record is read again after
    // SetCollected instead of through the earlier pointer. The page tags are then refreshed so
    // later clicks carry the new mark.
    m_session.SetCollected(question->seqNo, !wasCollected);
    if (const QuestionFields* updated = m_session.Find(shown->seqNo)) {
        ShowCollectButton(updated->collected);
        TagPage(kQuestionPageControls, std::size(kQuestionPageControls), *updated);
    }
}

// ---------------------------------------------------------------- countdown

void ExamEngine::ShowClock() {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    // Each clock label keeps the remaining seconds as user data and RemainingText as its text. For
    // example, with 90 seconds left the user data is "90", and with no limit the text is
    // "--:--:--".
    const std::string seconds = std::to_string(m_countdown.Remaining());
    for (const char* name : {"lblRemainTimeInExamPage", "lblRemainTimeForSubjectListInExamPage"}) {
        if (CControlUI* label = pm.FindControl(name)) {
            label->SetUserData(seconds);
            label->SetText(m_countdown.RemainingText());
        }
    }
}

void ExamEngine::ShowUsedTime() {
    SetControlText(m_host.GetPaintManager(), "lblUsedTimeForResultInExamPage",
                   m_countdown.UsedText());
}

void ExamEngine::StartCountdown(std::int32_t minutes) {
    m_countdown.Start(minutes);
    // A limit of 0 or less leaves the countdown stopped, and the timer is stopped too, so no tick
    // follows.
    if (m_countdown.IsRunning()) {
        m_host.StartWindowTimer(kCountdownTimerId, 1000);
    } else {
        m_host.StopWindowTimer(kCountdownTimerId);
    }
    ShowClock();
}

void ExamEngine::StopCountdown() {
    // The timer stops before the countdown does, and the used time is shown from where the
    // countdown stood.
    m_host.StopWindowTimer(kCountdownTimerId);
    m_countdown.Stop();
    ShowUsedTime();
}

void ExamEngine::OnCountdownTick() {
    const exam::Countdown::Tick tick = m_countdown.OnTick();
    // A tick while not running only stops the timer that is still firing.
    if (tick == exam::Countdown::Tick::Idle) {
        m_host.StopWindowTimer(kCountdownTimerId);
        return;
    }
    ShowClock();
    // This is checked on every running tick and is true on just one of them per start, so the last
    // minute is announced once.
    if (m_countdown.EnteredLastMinute()) {
        TellUser(kLastMinuteText);
    }
    // At zero the timer stops, the used time is shown, and the announcement and warning follow.
    // The paper is not handed in here.
    if (tick == exam::Countdown::Tick::ReachedZero) {
        m_host.StopWindowTimer(kCountdownTimerId);
        ShowUsedTime();
        TellUser(kTimeUpText);
        m_host.ShowWarning(kTimeUpText);
    }
}

}  // namespace ts
