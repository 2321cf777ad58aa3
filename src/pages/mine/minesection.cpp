/*
 * Drives the member's personal pages of the main window through SectionHost. A Show handler
 * selects the tab pages and clears the list it owns. When the member is signed in, it fetches data
 * from HomePageDataMgr and adds rows, then switches between the list and its empty-state control.
 * The three "my" pages share one flow: FillMyOneLevelBar picks a level-one classification from the
 * cached m_memberClassify, then a Fill call fetches its level-two classes, adds one button each
 * and lists the chosen class's entries. m_memberClassify is reloaded by the header page and
 * whenever the signed-in member differs from m_classifyMember. Uncollecting asks the service first
 * and only then drops the row.
 */
#include "pages/mine/minesection.h"

#include <cstdint>
#include <vector>

#include "core/cachetree.h"
#include "core/format.h"
#include "core/globalmgr.h"
#include "httpmgr/connectionmark.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/classifybars.h"
#include "pages/classifybarui.h"
#include "pages/mine/courselistforcollectui.h"
#include "pages/mine/courselistforhistoryui.h"
#include "pages/mine/myerrorpaperlistui.h"
#include "pages/mine/myexaminfoinmaincontentui.h"
#include "pages/mine/myquestioninfoinmaincontentui.h"
#include "pages/mine/mysubjectlistui.h"
#include "pages/mine/questionlistforcollectui.h"
#include "pages/pagecontrols.h"
#include "pages/question/questioniteminfo.h"
#include "pages/sectionhost.h"
#include "toolkit/containerui.h"
#include "toolkit/imagefileattr.h"
#include "toolkit/labelui.h"

namespace ts {

namespace {

// Pages of tabMainContent.
constexpr int kMinePage = 4;
// These are tab positions passed to SelectTabPage, so they follow the page order of
// tabMainContent.
constexpr int kHistoryPage = 5;
constexpr int kCollectPage = 6;

// Pages of tabMinePage.
constexpr int kHeaderPage = 0;
// These are positions within tabMinePage, selected after tabMainContent has been switched to
// kMinePage.
constexpr int kPersonalCenterPage = 1;
constexpr int kMyCoursePage = 2;
constexpr int kMyExamPage = 3;
constexpr int kMyQuestionPage = 4;
constexpr int kErrorPaperPage = 5;
constexpr int kFeedbackPage = 7;

// One page of every kind: the lists hold every entry the member has.
constexpr std::int32_t kAllEntries = 1000;

// Colours of the account-state label: state 1 gets kPayingMemberColor, any other state gets
// kMemberColor.
constexpr DWORD kPayingMemberColor = 0xffffd700;
constexpr DWORD kMemberColor = 0xff333333;

// ShowMainPage clears each of these caption options, so no caption entry stays highlighted while a
// personal page shows.
const char* const kCaptionOptions[] = {"optHomepageInCaption", "optCourseInCaption",
                                       "optExamInCaption", "optQuestionInCaption",
                                       "optDownloadInCaption"};

// The entry whose id is `wantedId`, else the first; -1 when there is none.
template <class T, class IdOf>
int ChooseEntry(const std::vector<T>& entries, const std::string& wantedId, IdOf idOf) {
    // The first entry whose id matches wins. An empty wantedId never matches, so it falls back to
    // entry 0. For example, ids {"a","b"} give 1 for "b", 0 for "z" or "", and -1 for no entries.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!wantedId.empty() && idOf(entries[i]) == wantedId) {
            return static_cast<int>(i);
        }
    }
    return entries.empty() ? -1 : 0;
}

// One button per classification of a "my" page's reply (entries with an id and a name); the
// chosen one is selected.
template <class T>
void FillTwoLevelButtons(ClassifyBarUI* bar, const std::string& oneLevelId,
                         const std::vector<T>& classes, int chosen) {
    // With no bar, nothing is added.
    if (bar == nullptr) {
        return;
    }
    // All buttons of this fill share one group name taken from NewUniqueId.
    const std::string group = NewUniqueId();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        auto record = std::make_shared<TwoLevelClassifyItemInfo>();
        record->oneLevelId = oneLevelId;
        record->twoLevelId = classes[i].id;
        record->name = classes[i].courseClassName;
        record->displayName = classes[i].courseClassName;
        record->parentId = oneLevelId;
        record->groupName = group;
        // Only index 0 is marked first, and only index `chosen` is selected. With chosen -1, no
        // button starts selected.
        record->first = i == 0;
        record->selected = static_cast<int>(i) == chosen;
        bar->AddButton(record, record->name, record->name, group, record->first, record->selected);
    }
}

// Text and colour change only when the named control is found as a Label; otherwise the call does
// nothing.
void SetLabelText(CPaintManagerUI& pm, const char* name, const std::string& text, DWORD colour) {
    if (auto* label = FindControlAs<CLabelUI>(pm, name, "Label")) {
        label->SetText(text);
        label->SetTextColor(colour);
    }
}

}  // namespace

// Keeps a reference to host, so the host must outlive this section.
MineSection::MineSection(SectionHost& host) : m_host(host) {}

// ---------------------------------------------------------------- pages

void MineSection::ShowMainPage(int page) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    SelectTabPage(pm, "tabMainContent", page);
    // Runs after the tab switch, for every main page shown from here.
    for (const char* option : kCaptionOptions) {
        ClearOptionSelected(pm, option);
    }
}

void MineSection::ShowMinePage(int subPage) {
    // The mine page is selected first so that the sub-page switch happens inside a visible page.
    ShowMainPage(kMinePage);
    SelectTabPage(m_host.GetPaintManager(), "tabMinePage", subPage);
}

void MineSection::ShowCollectPage(int tab) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    ShowMainPage(kCollectPage);
    SelectTabPage(pm, "tabCollectPage", tab);
    // Tab 0 highlights the course option; any other tab value highlights the question option.
    MarkOptionSelected(pm,
                       tab == 0 ? "optCourseListInCollectPage" : "optQuestionListInCollectPage");
}

void MineSection::ShowEmptyState(const char* listName, const char* emptyName) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    auto* list = FindControlAs<CContainerUI>(pm, listName, "Container");
    // A missing list counts as empty. In that case the empty control is shown and the list name is
    // hidden.
    const bool empty = list == nullptr || list->GetCount() == 0;
    SetControlVisible(pm, listName, !empty);
    SetControlVisible(pm, emptyName, empty);
}

// ---------------------------------------------------------------- the member

void MineSection::ShowMemberPicture(const std::string& control, const std::string& photo,
                                    int size) {
    // The prefetch is requested before the cached path is read. An empty path leaves the picture
    // unchanged.
    m_host.PrefetchImage(photo);
    const std::string path = GetCachedImagePath(photo);
    CControlUI* picture = m_host.GetPaintManager().FindControl(control);
    if (picture != nullptr && !path.empty()) {
        const std::string side = std::to_string(size);
        // The image is drawn into a square of `size` from the top left; for example, size 100
        // appends dest='0,0,100,100'.
        picture->SetBkImage(ImageFileAttr(path) + " dest='0,0," + side + "," + side + "'");
    }
}

void MineSection::RefreshMemberClassify() {
    // Joins the ids of level "0" classes with commas; for example, roots 3 and 7 give "3,7". These
    // ids are sent with the member id to fetch the member's level-one classifications.
    std::string rootIds;
    for (const CourseClassItem& item : m_host.GetAllCourseClass().courseClassList) {
        if (item.courseClassLevel == "0") {
            rootIds += (rootIds.empty() ? "" : ",") + item.id;
        }
    }
    CourseClassListReply reply;
    HomePageDataMgr::Instance().getMyCourseClassifyLv1(GetMemberId(), rootIds, reply);
    CheckReplyStatus(m_host, reply.status);
    // The reply is stored together with the member it was fetched for, so FillMyOneLevelBar can
    // tell when it belongs to someone else.
    m_memberClassify = reply;
    m_classifyMember = GetMemberId();
}

void MineSection::ShowMemberHeader(SectionOperation&) {
    ShowMinePage(kHeaderPage);
    m_host.UpdateLoginStatus();
    // The header sub-page is shown even when nobody is signed in; data is loaded only for a
    // signed-in member.
    if (!IsLoggedIn()) {
        return;
    }
    MemberInfo info;
    HomePageDataMgr::Instance().getMemberInfo(GetMemberId(), info);
    CheckReplyStatus(m_host, info.status);
    // The picture is set only when the reply names the current member, so a reply for anyone else
    // leaves the picture as it was.
    if (info.id == GetMemberId()) {
        ShowMemberPicture("btnUserImageInMinePage", info.photo, 100);
    }
    RefreshMemberClassify();
}

void MineSection::ShowPersonalCenter(SectionOperation&) {
    ShowMinePage(kPersonalCenterPage);
    // Stops after switching pages when sign-in is refused, so the fields keep their earlier
    // contents.
    if (!RequireSignIn(m_host)) {
        return;
    }
    MemberInfo info;
    HomePageDataMgr::Instance().getMemberInfo(GetMemberId(), info);
    CheckReplyStatus(m_host, info.status);
    if (info.id != GetMemberId()) {
        return;
    }
    CPaintManagerUI& pm = m_host.GetPaintManager();
    ShowMemberPicture("lblUserImageForPersonalCenterInMinePage", info.photo, 30);
    SetControlText(pm, "lblUserNameForPersonalCenterInMinePage", info.accounts);
    // Only state 1 counts as paying; it picks both the label text and kPayingMemberColor.
    const bool paying = info.state == 1;
    SetLabelText(pm, "lblAccountStateForPersonalCenterInMinePage", paying ? "会员用户" : "普通用户",
                 paying ? kPayingMemberColor : kMemberColor);
    SetControlText(pm, "lblEmailForPersonalCenterInMinePage", info.emailBind);
    SetControlText(pm, "lblPhoneNumForPersonalCenterInMinePage", info.phoneBind);
    SetControlText(pm, "lblCompanyForPersonalCenterInMinePage", info.company);
    SetControlText(pm, "lblPositionForPersonalCenterInMinePage", info.position);
}

// ---------------------------------------------------------------- the "my" pages

std::string MineSection::FillMyOneLevelBar(const char* barName, const std::string& wantedId) {
    // Empty reply used when signed out, so the bar never gets buttons from a cached
    // m_memberClassify.
    static const CourseClassListReply kNone;
    // Classifications fetched for another member are not this member's.
    if (IsLoggedIn() && m_classifyMember != GetMemberId()) {
        RefreshMemberClassify();
    }
    auto* bar = FindControlAs<ClassifyBarUI>(m_host.GetPaintManager(), barName, "ClassifyBar");
    // Returns the level-one id FillOneLevelBar chose; the "my" handlers store it back into
    // strArg1.
    return FillOneLevelBar(bar, IsLoggedIn() ? m_memberClassify : kNone, wantedId);
}

void MineSection::ShowMyCourses(SectionOperation& op) {
    ShowMinePage(kMyCoursePage);
    // The result is not checked. The bars are still filled, from kNone when nobody is signed in.
    RequireSignIn(m_host);
    // strArg1 becomes the chosen level-one id, while strArg2 is still only the wanted level-two id
    // and is passed on unchanged.
    op.strArg1 = FillMyOneLevelBar("cbcOneLevelClassifyMyCoursePage", op.strArg1);
    FillMyCourses(op.strArg1, op.strArg2);
}

void MineSection::ShowMyExams(SectionOperation& op) {
    ShowMinePage(kMyExamPage);
    RequireSignIn(m_host);
    op.strArg1 = FillMyOneLevelBar("cbcOneLevelClassifyMyExamPage", op.strArg1);
    FillMyExams(op.strArg1, op.strArg2);
}

void MineSection::ShowMyQuestions(SectionOperation& op) {
    ShowMinePage(kMyQuestionPage);
    RequireSignIn(m_host);
    op.strArg1 = FillMyOneLevelBar("cbcOneLevelClassifyMyQuestionPage", op.strArg1);
    FillMyQuestions(op.strArg1, op.strArg2);
}

void MineSection::FillMyCourses(const std::string& oneLevelId, const std::string& wantedId) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    auto* bar = FindControlAs<ClassifyBarUI>(pm, "cbcTwoLevelClassifyMyCoursePage", "ClassifyBar");
    auto* subjects = FindControlAs<MySubjectListUI>(pm, "cbcMyCourseInfoInMainContent",
                                                    "MyCourseInfoInMainContent");
    // Both are cleared before any request, so an empty oneLevelId or an empty reply leaves them
    // empty.
    if (bar != nullptr) bar->RemoveAll();
    if (subjects != nullptr) subjects->RemoveAll();
    MyCourseClassifyReply reply;
    // No request is made without a level-one id. The empty reply then makes ChooseEntry return -1.
    if (!oneLevelId.empty()) {
        HomePageDataMgr::Instance().getMyCourseClassify(oneLevelId, GetMemberId(), reply);
        CheckReplyStatus(m_host, reply.status);
    }
    const std::vector<MyCourseClassItem>& classes = reply.courseClassList;
    const int chosen = ChooseEntry(classes, wantedId, [](const auto& c) { return c.id; });
    FillTwoLevelButtons(bar, oneLevelId, classes, chosen);
    // Only the chosen class's net courses become subject rows; other classes appear only as bar
    // buttons.
    if (chosen >= 0 && subjects != nullptr) {
        const MyCourseClassItem& chosenClass = classes[static_cast<std::size_t>(chosen)];
        for (const MyNetCourseItem& course : chosenClass.netCourseList) {
            SubjectListItemInfo item;
            item.oneLevelId = oneLevelId;
            item.twoLevelId = chosenClass.id;
            item.subjectId = course.netCourseId;
            item.subjectName = course.netCourseName;
            item.litimg = course.litimg;
            item.courseClassId = course.courseClassId;
            item.courseClassName = course.courseClassName;
            subjects->AddItem(item);
        }
    }
    // Runs even when nothing was fetched, so the empty control replaces the list.
    ShowEmptyState("cbcMyCourseInfoInMainContent", "ctlEmptyInMyCoursePage");
}

void MineSection::FillMyExams(const std::string& oneLevelId, const std::string& wantedId) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    auto* bar = FindControlAs<ClassifyBarUI>(pm, "cbcTwoLevelClassifyMyExamPage", "ClassifyBar");
    auto* entries = FindControlAs<MyExamInfoInMainContentUI>(pm, "cbcMyExamInfoInMainContent",
                                                             "MyExamInfoInMainContent");
    if (bar != nullptr) bar->RemoveAll();
    if (entries != nullptr) entries->RemoveAll();
    PaperListReply reply;
    if (!oneLevelId.empty()) {
        HomePageDataMgr::Instance().getMyPaper(oneLevelId, GetMemberId(), reply);
        CheckReplyStatus(m_host, reply.status);
    }
    const std::vector<PaperClassItem>& classes = reply.courseClasslist;
    const int chosen = ChooseEntry(classes, wantedId, [](const auto& c) { return c.id; });
    FillTwoLevelButtons(bar, oneLevelId, classes, chosen);
    if (chosen >= 0 && entries != nullptr) {
        const PaperClassItem& chosenClass = classes[static_cast<std::size_t>(chosen)];
        // Every paper of every paper type in the chosen class becomes one row, labelled with the
        // class's name.
        for (const PaperTypeItem& type : chosenClass.paperTypeList) {
            for (const PaperItem& paper : type.paperList) {
                entries->AddItem(ExamInfoInMainContentItemInfo::Of(oneLevelId, chosenClass.id,
                                                                   chosenClass.id, type, paper),
                                 chosenClass.courseClassName);
            }
        }
    }
    // The empty state covers both a missing class and a class with no papers.
    ShowEmptyState("cbcMyExamInfoInMainContent", "ctlEmptyInMyExamPage");
}

void MineSection::FillMyQuestions(const std::string& oneLevelId, const std::string& wantedId) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    auto* bar =
        FindControlAs<ClassifyBarUI>(pm, "cbcTwoLevelClassifyMyQuestionPage", "ClassifyBar");
    if (bar != nullptr) bar->RemoveAll();
    MyProblemClassReply reply;
    if (!oneLevelId.empty()) {
        HomePageDataMgr::Instance().getMyNetProblemCourseClass(GetMemberId(), oneLevelId, reply);
        CheckReplyStatus(m_host, reply.status);
    }
    const std::vector<MyProblemClassItem>& classes = reply.courseClassList;
    const int chosen = ChooseEntry(classes, wantedId, [](const auto& c) { return c.id; });
    // One group name for this fill's buttons. The pose record below starts with only oneLevelId,
    // so with no chosen class its twoLevelId stays empty.
    const std::string group = NewUniqueId();
    // Posing a question from here files it under the chosen classification.
    auto pose = std::make_shared<TwoLevelClassifyQuestionPageItemInfo>();
    pose->oneLevelId = oneLevelId;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        auto record = std::make_shared<TwoLevelClassifyQuestionPageItemInfo>();
        record->oneLevelId = oneLevelId;
        record->groupName = group;
        record->twoLevelId = classes[i].id;
        record->name = classes[i].courseClassName;
        record->questionCount = classes[i].problemCount;
        record->selected = static_cast<int>(i) == chosen;
        if (record->selected) {
            // A copy of the selected record, so the pose button's record is a separate object from
            // the bar button's record.
            pose = std::make_shared<TwoLevelClassifyQuestionPageItemInfo>(*record);
        }
        if (bar != nullptr) {
            const std::string text =
                record->name + "(" + std::to_string(record->questionCount) + ")";
            // The button text appends the count; for example, name "A" with 12 questions shows
            // "A(12)", and the bare name is passed as well.
            bar->AddButton(record, text, record->name, group, i == 0, record->selected);
        }
    }
    // Done after the loop so the pose button gets the chosen class, or the level-one-only record
    // when none was chosen.
    SetRowRecord(pm.FindControl("btnPoseMyQuestionInMyQuestionPage"), pose);
    SetControlText(
        pm, "lblMyQuestionTypeNameAndNumInMyQuestionPage",
        chosen < 0 ? std::string()
                   : pose->name + "【{c #F12C1D}" + std::to_string(pose->questionCount) + "{/c}】");
    // pose->twoLevelId is empty when no class was chosen, which leaves the question list empty.
    FillQuestionsOf(oneLevelId, pose->twoLevelId);
}

void MineSection::FillQuestionsOf(const std::string& oneLevelId, const std::string& twoLevelId) {
    auto* questions = FindControlAs<MyQuestionInfoInMainContentUI>(
        m_host.GetPaintManager(), "cdcMyQuestionInfoInMainContent", "MyQuestionInfoInMainContent");
    if (questions != nullptr) questions->RemoveAll();
    // With no level-two id, no request is made and the empty state shows.
    if (!twoLevelId.empty() && questions != nullptr) {
        // The member's own questions (kind 0), all on one page (counted from 0).
        ProblemListReply reply;
        HomePageDataMgr::Instance().getNetProblemList(twoLevelId, 0, kAllEntries, GetMemberId(), "",
                                                      0, reply);
        CheckReplyStatus(m_host, reply.status);
        for (const ProblemItem& problem : reply.netProblemList) {
            questions->AddItem(
                QuestionInfoInMainContentItemInfo::Of(problem, oneLevelId, twoLevelId));
        }
    }
    ShowEmptyState("cdcMyQuestionInfoInMainContent", "ctlEmptyInMyQuestionPage");
}

// ---------------------------------------------------------------- the other sub-pages

void MineSection::ShowErrorPapers(SectionOperation&) {
    ShowMinePage(kErrorPaperPage);
    auto* papers = FindControlAs<MyErrorPaperListUI>(m_host.GetPaintManager(),
                                                     "cdcMyErrorPaperList", "MyErrorPaperList");
    // Cleared before the sign-in check, so a signed-out member sees the empty state rather than an
    // earlier member's papers.
    if (papers != nullptr) papers->RemoveAll();
    if (RequireSignIn(m_host)) {
        ErrorQuestionListReply reply;
        // This request counts pages from 1, while the question request above counts from 0.
        HomePageDataMgr::Instance().getErrorQuestionList(GetMemberId(), 1, kAllEntries, reply);
        CheckReplyStatus(m_host, reply.status);
        for (const ErrorCatalogItem& catalog : reply.paperCatalogList) {
            if (papers != nullptr) papers->AddItem(catalog);
        }
    }
    ShowEmptyState("cdcMyErrorPaperList", "ctlEmptyInMyErrorPaperPage");
}

void MineSection::OpenCustomerCenter(SectionOperation&) {
    ShowMainPage(kMinePage);
    m_host.OpenServiceWebSite();
}

void MineSection::ShowFeedback(SectionOperation&) {
    ShowMinePage(kFeedbackPage);
}

// ---------------------------------------------------------------- history and collections

void MineSection::ShowHistory(SectionOperation&) {
    ShowMainPage(kHistoryPage);
    auto* rows = FindControlAs<CourseListForHistoryUI>(
        m_host.GetPaintManager(), "cdcCourseListForHistory", "CourseListForHistory");
    // Cleared before the sign-in check so that a signed-out view never keeps old rows.
    if (rows != nullptr) rows->RemoveAll();
    if (RequireSignIn(m_host)) {
        PlayLogReply reply;
        HomePageDataMgr::Instance().videoPlayLogList(GetMemberId(), reply);
        CheckReplyStatus(m_host, reply.status);
        for (const PlayLogItem& item : reply.netCourseList) {
            // The download is requested first. An image not yet cached gives an empty path, and
            // that row shows kDefaultImage.
            m_host.PrefetchImage(item.img);
            if (rows != nullptr) rows->AddItem(item, GetCachedImagePath(item.img));
        }
    }
    ShowEmptyState("cdcCourseListForHistory", "ctlEmptyInHistoryPage");
}

void MineSection::ShowCollectedCourses(SectionOperation&) {
    ShowCollectPage(0);
    auto* rows = FindControlAs<CourseListForCollectUI>(
        m_host.GetPaintManager(), "cdcCourseListForCollect", "CourseListForCollect");
    if (rows != nullptr) rows->RemoveAll();
    if (RequireSignIn(m_host)) {
        CollectListReply reply;
        // The fourth argument picks the kind: 0 here fills reply.netCourseList, and 1 in
        // ShowCollectedQuestions fills reply.questionList.
        HomePageDataMgr::Instance().getMyCollectList(GetMemberId(), 1, kAllEntries, 0, reply);
        CheckReplyStatus(m_host, reply.status);
        for (const CollectCourseItem& item : reply.netCourseList) {
            m_host.PrefetchImage(item.litimg);
            if (rows != nullptr) rows->AddItem(item, GetCachedImagePath(item.litimg));
        }
    }
    ShowEmptyState("cdcCourseListForCollect", "ctlEmptyCourseInCollectPage");
}

void MineSection::ShowCollectedQuestions(SectionOperation&) {
    ShowCollectPage(1);
    auto* rows = FindControlAs<QuestionListForCollectUI>(
        m_host.GetPaintManager(), "cdcQuestionListForCollect", "QuestionListForCollect");
    if (rows != nullptr) rows->RemoveAll();
    if (RequireSignIn(m_host)) {
        CollectListReply reply;
        HomePageDataMgr::Instance().getMyCollectList(GetMemberId(), 1, kAllEntries, 1, reply);
        CheckReplyStatus(m_host, reply.status);
        for (const CollectQuestionItem& question : reply.questionList) {
            // Each question is kept as an exam SubjectListItemInfo with only id and title.
            // UncollectQuestion reads this record back from the row.
            exam::SubjectListItemInfo item;
            item.id = question.id;
            item.title = question.questionTitle;
            if (rows != nullptr) rows->AddItem(item);
        }
    }
    ShowEmptyState("cdcQuestionListForCollect", "ctlEmptyQuestionInCollectPage");
}

bool MineSection::CancelCollect(const std::string& id, const char* flag) {
    // A non-empty OfflineRefusal message stops the call before any request and is shown as a
    // notice.
    if (const std::string offline = OfflineRefusal("取消收藏"); !offline.empty()) {
        m_host.ShowNotice(offline);
        return false;
    }
    ActionReply reply;
    HomePageDataMgr::Instance().doCancelCollect(GetMemberId(), id, flag, reply);
    CheckReplyStatus(m_host, reply.status);
    // When the service refuses, its message is shown, or a default one when it sent none, and
    // false keeps the row.
    if (!reply.result) {
        m_host.ShowWarning(reply.msg.empty() ? "取消收藏失败" : reply.msg);
        return false;
    }
    return true;
}

void MineSection::UncollectCourse(CControlUI* sender) {
    const auto course = GetRowRecordAs<CollectCourseItemInfo>(sender);
    // The row must carry a record, the member must be signed in, and the service must accept the
    // cancel (flag "0"). Any failure returns with the list unchanged.
    if (!course || !RequireSignIn(m_host) || !CancelCollect(course->id, "0")) {
        return;
    }
    if (auto* rows = FindControlAs<CourseListForCollectUI>(
            m_host.GetPaintManager(), "cdcCourseListForCollect", "CourseListForCollect")) {
        // course was read from the row itself, so RemoveItem can find that row by its record.
        rows->RemoveItem(course);
    }
    // Rechecked after removal, so taking out the last row shows the empty control.
    ShowEmptyState("cdcCourseListForCollect", "ctlEmptyCourseInCollectPage");
}

void MineSection::UncollectQuestion(CControlUI* sender) {
    const auto question = GetRowRecordAs<exam::SubjectListItemInfo>(sender);
    // Same order as UncollectCourse, with flag "1" for questions.
    if (!question || !RequireSignIn(m_host) || !CancelCollect(question->id, "1")) {
        return;
    }
    if (auto* rows = FindControlAs<QuestionListForCollectUI>(
            m_host.GetPaintManager(), "cdcQuestionListForCollect", "QuestionListForCollect")) {
        rows->RemoveItem(question);
    }
    // Rechecked after removal, so the last removed question brings up the empty control.
    ShowEmptyState("cdcQuestionListForCollect", "ctlEmptyQuestionInCollectPage");
}

}  // namespace ts
