// The personal pages against the demo service: the member header and personal details, the
// three "my" pages with their classification bars, the error papers, the play history and the
// collections (each filled for demo, empty for guard), the rows that lead into the player, the
// course and exam pages and the Q&A pages, taking things out of the collection, and the names
// the pages look up.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "commonuimgr/htmlui.h"
#include "core/cachetree.h"
#include "core/globalmgr.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/exam/examiteminfo.h"
#include "pages/mine/courselistforcollectui.h"
#include "pages/mine/mineiteminfo.h"
#include "pages/pagecontrols.h"
#include "pages/question/questioniteminfo.h"
#include "pages/recordrows.h"
#include "pages/rowfill.h"
#include "pages/sectionoperation.h"
#include "player/playerframewnd.h"
#include "player/playmgr.h"
#include "toolkit/containerui.h"
#include "toolkit/labelui.h"
#include "toolkit/tablayoutui.h"
#include "toolkit/uiwait.h"
#include "toolkit/windowregistry.h"
#include "tsuimgr/sectionfixture.h"

namespace ts::test {

namespace {

// Row-list control names shared by several tests, including the skin-name check at the end.
constexpr const char* kHistory = "cdcCourseListForHistory";
constexpr const char* kCollectedCourses = "cdcCourseListForCollect";
constexpr const char* kCollectedQuestions = "cdcQuestionListForCollect";
constexpr const char* kErrorPapers = "cdcMyErrorPaperList";

// A classification bar of a "my" page: its control and option names.
struct Bar {
    // The row-list control holding the bar's options.
    const char* list;
    // The name of the option control inside each row of that list.
    const char* option;
};

// Service ids of a member's collection of one kind ("0" course wares, "1" questions).
std::vector<std::string> CollectedIds(const std::string& memberId, int kind) {
    // Asks the service directly, not through the page, for page 1 with room for 1000 entries. Ids
    // from both reply lists are appended, course wares first.
    CollectListReply reply;
    HomePageDataMgr::Instance().getMyCollectList(memberId, 1, 1000, kind, reply);
    std::vector<std::string> ids;
    for (const auto& course : reply.netCourseList) ids.push_back(course.id);
    for (const auto& question : reply.questionList) ids.push_back(question.id);
    return ids;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Extends SectionTest, whose m_frame, PutOp, RowControl and RowCount are used below. Every
// operation the frame runs is recorded, so a test can check what a click asked for.
class MineTest : public SectionTest {
  protected:
    void SetUp() override {
        SectionTest::SetUp();
        // Set after SectionTest::SetUp, because m_frame exists only from then on.
        m_frame->SetOperationObserver([this](const uimgr::UPageParam& op) { m_ops.push_back(op); });
    }
    // Closes each player window found by title and waits up to 5 s for the registry to stop
    // returning that same window. A window that stays records a failure and ends the loop rather
    // than spinning forever.
    void TearDown() override {
        // A player opened from the history is ownerless: close it before the window goes.
        while (WindowImplBase* player = CWindowRegistry::FindWindow(CPlayerFrameWnd::kTitle)) {
            player->Close(IDOK);
            if (!WaitFor(
                    [player] {
                        return CWindowRegistry::FindWindow(CPlayerFrameWnd::kTitle) != player;
                    },
                    5000)) {
                ADD_FAILURE() << "the player window did not go";
                break;
            }
        }
        SectionTest::TearDown();
    }

    // Returns -1 when the tab layout is missing, which never equals an expected index.
    int Tab(const std::string& name) {
        auto* tab = FindControlAs<CTabLayoutUI>(m_frame->GetPaintManager(), name, "TabLayout");
        return tab ? tab->GetCurSel() : -1;
    }
    // A missing control yields "<missing name>", so a failing EXPECT shows which name was absent
    // instead of crashing.
    std::string Text(const std::string& name) {
        CControlUI* control = Find(*m_frame, name);
        return control ? control->GetText() : "<missing " + name + ">";
    }
    std::string RowText(const std::string& list, int row, const std::string& name) {
        CControlUI* control = RowControl(list, row, name);
        return control ? control->GetText() : "<missing " + name + ">";
    }
    // False both when the control is absent and when it is hidden.
    bool Shown(const std::string& name) {
        CControlUI* control = Find(*m_frame, name);
        return control != nullptr && control->IsVisible();
    }
    // The option texts of a bar, and the record of its selected option.
    std::vector<std::string> OptionTexts(const Bar& bar) {
        std::vector<std::string> texts;
        for (int i = 0; i < RowCount(bar.list); ++i) {
            texts.push_back(RowText(bar.list, i, bar.option));
        }
        return texts;
    }
    // Returns the record of the first selected option in row order, or nullptr when nothing is
    // selected or the bar has no rows.
    ListItemRecordPtr SelectedOption(const Bar& bar) {
        for (int i = 0; i < RowCount(bar.list); ++i) {
            CControlUI* option = RowControl(bar.list, i, bar.option);
            if (IsOptionSelected(option)) return GetRowRecord(option);
        }
        return nullptr;
    }
    // The text of the first block of a collected question's title.
    std::string QuestionTitle(int row) {
        // Gives "" when the row control is missing, when GetInterface gives null, or when the
        // title has no blocks.
        CControlUI* control =
            RowControl(kCollectedQuestions, row, "htmlQuestionTitleInCollectPage");
        auto* html = control ? static_cast<CHtmlUI*>(control->GetInterface("Html")) : nullptr;
        if (html == nullptr || html->GetCount() == 0) return "";
        CControlUI* text = FindInRow(html->GetItemAt(0), "lblHtmlText");
        return text ? text->GetText() : "";
    }
    // The question the analysis page shows.
    std::shared_ptr<exam::SubjectListItemInfo> AnalysedQuestion() {
        // The analysed question's record is read from the next-question button of the analysis
        // page.
        return GetRowRecordAs<exam::SubjectListItemInfo>(
            Find(*m_frame, "btnNextQuestionForAnalysisInExamPage"));
    }
    // Scans from newest to oldest, so the result is the latest operation of that type. The pointer
    // points into m_ops and becomes invalid once m_ops grows through another push_back.
    const uimgr::UPageParam* LastOp(std::int32_t type) {
        for (auto it = m_ops.rbegin(); it != m_ops.rend(); ++it) {
            if (it->eUpdateType == type) return &*it;
        }
        return nullptr;
    }

    // Filled by the observer in the order the operations run, and never cleared within a test.
    std::vector<uimgr::UPageParam> m_ops;
};

TEST_F(MineTest, MemberHeaderShowsTheMemberAndAsksForItsClassifications) {
    // The expectations assume the signed-in member is 10001, shown as demo.
    PutOp(uimgr::UT_HOMEPAGE_MINE_INIT);
    // The mine page is index 4 of the main tab and its overview is sub-page 0. Index 1 of the
    // login tab is the signed-in view; index 0, the signed-out view, is checked further down.
    EXPECT_EQ(Tab("tabMainContent"), 4);
    EXPECT_EQ(Tab("tabMinePage"), 0);
    EXPECT_EQ(Tab("tabUserLoginInMinePage"), 1);
    EXPECT_EQ(Text("lblUserNameOrTipsInMinePage"), "demo");
    // The background image names the cached file path with a 100x100 destination, whether or not
    // the download has finished yet.
    const std::string photo =
        GetCachedImagePath(Service().BaseUrl() + "/files/img/member-10001.png");
    EXPECT_EQ(Find(*m_frame, "btnUserImageInMinePage")->GetBkImage(),
              "file='" + photo + "' dest='0,0,100,100'");
    // The level-one classifications are asked for below the root classification (level "0").
    Json::Value log;
    // The service's control endpoint returns a JSON log of the calls to one interface; a size of 1
    // means the page asked exactly once.
    std::istringstream(Service().Get("/control/requests?interface=getMyCourseClassifyLv1")) >> log;
    ASSERT_EQ(log["requests"].size(), 1u);
    const std::string query = log["requests"][0]["query"].asString();
    EXPECT_NE(query.find("memberId=10001"), std::string::npos) << query;
    EXPECT_NE(query.find("pId=100"), std::string::npos) << query;
    // Only the picture waits for it: image downloads may queue behind others.
    WaitFor([&] { return std::filesystem::exists(photo); }, 10000);
    Pump(1100);  // a picture missing at the last repaint is looked for again after a second
    KeepPicture(*m_frame, "mine-overview.png");

    // Signed out: the slogan and the sign-in button, nothing asked of the service.
    SignOutState();
    // The count is taken before the operation, so any request made while signed out shows up as a
    // difference.
    const int asked = Service().RequestCount("getMemberInfo");
    PutOp(uimgr::UT_HOMEPAGE_MINE_INIT);
    EXPECT_EQ(Tab("tabUserLoginInMinePage"), 0);
    EXPECT_NE(Text("lblUserNameOrTipsInMinePage"), "demo");
    EXPECT_EQ(Service().RequestCount("getMemberInfo"), asked);
}

TEST_F(MineTest, PersonalCenterShowsTheMembersDetailsAndKind) {
    struct Case {
        const char* memberId;
        const char* account;
        const char* kind;
        DWORD colour;
        const char* email;
    };
    // Two members of different kinds. Each case signs in and then reruns the operation, so the
    // page is refilled from the service each time. The kind label's colour is compared as a raw
    // DWORD.
    const Case cases[] = {
        {"10001", "demo", "普通用户", 0xff333333, "zhangsan@example.com"},
        {"10002", "vip", "会员用户", 0xffffd700, "lisi@example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        SignIn(c.memberId, c.account);
        PutOp(uimgr::UT_HOMEPAGE_MINE_PERSONALCENTER);
        EXPECT_EQ(Tab("tabMinePage"), 1);
        EXPECT_EQ(Text("lblUserNameForPersonalCenterInMinePage"), c.account);
        EXPECT_EQ(Text("lblAccountStateForPersonalCenterInMinePage"), c.kind);
        auto* state = FindControlAs<CLabelUI>(
            m_frame->GetPaintManager(), "lblAccountStateForPersonalCenterInMinePage", "Label");
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetTextColor(), c.colour);
        EXPECT_EQ(Text("lblEmailForPersonalCenterInMinePage"), c.email);
        // Only the first eight characters are compared, so the rest of the number may vary.
        EXPECT_EQ(Text("lblPhoneNumForPersonalCenterInMinePage").substr(0, 8), "13800000");
        EXPECT_FALSE(Text("lblCompanyForPersonalCenterInMinePage").empty());
        EXPECT_FALSE(Text("lblPositionForPersonalCenterInMinePage").empty());
        // The picture is matched by the member id in its file name, which proves that the picture
        // changed between the two cases.
        EXPECT_NE(Find(*m_frame, "lblUserImageForPersonalCenterInMinePage")
                      ->GetBkImage()
                      .find("member-" + std::string(c.memberId)),
                  std::string::npos);
    }
    // Only the second member's picture is waited for, because it is the one on screen when the
    // picture is kept.
    const std::string photo =
        GetCachedImagePath(Service().BaseUrl() + "/files/img/member-10002.png");
    // Only the picture waits for it: image downloads may queue behind others.
    WaitFor([&] { return std::filesystem::exists(photo); }, 10000);
    Pump(1100);
    KeepPicture(*m_frame, "mine-personalcenter.png");
}

TEST_F(MineTest, MyPagesOfferTheMembersClassificationsAndWhatItHasInThem) {
    // What demo has under 会计职称 (101): its two classifications, and the first row's text
    // for the first and for the second of them.
    struct Case {
        std::int32_t type;
        Bar one;
        Bar two;
        const char* list;
        const char* empty;
        const char* rowControl;
        std::vector<std::string> twoLevelTexts;
        int firstRows;
        std::string firstRow;
        std::string secondRow;
    };
    // Each case gives one page type with its two bars, row list, empty note and the control read
    // from the first row. The expected texts are the service's data for demo.
    const Case cases[] = {
        {uimgr::UT_HOMEPAGE_MINE_MYCOURSE,
         {"cbcOneLevelClassifyMyCoursePage", "optOneLevelClassifyMyCourse"},
         {"cbcTwoLevelClassifyMyCoursePage", "optTwoLevelClassifyMyCourse"},
         "cbcMyCourseInfoInMainContent",
         "ctlEmptyInMyCoursePage",
         "btnSubjectNameInMyMainContent",
         {"初级会计实务", "经济法基础"},
         2,
         "初级会计实务·基础精讲",
         "经济法基础·精讲班"},
        {uimgr::UT_HOMEPAGE_MINE_MYEXAM,
         {"cbcOneLevelClassifyMyExamPage", "optOneLevelClassifyCourseForMyExam"},
         {"cbcTwoLevelClassifyMyExamPage", "optTwoLevelClassifyCourseForMyExam"},
         "cbcMyExamInfoInMainContent",
         "ctlEmptyInMyExamPage",
         "btnPaperListNameInMyExamPage",
         {"初级会计实务", "经济法基础"},
         1,
         "初级会计实务(2024版)章节练习------【初级会计实务】",
         "经济法基础(2024版)章节练习------【经济法基础】"},
        {uimgr::UT_HOMEPAGE_MINE_MYQUESTION,
         {"cbcOneLevelClassifyMyQuestionPage", "optOneLevelClassifyCourseForMyQuestion"},
         {"cbcTwoLevelClassifyMyQuestionPage", "optTwoLevelClassifyCourseForMyQuestion"},
         "cdcMyQuestionInfoInMainContent",
         "ctlEmptyInMyQuestionPage",
         "lblTwoLevelCourseNameInMyQuestionPage",
         {"初级会计实务(9)", "经济法基础(1)"},
         9,
         "初级会计实务",
         "经济法基础"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Nothing wanted: the first classifications, and the chosen one is kept for the history.
        const auto op = PutOp(c.type);
        EXPECT_EQ(Tab("tabMainContent"), 4);
        // The mine sub-page index is derived by subtracting 15 from the update type, so each of
        // these types must sit exactly 15 above its tab index.
        EXPECT_EQ(Tab("tabMinePage"), c.type - 15);
        EXPECT_EQ(op->strArg1, "101");
        EXPECT_EQ(OptionTexts(c.one), (std::vector<std::string>{"会计职称", "计算机"}));
        ASSERT_TRUE(SelectedOption(c.one));
        // A level-one record keeps its id in TextField(0), a level-two record keeps its id in
        // TextField(1), and 10101 is the first level-two option under 101.
        EXPECT_EQ(SelectedOption(c.one)->TextField(0), "101");
        EXPECT_EQ(OptionTexts(c.two), c.twoLevelTexts);
        ASSERT_TRUE(SelectedOption(c.two));
        EXPECT_EQ(SelectedOption(c.two)->TextField(1), "10101");
        // The row count differs per page: two course rows, one exam row and nine question rows for
        // 10101.
        ASSERT_EQ(RowCount(c.list), c.firstRows);
        EXPECT_EQ(RowText(c.list, 0, c.rowControl), c.firstRow);

        // The second level-two option, as the user chooses it.
        SendNotify(*m_frame, "selectchanged", RowControl(c.two.list, 1, c.two.option));
        ASSERT_NE(LastOp(c.type), nullptr);
        EXPECT_EQ(LastOp(c.type)->strArg2, "10102");
        ASSERT_TRUE(SelectedOption(c.two));
        EXPECT_EQ(SelectedOption(c.two)->TextField(1), "10102");
        ASSERT_GE(RowCount(c.list), 1);
        EXPECT_EQ(RowText(c.list, 0, c.rowControl), c.secondRow);
        // With rows present, the list is shown and the page's empty note is hidden.
        EXPECT_TRUE(Shown(c.list));
        EXPECT_FALSE(Shown(c.empty));

        // The other level-one classification brings its own level-two ones.
        SendNotify(*m_frame, "selectchanged", RowControl(c.one.list, 1, c.one.option));
        EXPECT_EQ(SelectedOption(c.one)->TextField(0), "103");
        for (const std::string& text : OptionTexts(c.two)) {
            EXPECT_TRUE(text.find("初级会计") == std::string::npos) << text;
        }
    }
    // Reopening each page with both ids given restores 101/10101 after the loop. The exam page's
    // first row reports its paper count, and the question header wraps the count 9 in a colour
    // tag.
    PutOp(uimgr::UT_HOMEPAGE_MINE_MYEXAM, "101", "10101");
    EXPECT_EQ(RowText("cbcMyExamInfoInMainContent", 0, "lblPaperSizeInMyExamPage"), "6套题");
    PutOp(uimgr::UT_HOMEPAGE_MINE_MYQUESTION, "101", "10101");
    EXPECT_EQ(Text("lblMyQuestionTypeNameAndNumInMyQuestionPage"),
              "初级会计实务【{c #F12C1D}9{/c}】");
    KeepPicture(*m_frame, "mine-myquestions.png");
    PutOp(uimgr::UT_HOMEPAGE_MINE_MYCOURSE, "101", "10101");
    KeepPicture(*m_frame, "mine-mycourses.png");
}

TEST_F(MineTest, MyRowsOpenTheCourseExamAndQuestionPages) {
    PutOp(uimgr::UT_HOMEPAGE_MINE_MYCOURSE);
    // Clicking the subject of the first course row leads to the course page's video view for that
    // course, with its video rows filled.
    Click(RowControl("cbcMyCourseInfoInMainContent", 0, "btnSubjectNameInMyMainContent"));
    EXPECT_EQ(Tab("tabMainContent"), 1);
    EXPECT_EQ(Tab("tabCoursePage"), 1);
    EXPECT_EQ(Tab("tabCourseVideo"), 0);
    EXPECT_EQ(Text("lblCourseNameInCourseVideo"), "初级会计实务·基础精讲");
    EXPECT_GT(RowCount("cbcCourseVideo"), 0);

    PutOp(uimgr::UT_HOMEPAGE_MINE_MYEXAM);
    // The first exam row opens a paper list of 6 rows and pushes a paper-list operation onto the
    // history.
    Click(RowControl("cbcMyExamInfoInMainContent", 0, "btnPaperListNameInMyExamPage"));
    EXPECT_EQ(Tab("tabMainContent"), 2);
    EXPECT_EQ(Tab("tabExamPage"), 1);
    EXPECT_EQ(RowCount("cbcPaperListInExamPage"), 6);
    EXPECT_EQ(m_frame->GetHistory().back()->eUpdateType, uimgr::UT_EXAM_PAPERLIST);

    // The Q&A pages get the question's record, and the pose form the chosen classification.
    PutOp(uimgr::UT_HOMEPAGE_MINE_MYQUESTION);
    CControlUI* title =
        RowControl("cdcMyQuestionInfoInMainContent", 0, "btnMyQuestionTitleInMyQuestionPage");
    ASSERT_NE(title, nullptr);
    // The title button carries the question's row record, and its tooltip is the full problem
    // title.
    const auto row = GetRowRecordAs<QuestionInfoInMainContentItemInfo>(title);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->id.empty());
    EXPECT_EQ(title->GetToolTip(), row->problemTitle);
    const std::string state =
        RowText("cdcMyQuestionInfoInMainContent", 0, "btnMyQuestionStatusInMyQuestionPage");
    // Either status text is accepted, since it depends on the service's data for that question.
    EXPECT_TRUE(state == "已解决" || state == "未解决") << state;
    // The click runs a question-answer operation: strArg1 is the level-one id, and anyArg1 carries
    // the row's record, whose twoLevelId is set from the chosen classification, 10101.
    Click(title);
    const uimgr::UPageParam* answer = LastOp(uimgr::UT_QUESTION_ANSWER);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->strArg1, "101");
    const auto carried = RecordArg<QuestionInfoInMainContentItemInfo>(answer->anyArg1);
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->id, row->id);
    EXPECT_EQ(carried->twoLevelId, "10101");

    // The pose button takes both ids from the classifications currently chosen, here 101 and 10102
    // given explicitly.
    PutOp(uimgr::UT_HOMEPAGE_MINE_MYQUESTION, "101", "10102");
    Click(Find(*m_frame, "btnPoseMyQuestionInMyQuestionPage"));
    const uimgr::UPageParam* pose = LastOp(uimgr::UT_QUESTION_POSE);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->strArg1, "101");
    EXPECT_EQ(pose->strArg2, "10102");
}

TEST_F(MineTest, ErrorPapersListTheWrongAnswersAndOpenThem) {
    PutOp(uimgr::UT_HOMEPAGE_MINE_MYERRORQUESTION);
    EXPECT_EQ(Tab("tabMinePage"), 5);
    // demo has three error papers. The first row shows its single-choice and multiple-choice
    // counts, 0 and 1, wrapped in colour tags.
    ASSERT_EQ(RowCount(kErrorPapers), 3);
    EXPECT_EQ(RowText(kErrorPapers, 0, "btnCatalogNameInMyErrorPaparList"),
              "第三章 负债与所有者权益");
    EXPECT_EQ(RowText(kErrorPapers, 0, "lblCheckOneInMyErrorPaparList"),
              "单选题: {c #F12C1D}0{/c}");
    EXPECT_EQ(RowText(kErrorPapers, 0, "lblCheckManyInMyErrorPaparList"),
              "多选题: {c #F12C1D}1{/c}");
    // The count label's tooltip repeats the catalog name.
    EXPECT_EQ(RowControl(kErrorPapers, 0, "lblCheckManyInMyErrorPaparList")->GetToolTip(),
              "第三章 负债与所有者权益");
    EXPECT_EQ(RowText(kErrorPapers, 0, "lblCreateTimeInMyErrorPaparList"), "2024-05-29 21:25");
    EXPECT_FALSE(Shown("ctlEmptyInMyErrorPaperPage"));
    KeepPicture(*m_frame, "mine-errorpapers.png");

    // The catalog name opens the exam page's analysis sub-page (index 4) at question 60301, and
    // the history records a paper-error operation.
    Click(RowControl(kErrorPapers, 0, "btnCatalogNameInMyErrorPaparList"));
    EXPECT_EQ(Tab("tabMainContent"), 2);
    EXPECT_EQ(Tab("tabExamPage"), 4);
    ASSERT_TRUE(AnalysedQuestion());
    EXPECT_EQ(AnalysedQuestion()->id, "60301");
    EXPECT_EQ(m_frame->GetHistory().back()->eUpdateType, uimgr::UT_EXAM_PAPERERROR);
}

TEST_F(MineTest, HistoryListsWhatWasWatchedAndPlaysItAgain) {
    PutOp(uimgr::UT_HOMEPAGE_HISTORY_INIT);
    EXPECT_EQ(Tab("tabMainContent"), 5);
    // demo has five history rows; the first row's texts come from the most recently watched course
    // ware.
    ASSERT_EQ(RowCount(kHistory), 5);
    EXPECT_FALSE(Shown("ctlEmptyInHistoryPage"));
    CControlUI* name = RowControl(kHistory, 0, "btnCoursewareNameInHistoryPage");
    EXPECT_EQ(name->GetText(), "第一章 总论(35%)");
    EXPECT_EQ(name->GetToolTip(), "课件名称:第一章 总论(35%)");
    EXPECT_EQ(RowText(kHistory, 0, "btnSubjectNameInHistoryPage"), "初级会计实务 全程班（240讲）");
    EXPECT_EQ(RowText(kHistory, 0, "lblTeacherNameInHistoryPage"), "王明");
    EXPECT_EQ(RowText(kHistory, 0, "lblLastViewTimeInHistoryPage"), "2024-05-31 20:00");
    EXPECT_EQ(RowControl(kHistory, 4, "lblViewTimesInHistoryPage")->GetToolTip(), "播放次数:3");
    // The course image is set to the bare cached path, unlike the member picture, which is wrapped
    // in file= and dest= attributes.
    EXPECT_EQ(RowControl(kHistory, 0, "btnCourseImageInHistoryPage")->GetBkImage(),
              GetCachedImagePath(Service().BaseUrl() + "/files/img/cw-2023-01.png"));
    const std::string picture =
        GetCachedImagePath(Service().BaseUrl() + "/files/img/cw-200101.png");
    // Only the picture waits for it: image downloads may queue behind others.
    WaitFor([&] { return std::filesystem::exists(picture); }, 10000);
    Pump(1100);  // a picture missing at the last repaint is looked for again after a second
    KeepPicture(*m_frame, "mine-history.png");

    Click(RowControl(kHistory, 2, "btnCoursewareNameInHistoryPage"));  // 201301
    // The window pointer converts to bool for WaitFor; the player window is given up to 5 s to
    // appear.
    ASSERT_TRUE(WaitFor([] { return CWindowRegistry::FindWindow(CPlayerFrameWnd::kTitle); }, 5000));
    ASSERT_NE(PlayMgr::Instance().Current(), nullptr);
    // The play manager's current item must be the clicked row's course ware, not the first row's.
    EXPECT_EQ(PlayMgr::Instance().Current()->cwid, "201301");
    EXPECT_EQ(PlayMgr::Instance().GetLastIndex(), 5);
}

TEST_F(MineTest, CollectionsListCourseWaresAndQuestionsThatOpenTheirAnalysis) {
    PutOp(uimgr::UT_HOMEPAGE_COLLECT_INIT);
    EXPECT_EQ(Tab("tabMainContent"), 6);
    EXPECT_EQ(Tab("tabCollectPage"), 0);
    // demo has four collected course wares; the teacher and subject tooltips carry a label before
    // the name.
    ASSERT_EQ(RowCount(kCollectedCourses), 4);
    EXPECT_EQ(RowText(kCollectedCourses, 0, "btnCoursewareNameInCollectPage"), "第一章 总论(35%)");
    EXPECT_EQ(RowControl(kCollectedCourses, 0, "lblTeacherNameInCollectPage")->GetToolTip(),
              "讲师名称:王明");
    EXPECT_EQ(RowControl(kCollectedCourses, 0, "lblSubjectNameInCollectPage")->GetToolTip(),
              "讲题名称:初级会计实务 全程班（240讲）");
    EXPECT_EQ(GetTagText(RowControl(kCollectedCourses, 0, "btnCoursewareNameInCollectPage")),
              "2023001");  // the course ware the player starts with
    const std::string picture =
        GetCachedImagePath(Service().BaseUrl() + "/files/img/cw-200101.png");
    // Only the picture waits for it: image downloads may queue behind others.
    WaitFor([&] { return std::filesystem::exists(picture); }, 10000);
    Pump(1100);  // a picture missing at the last repaint is looked for again after a second
    KeepPicture(*m_frame, "mine-collect-courses.png");

    // The question-list type switches the collect page to sub-page 1 and selects its option.
    PutOp(uimgr::UT_HOMEPAGE_COLLECTQUESTIONLIST);
    EXPECT_EQ(Tab("tabCollectPage"), 1);
    EXPECT_TRUE(IsOptionSelected(Find(*m_frame, "optQuestionListInCollectPage")));
    ASSERT_EQ(RowCount(kCollectedQuestions), 3);
    EXPECT_EQ(QuestionTitle(0), "现金折扣在实际发生时计入财务费用。");
    KeepPicture(*m_frame, "mine-collect-questions.png");

    // The "more" button of the first collected question opens the analysis sub-page on that
    // question, 60303. A non-empty answer is expected because the collect list alone does not
    // supply one.
    Click(RowControl(kCollectedQuestions, 0, "btnQuestionTitleMoreInCollectPage"));
    EXPECT_EQ(Tab("tabMainContent"), 2);
    EXPECT_EQ(Tab("tabExamPage"), 4);
    ASSERT_TRUE(AnalysedQuestion());
    EXPECT_EQ(AnalysedQuestion()->id, "60303");
    EXPECT_FALSE(AnalysedQuestion()->answer.empty());  // the service's full question

    // Type 36 (the collect page's own option) shows the course wares again.
    PutOp(uimgr::UT_HOMEPAGE_COLLECTCOURSELIST);
    EXPECT_EQ(Tab("tabMainContent"), 6);
    EXPECT_EQ(Tab("tabCollectPage"), 0);
    EXPECT_TRUE(IsOptionSelected(Find(*m_frame, "optCourseListInCollectPage")));

    // Type 14 after the questions were on show: the course wares it fetched are what is
    // shown, not the question list of the earlier visit.
    PutOp(uimgr::UT_HOMEPAGE_COLLECTQUESTIONLIST);
    ASSERT_EQ(Tab("tabCollectPage"), 1);
    PutOp(uimgr::UT_HOMEPAGE_COLLECT_INIT);
    EXPECT_EQ(Tab("tabCollectPage"), 0);
    EXPECT_TRUE(IsOptionSelected(Find(*m_frame, "optCourseListInCollectPage")));
    EXPECT_FALSE(IsOptionSelected(Find(*m_frame, "optQuestionListInCollectPage")));
}

TEST_F(MineTest, UncollectingRemovesTheRowAndTheServicesEntry) {
    PutOp(uimgr::UT_HOMEPAGE_COLLECT_INIT);
    ASSERT_EQ(RowCount(kCollectedCourses), 4);
    // No message box appears, the row disappears, the next row (201301) moves up to index 0, and
    // the service no longer lists 2023001 for member 10001.
    Click(RowControl(kCollectedCourses, 0, "btnUncollectCourseInCollectPage"));
    EXPECT_TRUE(m_boxTexts.empty());
    ASSERT_EQ(RowCount(kCollectedCourses), 3);
    EXPECT_EQ(GetTagText(RowControl(kCollectedCourses, 0, "lceCourseListForCollect")), "201301");
    EXPECT_FALSE(Contains(CollectedIds("10001", 0), "2023001"));

    // Every question, one after the other: the last one leaves the empty note.
    PutOp(uimgr::UT_HOMEPAGE_COLLECTQUESTIONLIST);
    ASSERT_EQ(RowCount(kCollectedQuestions), 3);
    // Always clicks row 0, so the list shrinks by one after each click: 3, 2, 1, 0.
    for (int left = 3; left > 0; --left) {
        Click(RowControl(kCollectedQuestions, 0, "btnUncollectQuestionInCollectPage"));
        ASSERT_EQ(RowCount(kCollectedQuestions), left - 1);
    }
    // An empty collection of kind 1 confirms that each click reached the service, not only the
    // page.
    EXPECT_TRUE(CollectedIds("10001", 1).empty());
    EXPECT_TRUE(Shown("ctlEmptyQuestionInCollectPage"));
    EXPECT_FALSE(Shown(kCollectedQuestions));
    EXPECT_TRUE(m_boxTexts.empty());
}

TEST_F(MineTest, ARefusedUncollectSaysWhyAndKeepsTheRow) {
    PutOp(uimgr::UT_HOMEPAGE_COLLECT_INIT);
    // A course ware the service does not know: its own message.
    auto* rows = FindControlAs<CourseListForCollectUI>(m_frame->GetPaintManager(),
                                                       kCollectedCourses, "CourseListForCollect");
    ASSERT_NE(rows, nullptr);
    CollectCourseItem unknown;
    unknown.id = "no-such-ware";
    unknown.netCourseName = "已下架的课件";
    rows->AddItem(unknown, "");
    // Index 4 is the added row, after the four rows from the service. The box shows the service's
    // own message, and the row stays.
    Click(RowControl(kCollectedCourses, 4, "btnUncollectCourseInCollectPage"));
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"收藏的内容不存在"});
    EXPECT_EQ(RowCount(kCollectedCourses), 5);

    // No reply at all: the fixed text.
    m_boxTexts.clear();
    // The service is made to answer doCancelCollect with an HTML 500 page; a non-empty result is
    // taken as the fault being in place.
    ASSERT_FALSE(AddFault("doCancelCollect", "html500").empty());
    Click(RowControl(kCollectedCourses, 0, "btnUncollectCourseInCollectPage"));
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"取消收藏失败"});
    EXPECT_EQ(RowCount(kCollectedCourses), 5);
    ClearFaults();
    // Once the faults are cleared, 2023001 is still collected, so the failed click changed nothing
    // on the service.
    EXPECT_TRUE(Contains(CollectedIds("10001", 0), "2023001"));
}

TEST_F(MineTest, AMemberWithNothingSeesEmptyPages) {
    // Fill the pages for demo first: guard's pages must not keep any of it.
    const std::int32_t types[] = {
        uimgr::UT_HOMEPAGE_HISTORY_INIT,        uimgr::UT_HOMEPAGE_COLLECT_INIT,
        uimgr::UT_HOMEPAGE_COLLECTQUESTIONLIST, uimgr::UT_HOMEPAGE_MINE_MYCOURSE,
        uimgr::UT_HOMEPAGE_MINE_MYEXAM,         uimgr::UT_HOMEPAGE_MINE_MYQUESTION,
        uimgr::UT_HOMEPAGE_MINE_MYERRORQUESTION};
    // Every page is filled for demo first, so leftovers would show if guard's empty replies did
    // not clear them.
    for (std::int32_t type : types) PutOp(type);
    // SignIn changes only the store; the pages keep demo's rows until each operation is put again
    // below.
    SignIn("10003", "guard");
    struct Case {
        std::int32_t type;
        const char* list;
        const char* empty;
        const char* picture;  // "" for none
    };
    const Case cases[] = {
        {uimgr::UT_HOMEPAGE_HISTORY_INIT, kHistory, "ctlEmptyInHistoryPage",
         "mine-history-empty.png"},
        {uimgr::UT_HOMEPAGE_COLLECT_INIT, kCollectedCourses, "ctlEmptyCourseInCollectPage", ""},
        {uimgr::UT_HOMEPAGE_COLLECTQUESTIONLIST, kCollectedQuestions,
         "ctlEmptyQuestionInCollectPage", ""},
        {uimgr::UT_HOMEPAGE_MINE_MYCOURSE, "cbcMyCourseInfoInMainContent", "ctlEmptyInMyCoursePage",
         "mine-mycourses-empty.png"},
        {uimgr::UT_HOMEPAGE_MINE_MYEXAM, "cbcMyExamInfoInMainContent", "ctlEmptyInMyExamPage", ""},
        {uimgr::UT_HOMEPAGE_MINE_MYQUESTION, "cdcMyQuestionInfoInMainContent",
         "ctlEmptyInMyQuestionPage", ""},
        {uimgr::UT_HOMEPAGE_MINE_MYERRORQUESTION, kErrorPapers, "ctlEmptyInMyErrorPaperPage", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PutOp(c.type);
        EXPECT_EQ(RowCount(c.list), 0);
        EXPECT_FALSE(Shown(c.list));
        EXPECT_TRUE(Shown(c.empty));
        // An empty picture name means no picture is kept for that page.
        if (*c.picture != '\0') KeepPicture(*m_frame, c.picture);
    }
    // Guard has no classifications of its own: the "my" pages offer none.
    for (const char* bar : {"cbcOneLevelClassifyMyCoursePage", "cbcTwoLevelClassifyMyCoursePage",
                            "cbcOneLevelClassifyMyQuestionPage"}) {
        EXPECT_EQ(RowCount(bar), 0) << bar;
    }
    EXPECT_EQ(Text("lblMyQuestionTypeNameAndNumInMyQuestionPage"), "");
    // No message box is expected: an empty page is not an error.
    EXPECT_TRUE(m_boxTexts.empty());
}

TEST_F(MineTest, PagesOfTheMemberSayWhenNobodyIsSignedIn) {
    // Signed out, and signed in without a member id.
    const std::function<void()> states[] = {
        [] { SignOutState(); },
        [] { SignIn("", "nobody"); },
    };
    const std::pair<std::int32_t, const char*> pages[] = {
        {uimgr::UT_HOMEPAGE_HISTORY_INIT, "videoPlayLogList"},
        {uimgr::UT_HOMEPAGE_COLLECT_INIT, "getMyCollectList"},
        {uimgr::UT_HOMEPAGE_COLLECTQUESTIONLIST, "getMyCollectList"},
        {uimgr::UT_HOMEPAGE_MINE_PERSONALCENTER, "getMemberInfo"},
        {uimgr::UT_HOMEPAGE_MINE_MYERRORQUESTION, "getErrorQuestionList"},
        {uimgr::UT_HOMEPAGE_MINE_MYCOURSE, "getMyCourseClassify"},
    };
    for (const auto& state : states) {
        state();
        // For each page, its interface's request count must not change, and exactly one box must
        // show the not-signed-in text. m_boxTexts is cleared per page so each box is counted on
        // its own.
        for (const auto& [type, request] : pages) {
            SCOPED_TRACE(type);
            m_boxTexts.clear();
            const int asked = Service().RequestCount(request);
            PutOp(type);
            EXPECT_EQ(m_boxTexts, std::vector<std::string>{"未登录账号"});
            EXPECT_EQ(Service().RequestCount(request), asked);
        }
    }
}

TEST_F(MineTest, CustomerCentreOpensTheWebSiteAndKeepsTheSubPage) {
    // Two operations run first, so the mine sub-page and the history hold something else before
    // the click.
    PutOp(uimgr::UT_HOMEPAGE_MINE_MYEXAM);
    PutOp(uimgr::UT_HOMEPAGE_HISTORY_INIT);
    // One click both opens an http web page and moves to mine sub-page 3, with a matching
    // customer-centre entry at the end of the history.
    Click(Find(*m_frame, "btnCustomerCenterInMinePage"));
    ASSERT_EQ(m_openedPages.size(), 1u);
    EXPECT_EQ(m_openedPages[0].rfind("http", 0), 0u) << m_openedPages[0];
    EXPECT_EQ(Tab("tabMainContent"), 4);
    EXPECT_EQ(Tab("tabMinePage"), 3);
    EXPECT_EQ(m_frame->GetHistory().back()->eUpdateType, uimgr::UT_HOMEPAGE_MINE_CUSTOMERCENTER);

    // The opinion button switches to sub-page 7 without opening another web page, so the count
    // stays at 1.
    Click(Find(*m_frame, "btnMyOpinionInMinePage"));
    EXPECT_EQ(Tab("tabMinePage"), 7);
    EXPECT_EQ(m_openedPages.size(), 1u);
    KeepPicture(*m_frame, "mine-feedback.png");
}

TEST_F(MineTest, EveryNameTheMinePagesLookUpIsInTheSkins) {
    for (std::int32_t type :
         {uimgr::UT_HOMEPAGE_MINE_MYCOURSE, uimgr::UT_HOMEPAGE_MINE_MYEXAM,
          uimgr::UT_HOMEPAGE_MINE_MYQUESTION, uimgr::UT_HOMEPAGE_MINE_MYERRORQUESTION,
          uimgr::UT_HOMEPAGE_HISTORY_INIT, uimgr::UT_HOMEPAGE_COLLECT_INIT,
          uimgr::UT_HOMEPAGE_COLLECTQUESTIONLIST}) {
        // Each operation runs first so that the row lists are filled; the row-level names further
        // down can only be found in filled rows.
        PutOp(type);
    }
    const char* pageNames[] = {
        "tabMainContent", "tabMinePage", "tabCollectPage", "tabUserLoginInMinePage",
        "btnUserImageInMinePage", "lblUserNameOrTipsInMinePage",
        "lblUserImageForPersonalCenterInMinePage", "lblUserNameForPersonalCenterInMinePage",
        "lblAccountStateForPersonalCenterInMinePage", "lblEmailForPersonalCenterInMinePage",
        "lblPhoneNumForPersonalCenterInMinePage", "lblCompanyForPersonalCenterInMinePage",
        "lblPositionForPersonalCenterInMinePage", "cbcOneLevelClassifyMyCoursePage",
        "cbcTwoLevelClassifyMyCoursePage", "cbcMyCourseInfoInMainContent",
        "cbcOneLevelClassifyMyExamPage", "cbcTwoLevelClassifyMyExamPage",
        "cbcMyExamInfoInMainContent", "cbcOneLevelClassifyMyQuestionPage",
        "cbcTwoLevelClassifyMyQuestionPage", "cdcMyQuestionInfoInMainContent",
        "lblMyQuestionTypeNameAndNumInMyQuestionPage", "btnPoseMyQuestionInMyQuestionPage",
        "cdcMyErrorPaperList", kHistory, kCollectedCourses, kCollectedQuestions,
        "optCourseListInCollectPage", "optQuestionListInCollectPage", "ctlEmptyInHistoryPage",
        "ctlEmptyCourseInCollectPage", "ctlEmptyQuestionInCollectPage", "ctlEmptyInMyCoursePage",
        "ctlEmptyInMyExamPage", "ctlEmptyInMyQuestionPage", "ctlEmptyInMyErrorPaperPage",
        // The entries the routing knows.
        "btnMyCourseInMinePage", "btnMyExamInMinePage", "btnMyQuestionInMinePage",
        "btnMyErrorQuestionInMinePage", "btnMyHistoryInMinePage", "btnMyCollectInMinePage",
        "btnMyDownloadInMinePage", "btnPersonalSettingInMinePage", "btnCustomerCenterInMinePage",
        "btnMyOpinionInMinePage", "btnUserLoginInMinePage", "btnExitLoginInMinePage",
        "btnMyCourseMoreInMinePage", "btnMyExamMoreInMinePage", "btnMyQuestionMoreInMinePage",
        "btnMyErrorQuestionMoreInMinePage", "btnMyHistoryMoreInMinePage",
        "btnMyCollectMoreInMinePage", "btnMyDownloadMoreInMinePage",
        "btnCustomerCenterMoreInMinePage", "btnMyOpinionMoreInMinePage"};
    // EXPECT rather than ASSERT, so every missing name is reported in one run.
    for (const char* name : pageNames) {
        EXPECT_NE(Find(*m_frame, name), nullptr) << name;
    }
    struct RowNames {
        const char* list;
        std::vector<const char*> names;
    };
    const RowNames rows[] = {
        {"cbcOneLevelClassifyMyCoursePage", {"optOneLevelClassifyMyCourse"}},
        {"cbcTwoLevelClassifyMyCoursePage", {"optTwoLevelClassifyMyCourse"}},
        {"cbcOneLevelClassifyMyExamPage", {"optOneLevelClassifyCourseForMyExam"}},
        {"cbcTwoLevelClassifyMyExamPage", {"optTwoLevelClassifyCourseForMyExam"}},
        {"cbcOneLevelClassifyMyQuestionPage", {"optOneLevelClassifyCourseForMyQuestion"}},
        {"cbcTwoLevelClassifyMyQuestionPage", {"optTwoLevelClassifyCourseForMyQuestion"}},
        {"cbcMyCourseInfoInMainContent",
         {"btnSubjectNameInMyMainContent", "btnViewSubjectInMyMainContent",
          "btnDownloadSubjectInMyMainContent", "lceSubjectItemInMyMainContent"}},
        {"cbcMyExamInfoInMainContent",
         {"btnPaperListNameInMyExamPage", "lblPaperSizeInMyExamPage",
          "lceMyExamInfoInMainContentItemInMyExamPage"}},
        {"cdcMyQuestionInfoInMainContent",
         {"lblTwoLevelCourseNameInMyQuestionPage", "btnMyQuestionTitleInMyQuestionPage",
          "btnMyQuestionStatusInMyQuestionPage", "lblMyQuestionUserInMyQuestionPage",
          "lblMyQuestionTimeInMyQuestionPage",
          "lceMyQuestionInfoInMainContentItemInMyQuestionPage"}},
        {"cdcMyErrorPaperList",
         {"btnCatalogNameInMyErrorPaparList", "lblCheckOneInMyErrorPaparList",
          "lblCheckManyInMyErrorPaparList", "lblCreateTimeInMyErrorPaparList",
          "lceMyErrorPaparListItem"}},
        {kHistory,
         {"btnCourseImageInHistoryPage", "btnCoursewareNameInHistoryPage",
          "btnSubjectNameInHistoryPage", "lblLastViewTimeInHistoryPage",
          "lblTeacherNameInHistoryPage", "lblViewTimesInHistoryPage"}},
        {kCollectedCourses,
         {"btnCoursewareNameInCollectPage", "lblTeacherNameInCollectPage",
          "lblSubjectNameInCollectPage", "lceCourseListForCollect", "ctlCourseImageInCollectPage",
          "btnUncollectCourseInCollectPage"}},
        {kCollectedQuestions,
         {"htmlQuestionTitleInCollectPage", "btnQuestionTitleMoreInCollectPage",
          "lceQuestionListForCollect", "btnUncollectQuestionInCollectPage"}},
    };
    for (const RowNames& list : rows) {
        // ASSERT stops the test on an empty list, because row 0 would then have no controls to
        // look up.
        ASSERT_GT(RowCount(list.list), 0) << list.list;
        for (const char* name : list.names) {
            EXPECT_NE(RowControl(list.list, 0, name), nullptr) << list.list << ": " << name;
        }
    }
}

}  // namespace ts::test
