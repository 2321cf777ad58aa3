/*
 * Three constant tables map the name of the control behind a click, a selection change or a
 * list-item event to the operation it starts. Each row gives the update type, a mask of RK_ flags
 * for what the operation takes from the sender, a RouteRecord choice and a fifth field. The fifth
 * field is 0 in every row but two, which hold a UT_ type. Each lookup scans only its own table,
 * compares names exactly, with case, and returns the first match or nullptr. The returned pointer
 * points into a static array, so it stays valid for the whole run.
 */
#include "tsuimgr/operationroute.h"

#include "tsuimgr/updatetype.h"

namespace ts::uimgr {

namespace {

// Shorthands that keep each row on one line; each is an OR of RK_ flags. For example, S12AA sets
// RK_STR1, RK_STR2, RK_ANY1 and RK_ANY2, and S12A drops RK_ANY2.
constexpr unsigned S1 = RK_STR1;
constexpr unsigned S12 = RK_STR1 | RK_STR2;
constexpr unsigned S12A = RK_STR1 | RK_STR2 | RK_ANY1;
constexpr unsigned S12AA = RK_STR1 | RK_STR2 | RK_ANY1 | RK_ANY2;
constexpr unsigned A1 = RK_ANY1;
// Most rows use D; a few choose explicitly. btnPaperListNameInExamPage and
// btnPaperListNameInMyExamPage both start UT_EXAM_PAPERLIST with S12A and differ only in
// RouteRecord::No against RouteRecord::Yes.
constexpr RouteRecord D = RouteRecord::Default;

// Clicks. Several buttons may share an operation: btnHistoryInSubCaption, btnMyHistoryInMinePage
// and btnMyHistoryMoreInMinePage all start UT_HOMEPAGE_HISTORY_INIT with RK_NONE.
// btnSubmitQuestionInExamPage and btnSubjectListInExamPage both start UI_EXAM_QUESTIONSUBMIT. The
// second adds RK_BARG1_FALSE to S12A and carries UT_EXAM_PAPERINIT as its fifth field, where the
// first carries UT_EXAM_PAPERSUBMIT. No sender appears twice; a second row with an existing name
// would never be found, since Find stops at the first.
constexpr OperationRoute kClickRoutes[] = {
    {"btnMineInSubCaption", UT_HOMEPAGE_MINE_INIT, RK_NONE, D, 0},
    {"btnHistoryInSubCaption", UT_HOMEPAGE_HISTORY_INIT, RK_NONE, D, 0},
    {"btnMyHistoryInMinePage", UT_HOMEPAGE_HISTORY_INIT, RK_NONE, D, 0},
    {"btnMyHistoryMoreInMinePage", UT_HOMEPAGE_HISTORY_INIT, RK_NONE, D, 0},
    {"btnCollectInSubCaption", UT_HOMEPAGE_COLLECT_INIT, RK_NONE, D, 0},
    {"btnMyCollectInMinePage", UT_HOMEPAGE_COLLECT_INIT, RK_NONE, D, 0},
    {"btnMyCollectMoreInMinePage", UT_HOMEPAGE_COLLECT_INIT, RK_NONE, D, 0},
    {"btnDownloadInSubCaption", UT_HOMEPAGE_DOWNLOAD_INIT, RK_NONE, D, 0},
    {"btnMyDownloadInMinePage", UT_HOMEPAGE_DOWNLOAD_INIT, RK_NONE, D, 0},
    {"btnMyDownloadMoreInMinePage", UT_HOMEPAGE_DOWNLOAD_INIT, RK_NONE, D, 0},
    {"btnPersonalSettingInMinePage", UT_HOMEPAGE_MINE_PERSONALCENTER, RK_NONE, D, 0},
    {"btnMyCourseInMinePage", UT_HOMEPAGE_MINE_MYCOURSE, RK_NONE, D, 0},
    {"btnMyCourseMoreInMinePage", UT_HOMEPAGE_MINE_MYCOURSE, RK_NONE, D, 0},
    {"btnMyExamInMinePage", UT_HOMEPAGE_MINE_MYEXAM, RK_NONE, D, 0},
    {"btnMyExamMoreInMinePage", UT_HOMEPAGE_MINE_MYEXAM, RK_NONE, D, 0},
    {"btnMyQuestionInMinePage", UT_HOMEPAGE_MINE_MYQUESTION, RK_NONE, D, 0},
    {"btnMyQuestionMoreInMinePage", UT_HOMEPAGE_MINE_MYQUESTION, RK_NONE, D, 0},
    {"btnMyErrorQuestionInMinePage", UT_HOMEPAGE_MINE_MYERRORQUESTION, RK_NONE, D, 0},
    {"btnMyErrorQuestionMoreInMinePage", UT_HOMEPAGE_MINE_MYERRORQUESTION, RK_NONE, D, 0},
    {"btnCustomerCenterInMinePage", UT_HOMEPAGE_MINE_CUSTOMERCENTER, RK_NONE, D, 0},
    {"btnCustomerCenterMoreInMinePage", UT_HOMEPAGE_MINE_CUSTOMERCENTER, RK_NONE, D, 0},
    {"btnMyOpinionInMinePage", UT_HOMEPAGE_MINE_MYOPINION, RK_NONE, D, 0},
    {"btnMyOpinionMoreInMinePage", UT_HOMEPAGE_MINE_MYOPINION, RK_NONE, D, 0},
    {"btnMoreForClassifyCourseHomepage", UT_COURSE_INIT, RK_NONE, D, 0},
    {"btnMoreForRecommendCourseHomepage", UT_HOMEPAGE_RECOMMENDCOURSE, RK_NONE, D, 0},
    {"btnMoreForHotCourseHomepage", UT_HOMEPAGE_HOTCOURSE, RK_NONE, D, 0},
    {"btn_classifycoursehomepage", UT_COURSE_CONTENT, S1, D, 0},
    {"btnSubjectNameInMainContent", UT_COURSE_CLASSLIST, S12AA, D, 0},
    {"btnViewSubjectInMainContent", UT_COURSE_CLASSLIST, S12AA, D, 0},
    {"btnSubjectNameInMyMainContent", UT_COURSE_CLASSLIST, S12AA, D, 0},
    {"btnViewSubjectInMyMainContent", UT_COURSE_CLASSLIST, S12AA, D, 0},
    {"btnDownloadSubjectInMainContent", UT_COURSE_CLASSDOWNLIST, S12AA, D, 0},
    {"btnDownloadSubjectInMyMainContent", UT_COURSE_CLASSDOWNLIST, S12AA, D, 0},
    {"btnDownloadFileInCourseVideo", UT_COURSE_DOWNLOADINGVIDEO, RK_NONE, D, 0},
    {"btnDownloadDocumentInCourseVideo", UT_COURSE_OPER_DOWNLOADINGDOCUMENT, S12A, D, 0},
    {"btnCoursePageInMainForDownload", UT_COURSE_OPER_DOWNLOADVIDEO, S12A, D, 0},
    {"btnDeleteItemInDownloadPage", UT_HOMEPAGE_OPER_REMOVEDOWNLOADINGITEM, A1, D, 0},
    {"btnItemOperateInDownloadPage", UT_HOMEPAGE_OPER_PAUSEDOWNLOADINGITEM, A1, D, 0},
    {"btnDeleteItemForDownloadedInDownloadPage", UT_HOMEPAGE_OPER_REMOVEDOWNLOADEDITEM, A1, D, 0},
    {"btnPauseForDownloadingInDownloadPage", UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_PAUSE, RK_NONE, D,
     0},
    {"btnDownloadForDownloadingInDownloadPage", UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_CONTINUE,
     RK_NONE, D, 0},
    {"btnDeleteForDownloadingInDownloadPage", UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_REMOVE, RK_NONE,
     D, 0},
    {"btnDeleteForDownloadedInDownloadPage", UT_HOMEPAGE_OPER_DOWNLOADED_SELECT_REMOVE, RK_NONE, D,
     0},
    {"btnPaperListNameInExamPage", UT_EXAM_PAPERLIST, S12A, RouteRecord::No, 0},
    {"btnPaperListNameInMyExamPage", UT_EXAM_PAPERLIST, S12A, RouteRecord::Yes, 0},
    {"btnStartDoPaperInExamPage", UT_EXAM_PAPERSTART, S12A, D, 0},
    {"btnRestartDoPaperInExamPage", UT_EXAM_PAPERRESTART, S12A, D, 0},
    {"btnPaperRestartInExamPage", UT_EXAM_PAPERRESTART, S12A, D, 0},
    {"btnContinueDoPaperInExamPage", UT_EXAM_PAPERCONTINUE, S12A, D, 0},
    {"btnViewAnalysizeInExamPage", UT_EXAM_PAPERANALYSIS, S12A, D, 0},
    {"btnPaperAnalysisAllInExamPage", UT_EXAM_PAPERANALYSIS, S12A, D, 0},
    {"btnQuestionTitleMoreInCollectPage", UT_EXAM_PAPERANALYSIS_COLLECT, A1, D, 0},
    {"btnMyErrorPaperInExamPage", UT_EXAM_PAPERERROR, S12A, RouteRecord::No, 0},
    {"btnPaperAnalysisErrorInExamPage", UT_EXAM_PAPERERROR, S12A, RouteRecord::No, 0},
    {"btnCatalogNameInMyErrorPaparList", UT_EXAM_PAPERERROR, A1, RouteRecord::Yes, 0},
    {"btnMyCollectPaperInExamPage", UT_HOMEPAGE_COLLECTQUESTIONLIST, RK_NONE, D, 0},
    {"btnSubjectListItemNameInExamPage", UT_EXAM_QUESTIONINFO, S12A, D, 0},
    {"btnNextQuestionInExamPage", UI_EXAM_QUESTIONNEXT, S12A, D, 0},
    {"btnPrevQuestionInExamPage", UI_EXAM_QUESTIONPREV, S12A, D, 0},
    {"btnSubmitQuestionInExamPage", UI_EXAM_QUESTIONSUBMIT, S12A, D, UT_EXAM_PAPERSUBMIT},
    {"btnCollectQuestionInExamPage", UI_EXAM_QUESTIONCOLLECT, S12A, D, 0},
    {"btnSubjectListInExamPage", UI_EXAM_QUESTIONSUBMIT, S12A | RK_BARG1_FALSE, D,
     UT_EXAM_PAPERINIT},
    {"btnSubjectListForAnalysisInExamPage", UT_EXAM_PAPERINIT_ANALYSIS, S12A, D, 0},
    {"btnNextQuestionForAnalysisInExamPage", UI_EXAM_QUESTIONNEXT_ANALYSIS, S12A, D, 0},
    {"btnPrevQuestionForAnalysisInExamPage", UI_EXAM_QUESTIONPREV_ANALYSIS, S12A, D, 0},
    {"btnPreviousPageInQuestionPage", UT_QUESTION_CONTENT_PRIVPAGE, S12, D, 0},
    {"btnNextPageInQuestionPage", UT_QUESTION_CONTENT_NEXTPAGE, S12, D, 0},
    {"btnSearchQuestionInQuestionPage", UT_QUESTION_CONTENT_SEARCH, S12, D, 0},
    {"btnQuestionTitleInQuestionPage", UT_QUESTION_ANSWER, S12A, D, 0},
    {"btnQuestionStatusInQuestionPage", UT_QUESTION_ANSWER, S12A, D, 0},
    {"btnMyQuestionTitleInMyQuestionPage", UT_QUESTION_ANSWER, S12A, D, 0},
    {"btnMyQuestionStatusInMyQuestionPage", UT_QUESTION_ANSWER, S12A, D, 0},
    {"btnSubmitAnswerInQuestionPage", UT_QUESTION_SUBMITANSWER, S1, D, 0},
    {"btnPoseQuestionInQuestionPage", UT_QUESTION_POSE, S12A, D, 0},
    {"btnPoseMyQuestionInMyQuestionPage", UT_QUESTION_POSE, S12A, D, 0},
    {"btnSubmitQuestionInQuestionPage", UT_QUESTION_SUBMITPOSE, RK_NONE, D, 0},
    {"btnDowntypeName", UT_DOWNLOAD_DOWNITEMLIST, S12A, D, 0},
    {"btnViewDowntype", UT_DOWNLOAD_DOWNITEMLIST, S12A, D, 0},
    {"btnDownloadDownitemInDownitemList", UT_DOWNLOAD_OPER_DOWNLOADDOWNITEM, S12A, D, 0},
};

// Selection changes of options. The five caption options start each section's INIT type, and
// optCourseClassifyInSubCaption starts UT_HOMEPAGE_INIT too. The one-level and two-level options
// of a section share a type and differ only in the mask. For example, optOneLevelClassifyCourse
// sends UT_COURSE_CONTENT with S1, and optTwoLevelClassifyCourse sends the same type with S12.
constexpr OperationRoute kSelectRoutes[] = {
    {"optHomepageInCaption", UT_HOMEPAGE_INIT, RK_NONE, D, 0},
    {"optCourseInCaption", UT_COURSE_INIT, RK_NONE, D, 0},
    {"optExamInCaption", UT_EXAM_INIT, RK_NONE, D, 0},
    {"optQuestionInCaption", UT_QUESTION_INIT, RK_NONE, D, 0},
    {"optDownloadInCaption", UT_DOWNLOAD_INIT, RK_NONE, D, 0},
    {"optCourseClassifyInSubCaption", UT_HOMEPAGE_INIT, RK_NONE, D, 0},
    {"optRecommendCourseInSubCaption", UT_HOMEPAGE_RECOMMENDCOURSE, RK_NONE, D, 0},
    {"optHotCourseInSubCaption", UT_HOMEPAGE_HOTCOURSE, RK_NONE, D, 0},
    {"optOneLevelClassifyCourse", UT_COURSE_CONTENT, S1, D, 0},
    {"optTwoLevelClassifyCourse", UT_COURSE_CONTENT, S12, D, 0},
    {"optAllVideoInCourseVideo", UT_COURSE_CLASSLIST, S12AA, D, 0},
    {"optDownloadVideoInCourseVideo", UT_COURSE_CLASSDOWNLIST, S12AA, D, 0},
    {"optOneLevelClassifyCourseForExam", UT_EXAM_CONTENT, S1, D, 0},
    {"optTwoLevelClassifyCourseForExam", UT_EXAM_CONTENT, S12, D, 0},
    {"optOneLevelClassifyCourseForQuestion", UT_QUESTION_CONTENT, S1, D, 0},
    {"optTwoLevelClassifyCourseForQuestion", UT_QUESTION_CONTENT, S12, D, 0},
    {"optOneLevelClassifyCourseForDownloadCenter", UT_DOWNLOAD_CONTENT, S1, D, 0},
    {"optTwoLevelClassifyCourseForDownloadCenter", UT_DOWNLOAD_CONTENT, S12, D, 0},
    {"optDownloadingListInDownloadPage", UT_HOMEPAGE_DOWNLOADING, RK_NONE, D, 0},
    {"optDownloadedListInDownloadPage", UT_HOMEPAGE_DOWNLOADED, RK_NONE, D, 0},
    {"optCourseListInCollectPage", UT_HOMEPAGE_COLLECTCOURSELIST, RK_NONE, D, 0},
    {"optQuestionListInCollectPage", UT_HOMEPAGE_COLLECTQUESTIONLIST, RK_NONE, D, 0},
    {"optOneLevelClassifyMyCourse", UT_HOMEPAGE_MINE_MYCOURSE, S1, D, 0},
    {"optTwoLevelClassifyMyCourse", UT_HOMEPAGE_MINE_MYCOURSE, S12, D, 0},
    {"optOneLevelClassifyCourseForMyExam", UT_HOMEPAGE_MINE_MYEXAM, S1, D, 0},
    {"optTwoLevelClassifyCourseForMyExam", UT_HOMEPAGE_MINE_MYEXAM, S12, D, 0},
    {"optOneLevelClassifyCourseForMyQuestion", UT_HOMEPAGE_MINE_MYQUESTION, S1, D, 0},
    {"optTwoLevelClassifyCourseForMyQuestion", UT_HOMEPAGE_MINE_MYQUESTION, S12, D, 0},
};

// List-item events. Each lceOpenMoreFor row pairs with an InMainContent row of the same type whose
// mask adds RK_STR2, e.g. UT_EXAM_CONTENT with S1 or with S12.
constexpr OperationRoute kItemRoutes[] = {
    {"lceOpenMoreForCourse", UT_COURSE_CONTENT, S1, D, 0},
    {"lceOpenMoreForExam", UT_EXAM_CONTENT, S1, D, 0},
    {"lceOpenMoreForQuestion", UT_QUESTION_CONTENT, S1, D, 0},
    {"lceOpenMoreForDownload", UT_DOWNLOAD_CONTENT, S1, D, 0},
    {"lceOpenMoreForCourseInMainContent", UT_COURSE_CONTENT, S12, D, 0},
    {"lceOpenMoreForExamInMainContent", UT_EXAM_CONTENT, S12, D, 0},
    {"lceOpenMoreForQuestionInMainContent", UT_QUESTION_CONTENT, S12, D, 0},
    {"lceOpenMoreForDownloadInMainContent", UT_DOWNLOAD_CONTENT, S12, D, 0},
    {"lceExamInfoInMainContentItemInExamPage", UT_EXAM_PAPERLIST, S12A, D, 0},
};

// A linear scan in table order. std::string == against the row's C string is an exact,
// case-sensitive match, so "BtnMineInSubCaption" finds nothing. An empty name also finds nothing,
// since no row has one.
template <std::size_t N>
const OperationRoute* Find(const OperationRoute (&table)[N], const std::string& sender) {
    for (const OperationRoute& route : table) {
        if (sender == route.sender) {
            return &route;
        }
    }
    return nullptr;
}

}  // namespace

// Searches the click table only: a name listed in another table, such as optHomepageInCaption,
// gives nullptr here.
const OperationRoute* FindClickRoute(const std::string& sender) {
    return Find(kClickRoutes, sender);
}
// Selection table only; optDownloadInCaption, for example, gives the row with UT_DOWNLOAD_INIT.
const OperationRoute* FindSelectRoute(const std::string& sender) {
    return Find(kSelectRoutes, sender);
}
// Item table only; lceOpenMoreForCourse, for example, gives UT_COURSE_CONTENT with S1.
const OperationRoute* FindItemRoute(const std::string& sender) {
    return Find(kItemRoutes, sender);
}

}  // namespace ts::uimgr
