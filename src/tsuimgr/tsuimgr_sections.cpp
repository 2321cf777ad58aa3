// Forwarding of the section update types to their controllers (course pages, download page,
// download centre, exam and Q&A pages): which controller method runs for which type, on the UI
// thread or on a task-loading thread. The controllers read the operation's arguments themselves.
#include "pages/course/coursesection.h"
#include "pages/download/downloadsection.h"
#include "pages/download/tasklink.h"
#include "pages/downloadcenter/downloadcentersection.h"
#include "pages/exam/examengine.h"
#include "pages/exam/examsection.h"
#include "pages/mine/minesection.h"
#include "pages/question/questionsection.h"
#include "player/playersection.h"
#include "tsuimgr/duiframewnd.h"

namespace ts::uimgr {

namespace {

// One row of a dispatch table: the update type it answers, and the member functions of Section
// that run for it on the UI thread or on a task-loading thread.
template <class Section>
struct SectionStep {
    std::int32_t type;
    void (Section::*run)(SectionOperation&);  // on the UI thread (nullptr: none)
    // On a task-loading thread (nullptr: none), reaching the window through the link.
    void (Section::*work)(SectionOperation&, const TaskLink&);
    bool needsRecord = false;  // nothing happens without anyArg1
    bool asyncClick = false;   // how the download page is brought forward
};

using DS = DownloadSection;
using CS = CourseSection;
using DC = DownloadCenterSection;
using EX = ExamSection;
using EN = ExamEngine;
using QS = QuestionSection;
using MS = MineSection;

// Every download-page row has only a UI-thread part. None of them starts a task thread or clicks
// the download button.
const SectionStep<DS> kDownloadSteps[] = {
    {UT_HOMEPAGE_DOWNLOAD_INIT, &DS::ShowDownloadPage, nullptr},
    {UT_HOMEPAGE_DOWNLOADING, &DS::ShowDownloadingList, nullptr},
    {UT_HOMEPAGE_DOWNLOADED, &DS::ShowDownloadedList, nullptr},
    {UT_HOMEPAGE_DOWNLOADINGVIDEO, &DS::OnProgress, nullptr},
    {UT_HOMEPAGE_DOWNLOADEDVIDEO, &DS::OnFinished, nullptr},
    {UT_HOMEPAGE_OPER_REMOVEDOWNLOADINGITEM, &DS::RemoveDownloadingItem, nullptr},
    {UT_HOMEPAGE_OPER_PAUSEDOWNLOADINGITEM, &DS::TogglePause, nullptr},
    {UT_HOMEPAGE_OPER_REMOVEDOWNLOADEDITEM, &DS::RemoveDownloadedItem, nullptr},
    {UT_HOMEPAGE_OPER_DOWNLOADING_SELECT, &DS::SelectAllDownloading, nullptr},
    {UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_PAUSE, &DS::PauseChecked, nullptr},
    {UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_CONTINUE, &DS::ContinueChecked, nullptr},
    {UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_REMOVE, &DS::RemoveCheckedDownloading, nullptr},
    {UT_HOMEPAGE_OPER_DOWNLOADED_SELECT, &DS::SelectAllDownloaded, nullptr},
    {UT_HOMEPAGE_OPER_DOWNLOADED_SELECT_REMOVE, &DS::RemoveCheckedDownloaded, nullptr},
};

// For UT_COURSE_DOWNLOADINGVIDEO, RunTask first starts DownloadCheckedVideos on a thread, then
// PrepareCheckedVideos runs on the UI thread. UT_COURSE_OPER_DOWNLOADINGDOCUMENT has thread work
// only, and it is dropped when anyArg1 is empty.
const SectionStep<CS> kCourseSteps[] = {
    {UT_COURSE_INIT, &CS::ShowInit, nullptr},
    {UT_COURSE_CONTENT, &CS::ShowContent, nullptr},
    {UT_COURSE_CLASSLIST, &CS::ShowVideos, nullptr},
    {UT_COURSE_CLASSDOWNLIST, &CS::ShowDownloadList, nullptr},
    {UT_COURSE_CLASSDOWNLIST_SELECT, &CS::SelectAllVideos, nullptr},
    {UT_COURSE_DOWNLOADINGVIDEO, &CS::PrepareCheckedVideos, &CS::DownloadCheckedVideos},
    {UT_COURSE_OPER_DOWNLOADINGDOCUMENT, nullptr, &CS::DownloadHandout, true},
    {UT_COURSE_OPER_DOWNLOADVIDEO, &CS::DownloadOneVideo, nullptr},
};

// Only the resource download has thread work. Its trailing true makes the click on
// btnDownloadInSubCaption asynchronous, while the course rows send it synchronously.
const SectionStep<DC> kDownloadCenterSteps[] = {
    {UT_DOWNLOAD_INIT, &DC::ShowInit, nullptr},
    {UT_DOWNLOAD_CONTENT, &DC::ShowContent, nullptr},
    {UT_DOWNLOAD_DOWNITEMLIST, &DC::ShowResources, nullptr},
    {UT_DOWNLOAD_OPER_DOWNLOADDOWNITEM, nullptr, &DC::DownloadResource, false, true},
};

// UpdateExamSection sends a type to ExamSection only if it is listed here. Any other type goes to
// the engine table.
const SectionStep<EX> kExamSteps[] = {
    {UT_EXAM_INIT, &EX::ShowInit, nullptr},
    {UT_EXAM_CONTENT, &EX::ShowContent, nullptr},
    {UT_EXAM_PAPERLIST, &EX::ShowPaperList, nullptr},
};

// UT_EXAM_PAPERINIT and UT_EXAM_PAPERINIT_ANALYSIS both open the answer sheet. The UI_-prefixed
// types are matched by value, the same as the UT_ ones.
const SectionStep<EN> kEngineSteps[] = {
    {UT_EXAM_PAPERINIT, &EN::ShowAnswerSheet, nullptr},
    {UT_EXAM_PAPERSTART, &EN::StartPaper, nullptr},
    {UT_EXAM_PAPERRESTART, &EN::RestartPaper, nullptr},
    {UT_EXAM_PAPERCONTINUE, &EN::ContinuePaper, nullptr},
    {UT_EXAM_PAPERSUBMIT, &EN::ShowResult, nullptr},
    {UT_EXAM_PAPERANALYSIS, &EN::ShowAnalysis, nullptr},
    {UT_EXAM_PAPERANALYSIS_COLLECT, &EN::ShowCollectedAnalysis, nullptr},
    {UT_EXAM_PAPERERROR, &EN::ShowWrongQuestions, nullptr},
    {UT_EXAM_QUESTIONINFO, &EN::ShowSheetQuestion, nullptr},
    {UI_EXAM_QUESTIONNEXT, &EN::NextQuestion, nullptr},
    {UI_EXAM_QUESTIONPREV, &EN::PreviousQuestion, nullptr},
    {UI_EXAM_QUESTIONSUBMIT, &EN::SubmitAnswer, nullptr},
    {UI_EXAM_QUESTIONCOLLECT, &EN::CollectQuestion, nullptr},
    {UT_EXAM_PAPERINIT_ANALYSIS, &EN::ShowAnswerSheet, nullptr},
    {UI_EXAM_QUESTIONNEXT_ANALYSIS, &EN::NextAnalysis, nullptr},
    {UI_EXAM_QUESTIONPREV_ANALYSIS, &EN::PreviousAnalysis, nullptr},
};

const SectionStep<QS> kQuestionSteps[] = {
    {UT_QUESTION_INIT, &QS::ShowInit, nullptr},
    {UT_QUESTION_CONTENT, &QS::ShowContent, nullptr},
    {UT_QUESTION_CONTENT_PRIVPAGE, &QS::ShowPreviousPage, nullptr},
    {UT_QUESTION_CONTENT_NEXTPAGE, &QS::ShowNextPage, nullptr},
    {UT_QUESTION_CONTENT_SEARCH, &QS::Search, nullptr},
    {UT_QUESTION_ANSWER, &QS::ShowAnswerPage, nullptr},
    {UT_QUESTION_SUBMITANSWER, &QS::SubmitAnswer, nullptr},
    {UT_QUESTION_POSE, &QS::ShowPosePage, nullptr},
    {UT_QUESTION_SUBMITPOSE, &QS::SubmitQuestion, nullptr},
};

// Two types, UT_HOMEPAGE_COLLECT_INIT and UT_HOMEPAGE_COLLECTCOURSELIST, run ShowCollectedCourses.
// Membership in this table decides what UpdateMineSection returns.
const SectionStep<MS> kMineSteps[] = {
    {UT_HOMEPAGE_MINE_INIT, &MS::ShowMemberHeader, nullptr},
    {UT_HOMEPAGE_HISTORY_INIT, &MS::ShowHistory, nullptr},
    {UT_HOMEPAGE_COLLECT_INIT, &MS::ShowCollectedCourses, nullptr},
    {UT_HOMEPAGE_MINE_PERSONALCENTER, &MS::ShowPersonalCenter, nullptr},
    {UT_HOMEPAGE_MINE_MYCOURSE, &MS::ShowMyCourses, nullptr},
    {UT_HOMEPAGE_MINE_MYEXAM, &MS::ShowMyExams, nullptr},
    {UT_HOMEPAGE_MINE_MYQUESTION, &MS::ShowMyQuestions, nullptr},
    {UT_HOMEPAGE_MINE_MYERRORQUESTION, &MS::ShowErrorPapers, nullptr},
    {UT_HOMEPAGE_MINE_CUSTOMERCENTER, &MS::OpenCustomerCenter, nullptr},
    {UT_HOMEPAGE_MINE_MYOPINION, &MS::ShowFeedback, nullptr},
    {UT_HOMEPAGE_COLLECTCOURSELIST, &MS::ShowCollectedCourses, nullptr},
    {UT_HOMEPAGE_COLLECTQUESTIONLIST, &MS::ShowCollectedQuestions, nullptr},
};

// Linear scan in table order. The first row with a matching type wins, and an unknown type gives
// nullptr.
template <class Section, std::size_t N>
const SectionStep<Section>* FindStep(const SectionStep<Section> (&steps)[N], std::int32_t type) {
    for (const SectionStep<Section>& step : steps) {
        if (step.type == type) {
            return &step;
        }
    }
    return nullptr;
}

// The controller gets copies of the five arguments, so it never writes into the parameter
// directly. ForwardToSection copies back only strArg1.
SectionOperation OperationOf(const UPageParam& param) {
    return SectionOperation{param.strArg1, param.strArg2, param.bArg1, param.anyArg1,
                            param.anyArg2};
}

// Runs the step of `type`: its task-loading work (the download page then comes to the front)
// and its UI-thread part, which may write a chosen id back into the operation.
template <class Section, std::size_t N>
void ForwardToSection(CDuiFrameWnd& window, Section& section,
                      const SectionStep<Section> (&steps)[N], std::int32_t type,
                      const UPageParamPtr& param) {
    // An unknown type, a null parameter, or a needsRecord row without anyArg1 ends here before
    // anything runs. For example, UT_COURSE_OPER_DOWNLOADINGDOCUMENT with an empty anyArg1 shows
    // no tips and starts no thread.
    const SectionStep<Section>* step = FindStep(steps, type);
    if (step == nullptr || !param || (step->needsRecord && !param->anyArg1.has_value())) {
        return;
    }
    SectionOperation op = OperationOf(*param);
    // RunTask copies the parameter and starts the thread before the UI part runs, so the thread
    // works with strArg1 as it was before run writes to it.
    if (step->work != nullptr) {
        window.RunTask(type, param);
    }
    if (step->run != nullptr) {
        (section.*step->run)(op);
        // The history entry is this same shared parameter. Going back later re-runs the step with
        // the chosen id instead of the original one.
        param->strArg1 = op.strArg1;  // a chosen id, kept for the history
    }
    // The click comes after both parts, so the download page is brought forward once the thread
    // has been started and the UI part has finished.
    if (step->work != nullptr) {
        window.SendNotifyTo("btnDownloadInSubCaption", "click", step->asyncClick);
    }
}

}  // namespace

// m_downloads must be built first, because the course, download-centre and player sections each
// take a reference to it. Course and download centre are shared so that SectionTaskFor can give a
// thread its own owner.
void CDuiFrameWnd::CreateSections() {
    m_downloads = std::make_unique<DownloadSection>(*this);
    m_course = std::make_shared<CourseSection>(*this, *m_downloads);
    m_downloadCenter = std::make_shared<DownloadCenterSection>(*this, *m_downloads);
    m_playerSection = std::make_unique<PlayerSection>(*this, *m_downloads);
    m_examSection = std::make_unique<ExamSection>(*this);
    m_examEngine = std::make_unique<ExamEngine>(*this);
    m_questionSection = std::make_unique<QuestionSection>(*this);
    m_mine = std::make_unique<MineSection>(*this);
}

// Valid only after CreateSections; before that m_playerSection is null.
CPlayerFrameWnd* CDuiFrameWnd::GetPlayerWindow() const {
    return m_playerSection->GetPlayer();
}

void CDuiFrameWnd::ReloadDownloadLists() {
    m_downloads->ReloadLists();
}

void CDuiFrameWnd::UpdateDownloadPage(std::int32_t type, const UPageParamPtr& param) {
    ForwardToSection(*this, *m_downloads, kDownloadSteps, type, param);
}

void CDuiFrameWnd::UpdateCourseSection(std::int32_t type, const UPageParamPtr& param) {
    ForwardToSection(*this, *m_course, kCourseSteps, type, param);
}

void CDuiFrameWnd::UpdateDownloadCenter(std::int32_t type, const UPageParamPtr& param) {
    ForwardToSection(*this, *m_downloadCenter, kDownloadCenterSteps, type, param);
}

void CDuiFrameWnd::UpdateExamSection(std::int32_t type, const UPageParamPtr& param) {
    // The section table is checked first, so a type listed in both tables would go to ExamSection.
    if (FindStep(kExamSteps, type) != nullptr) {
        ForwardToSection(*this, *m_examSection, kExamSteps, type, param);
    } else {
        ForwardToSection(*this, *m_examEngine, kEngineSteps, type, param);
    }
}

void CDuiFrameWnd::UpdateQuestionSection(std::int32_t type, const UPageParamPtr& param) {
    ForwardToSection(*this, *m_questionSection, kQuestionSteps, type, param);
}

bool CDuiFrameWnd::UpdateMineSection(std::int32_t type, const UPageParamPtr& param) {
    // Returning false lets the caller try other handlers for the type. A listed type returns true
    // even when ForwardToSection then does nothing, for example with a null parameter.
    if (FindStep(kMineSteps, type) == nullptr) {
        return false;
    }
    ForwardToSection(*this, *m_mine, kMineSteps, type, param);
    return true;
}

// The thread holds the section it works in, so the section outlives a window that goes first.
CDuiFrameWnd::TaskWork CDuiFrameWnd::SectionTaskFor(std::int32_t type, const UPageParamPtr& param) {
    // With a null parameter the result is empty; the thread then only posts its completion, which
    // hides the tips.
    if (!param) {
        return {};
    }
    // The closure captures the section's shared pointer and a snapshot of the operation by value.
    // It is mutable because the work member takes the operation by non-const reference.
    const auto bind = [&param](const auto& section, auto work) -> TaskWork {
        return [section, work, op = OperationOf(*param)](const TaskLink& link) mutable {
            ((*section).*work)(op, link);
        };
    };
    // The course table is searched before the download-centre table. A type with no work row in
    // either gives an empty TaskWork, which the thread skips.
    if (const auto* step = FindStep(kCourseSteps, type); step && step->work) {
        return bind(m_course, step->work);
    }
    if (const auto* task = FindStep(kDownloadCenterSteps, type); task && task->work) {
        return bind(m_downloadCenter, task->work);
    }
    return {};
}

}  // namespace ts::uimgr
