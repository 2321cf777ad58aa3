// What a screen reader learns of the windows: every Tab stop of the main window's sections, the
// sign-in and settings windows and the player has a name and a role; the names made from data
// (banners, exam answers, download rows) tell which one it is; finished downloads and the
// exam's clock are said to the user.
#include <gtest/gtest.h>

#include <QAccessible>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/course/courseiteminfo.h"
#include "pages/download/downloadinglistui.h"
#include "pages/download/downloadsection.h"
#include "pages/exam/examiteminfo.h"
#include "pages/exam/optionlistui.h"
#include "pages/pagecontrols.h"
#include "pages/question/questioniteminfo.h"
#include "pages/recordrows.h"
#include "player/playerframewnd.h"
#include "toolkit/accessibility.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/tablayoutui.h"
#include "toolkit/uiwait.h"
#include "toolkit/windowimplbase.h"
#include "toolkit/windowregistry.h"
#include "tsuimgr/sectionfixture.h"
#include "windows/loginframewnd.h"
#include "windows/settingframewnd.h"

namespace ts::test {

namespace {

// Tab stops a reader cannot tell apart: without a name, or read as a plain pane.
std::vector<std::string> Unnamed(const std::string& view, CControlUI* root) {
    // Each offender line gives the view, the control's name and class, its accessible name in
    // quotes and its role as a plain integer. An empty result means every stop under root passed.
    std::vector<std::string> offenders;
    for (CControlUI* stop : TabOrder(root)) {
        const std::string name = AccessibleNameOf(stop);
        const AccessibleRole role = AccessibleRoleOf(stop);
        if (name.empty() || role == AccessibleRole::Pane) {
            offenders.push_back(view + ": " + stop->GetName() + " (" + stop->GetClass() +
                                ") name \"" + name + "\" role " +
                                std::to_string(static_cast<int>(role)));
        }
    }
    return offenders;
}

// Each entry is prefixed with a newline and two spaces, so a failure message lists one offender
// per indented line. An empty vector gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

}  // namespace

// Builds on SectionTest, whose main window is m_frame, with helpers to open the sign-in window,
// scan tab pages, add download rows, read exam rows and count announcements.
class AccessibleNamesTest : public SectionTest {
  protected:
    void TearDown() override {
        // Players are closed one at a time until the registry finds none under the player's title.
        // After each close it waits for the registry to stop returning that same window. If that
        // wait fails, it records a failure and leaves the loop rather than closing the same window
        // forever.
        while (WindowImplBase* player = CWindowRegistry::FindWindow(CPlayerFrameWnd::kTitle)) {
            player->Close(IDOK);
            if (!WaitFor([player] {
                    return CWindowRegistry::FindWindow(CPlayerFrameWnd::kTitle) != player;
                })) {
                ADD_FAILURE() << "a player window did not go";
                break;
            }
        }
        // The section fixture's teardown runs only after every player is gone or given up on.
        SectionTest::TearDown();
    }

    // Returns null when Create returns 0, so callers must assert on the pointer. On success the
    // window is shown and pumped once before it is handed back.
    static std::unique_ptr<CLoginFrameWnd> OpenLogin() {
        auto login = std::make_unique<CLoginFrameWnd>();
        if (login->Create(nullptr, "登录", UI_WNDSTYLE_DIALOG, 0) == 0u) return nullptr;
        login->ShowWindow(true);
        Pump();
        return login;
    }
    // Pumps first so the op that opened the view has been handled before its Tab stops are read.
    std::vector<std::string> UnnamedInMainWindow(const std::string& view) {
        Pump();
        return Unnamed(view, m_frame->GetPaintManager().GetRoot());
    }
    // Every page of the window's tab layout in turn (the pages its code would select).
    static std::vector<std::string> UnnamedOnEveryPage(WindowImplBase& window,
                                                       const std::string& tabName,
                                                       const std::string& view) {
        std::vector<std::string> offenders;
        // If the tab layout is missing, the EXPECT records a failure and the loop never runs. An
        // empty result then does not mean the window passed.
        auto* tab = FindControlAs<CTabLayoutUI>(window.GetPaintManager(), tabName, "TabLayout");
        EXPECT_NE(tab, nullptr) << tabName;
        for (int page = 0; tab != nullptr && page < tab->GetCount(); ++page) {
            // Each page is selected and pumped, then the whole window root is scanned. Stops
            // outside the tab layout are therefore reported once per page, labelled with the page,
            // e.g. "登录 0" and "登录 1".
            tab->SelectItem(page);
            Pump();
            const std::vector<std::string> found =
                Unnamed(view + " " + std::to_string(page), window.GetPaintManager().GetRoot());
            offenders.insert(offenders.end(), found.begin(), found.end());
        }
        return offenders;
    }
    // Adds one paused ("暂停") downloading row whose task number is "t-" plus the name, e.g. "t-第3讲
    // 资产". The tests expect the row's accessible names to be built from taskname.
    void AddDownloadRows(const std::string& taskName) {
        DownloadingListItemInfo row;
        row.taskno = "t-" + taskName;
        row.taskname = taskName;
        row.subjectname = "初级会计实务";
        row.status = "暂停";
        Downloads().AddDownloadingItems({row});
    }
    // The question on screen is read from the record attached to the next-question button.
    std::shared_ptr<exam::SubjectListItemInfo> ShownQuestion() {
        return GetRowRecordAs<exam::SubjectListItemInfo>(
            Find(*m_frame, "btnNextQuestionInExamPage"));
    }
    // Returns null when the option list is not found or the index is not below its count, so
    // callers assert on the result.
    CControlUI* OptionRow(const char* list, int index) {
        auto* options = FindControlAs<OptionListUI>(m_frame->GetPaintManager(), list, "OptionList");
        return options != nullptr && index < options->GetCount() ? options->GetItemAt(index)
                                                                 : nullptr;
    }
    // Sends the main window a WM_TIMER with timer id 13 as a single tick. The clock test counts
    // each call as one second of the exam.
    void Tick() { m_frame->HandleMessage(WM_TIMER, 13, 0); }
    // How often the text was said to a screen-reader user since the test began (the log
    // keeps what was said; readers only get it while one listens, which none does here).
    int TimesSaid(const std::string& text) {
        // Counts "announce:" lines for the text in the log now, minus those already in the log
        // when the fixture was built. Earlier tests writing to the same log therefore do not
        // count.
        const std::string line = "announce:" + text;
        return CountOccurrences(LogText(), line) - CountOccurrences(m_logAtStart, line);
    }

    // Set in the constructor, which gtest runs before SetUp, so anything logged during SetUp
    // counts toward TimesSaid.
    std::string m_logAtStart = LogText();
};

TEST_F(AccessibleNamesTest, EveryTabStopOfEveryWindowHasANameAndARole) {
    // Record with classification ids 101/10101 and id 9001, passed to the UT_QUESTION_ANSWER op of
    // the "问题" view.
    const auto question = std::make_shared<QuestionInfoInMainContentItemInfo>();
    question->oneLevelId = "101";
    question->twoLevelId = "10101";
    question->id = "9001";
    struct View {
        const char* name;
        std::function<void()> open;
    };
    // Views are opened in this order on the same main window, so each starts from the state the
    // one before it left. The first entry opens nothing and scans the window as it starts.
    const View views[] = {
        {"首页", [] {}},
        {"推荐课程", [&] { PutOp(uimgr::UT_HOMEPAGE_RECOMMENDCOURSE); }},
        {"热门课程", [&] { PutOp(uimgr::UT_HOMEPAGE_HOTCOURSE); }},
        {"课程", [&] { PutOp(uimgr::UT_COURSE_INIT); }},
        {"讲题",
         [&] { PutOp(uimgr::UT_COURSE_CLASSLIST, "101", "10101", LongCourse(), LongCourse()); }},
        {"讲题下载",
         [&] {
             PutOp(uimgr::UT_COURSE_CLASSDOWNLIST, "101", "10101", LongCourse(), LongCourse());
         }},
        {"题库", [&] { PutOp(uimgr::UT_EXAM_INIT); }},
        {"试题", [&] { PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624")); }},
        {"问答", [&] { PutOp(uimgr::UT_QUESTION_INIT); }},
        {"问题", [&] { PutOp(uimgr::UT_QUESTION_ANSWER, "101", "10101", question); }},
        {"提问", [&] { PutOp(uimgr::UT_QUESTION_POSE, "101", "10101"); }},
        {"下载中",
         [&] {
             // A row is added before the downloading page opens, so the page has a row's check box
             // and progress bar to scan.
             AddDownloadRows("第2讲 会计要素");
             PutOp(uimgr::UT_HOMEPAGE_DOWNLOAD_INIT);
         }},
        {"下载中心", [&] { PutOp(uimgr::UT_DOWNLOAD_INIT); }},
        {"我的", [&] { PutOp(uimgr::UT_HOMEPAGE_MINE_INIT); }},
        {"个人资料", [&] { PutOp(uimgr::UT_HOMEPAGE_MINE_PERSONALCENTER); }},
        {"我的讲题", [&] { PutOp(uimgr::UT_HOMEPAGE_MINE_MYCOURSE); }},
        {"我的题库", [&] { PutOp(uimgr::UT_HOMEPAGE_MINE_MYEXAM); }},
        {"我的问答", [&] { PutOp(uimgr::UT_HOMEPAGE_MINE_MYQUESTION); }},
        {"我的错题", [&] { PutOp(uimgr::UT_HOMEPAGE_MINE_MYERRORQUESTION); }},
        {"意见反馈", [&] { PutOp(uimgr::UT_HOMEPAGE_MINE_MYOPINION); }},
        {"观看历史", [&] { PutOp(uimgr::UT_HOMEPAGE_HISTORY_INIT); }},
        {"我的收藏", [&] { PutOp(uimgr::UT_HOMEPAGE_COLLECT_INIT); }},
    };
    // Offenders from every view and window are gathered and reported by one expectation at the
    // end. A run therefore lists every unnamed stop instead of stopping at the first view.
    std::vector<std::string> offenders;
    for (const View& view : views) {
        view.open();
        const std::vector<std::string> found = UnnamedInMainWindow(view.name);
        offenders.insert(offenders.end(), found.begin(), found.end());
    }

    // The ASSERT ends the test if the sign-in window could not be created. The picture keeps a
    // record of how its check boxes look.
    auto login = OpenLogin();
    ASSERT_TRUE(login);
    KeepPicture(*login, "a11y-signin.png");  // the check boxes look as before
    for (const std::string& line : UnnamedOnEveryPage(*login, "tly_login", "登录")) {
        offenders.push_back(line);
    }
    // The sign-in window is closed before the settings window opens, so only one dialog is scanned
    // at a time.
    login->Close(IDOK);

    auto settings = std::make_unique<CSettingFrameWnd>();
    ASSERT_NE(settings->Create(nullptr, "选项设置", UI_WNDSTYLE_DIALOG, 0), 0u);
    settings->ShowWindow(true);
    Pump();
    for (const std::string& line : UnnamedOnEveryPage(*settings, "tabSetting", "设置")) {
        offenders.push_back(line);
    }
    settings->Close(IDOK);

    // The player is opened by clicking the picture of the first course tile. The test waits until
    // the registry finds it, pumps for 200 before scanning, and leaves closing it to TearDown.
    PutOp(uimgr::UT_COURSE_CLASSLIST, "101", "10101", LongCourse(), LongCourse());
    Click(RowControl("cbcCourseVideo", 0, "btnCoursePageInMainByImage"));
    ASSERT_TRUE(WaitFor([] { return CWindowRegistry::FindWindow(CPlayerFrameWnd::kTitle); }));
    WindowImplBase* player = CWindowRegistry::FindWindow(CPlayerFrameWnd::kTitle);
    Pump(200);
    for (const std::string& line : Unnamed("播放器", player->GetPaintManager().GetRoot())) {
        offenders.push_back(line);
    }
    // The count and indented list of offenders appear only when the expectation fails.
    EXPECT_TRUE(offenders.empty())
        << offenders.size() << " Tab stops without a name or role:" << Lines(offenders);
}

// Cases are gathered first, then every control's name and role is checked in one loop at the end.
TEST_F(AccessibleNamesTest, NamesMadeFromDataSayWhichOneItIs) {
    struct Case {
        std::string what;
        CControlUI* control;
        std::string name;
        AccessibleRole role;
    };
    std::vector<Case> cases;

    // The banner pictures have no title: their place among the section's pictures.
    const int pictures = m_frame->GetCycleImage().GetCount();
    // At least two pictures are needed for the place in the name to change between the two steps.
    ASSERT_GE(pictures, 2);
    CControlUI* banner = Find(*m_frame, "btnHomeBannerForClassifyCourseHomepage");
    ASSERT_NE(banner, nullptr);
    // Each step reads the 1-based place before the UT_CYCLEIMAGE op. The name after the op must
    // show that place over the picture count, e.g. index 0 of 3 pictures gives "横幅 1/3".
    for (int step = 0; step < 2; ++step) {
        const std::string place = std::to_string(m_frame->GetCycleImage().GetIndex() + 1);
        PutOp(uimgr::UT_CYCLEIMAGE);
        EXPECT_EQ(AccessibleNameOf(banner), "横幅 " + place + "/" + std::to_string(pictures));
    }
    EXPECT_EQ(AccessibleRoleOf(banner), AccessibleRole::PushButton);

    AddDownloadRows("第3讲 资产");
    PutOp(uimgr::UT_HOMEPAGE_DOWNLOAD_INIT);
    // Row 0 must be the row just added. Its check box is named "选择 " plus the task name, and its
    // progress bar is named the task name plus " 下载进度".
    cases.push_back(
        {"downloading check box",
         RowControl("cdcDownloadingListInDownloadPage", 0, "optSelectItemInDownloadPage"),
         "选择 第3讲 资产", AccessibleRole::CheckBox});
    cases.push_back(
        {"downloading progress",
         RowControl("cdcDownloadingListInDownloadPage", 0, "prgItemPrecentInDownloadPage"),
         "第3讲 资产 下载进度", AccessibleRole::ProgressBar});

    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624"));
    const auto single = ShownQuestion();
    ASSERT_TRUE(single);
    // Paper 624's first question must be single choice for the radio-row cases to apply.
    ASSERT_EQ(single->typeCode, exam::kSingleChoice);
    CControlUI* first = OptionRow("cdcRadioQuestion", 0);
    CControlUI* second = OptionRow("cdcRadioQuestion", 1);
    ASSERT_TRUE(first && second);
    // The row and the option inside it must both read as a radio button named "A. " plus the first
    // option's text.
    cases.push_back(
        {"single-choice row", first, "A. " + single->options[0], AccessibleRole::RadioButton});
    cases.push_back({"single-choice option", FindInRow(first, "optRadioQuestionItemInExamPage"),
                     "A. " + single->options[0], AccessibleRole::RadioButton});
    // The row the keyboard is on tells the option's state.
    SendNotify(*m_frame, "itemclick", second);
    EXPECT_FALSE(first->IsAccessibleChecked());
    EXPECT_TRUE(second->IsAccessibleChecked());
    // Widgets exist only for rows on screen after a pump. Qt's accessible interface for the second
    // row's widget must agree that it is checked.
    Pump();  // the rows on screen get their widgets
    ASSERT_TRUE(second->HasWidget());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(second->GetWidget())->state().checked);
    // After the next-question click, the shown question must be multiple choice, and its second
    // row reads as a check box named "B. " plus that option's text.
    SendNotify(*m_frame, "click", Find(*m_frame, "btnNextQuestionInExamPage"));
    const auto multiple = ShownQuestion();
    ASSERT_TRUE(multiple && multiple->typeCode == exam::kMultipleChoice);
    cases.push_back({"multiple-choice row", OptionRow("cdcCheckQuestion", 1),
                     "B. " + multiple->options[1], AccessibleRole::CheckBox});

    for (const Case& c : cases) {
        // The ASSERT stops the test at the first missing control, before its name or role is read.
        ASSERT_NE(c.control, nullptr) << c.what;
        EXPECT_EQ(AccessibleNameOf(c.control), c.name) << c.what;
        EXPECT_EQ(AccessibleRoleOf(c.control), c.role) << c.what;
    }
}

// 记住密码 and 自动登录 are buttons drawn as check boxes: readers hear check boxes whose state
// follows what the window keeps.
TEST_F(AccessibleNamesTest, SignInCheckBoxesTellTheirState) {
    auto login = OpenLogin();
    ASSERT_TRUE(login);
    CPaintManagerUI& pm = login->GetPaintManager();
    // Both buttons must report the CheckBox role. Two clicks each cover both directions, whatever
    // state the window starts in.
    for (const bool remember : {true, false}) {
        CControlUI* box = pm.FindControl(remember ? "btn_login_remember_me_accountlogon"
                                                  : "btn_login_auto_logon_accountlogon");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(AccessibleRoleOf(box), AccessibleRole::CheckBox) << box->GetName();
        for (int click = 0; click < 2; ++click) {
            pm.SendNotify(box, "click");
            const bool kept = remember ? login->IsRememberMe() : login->IsAutoLogin();
            // After every click, the control's own checked state and Qt's interface state must
            // equal what the window keeps.
            EXPECT_EQ(box->IsAccessibleChecked(), kept) << box->GetName() << " click " << click;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(box->GetWidget())->state().checked,
                      kept)
                << box->GetName();
        }
    }
    login->Close(IDOK);
}

TEST_F(AccessibleNamesTest, FinishedDownloadsAndTheExamClockAreAnnounced) {
    // These texts must match the announcement lines exactly.
    const std::string lastMinute = "考试时间还剩1分钟，请抓紧作答";
    const std::string timeUp = "考试时间已到，请提交试卷";
    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624"));
    EXPECT_EQ(TimesSaid(lastMinute), 0);
    Tick();  // a one-minute paper is in its last minute from the first second on
    EXPECT_EQ(TimesSaid(lastMinute), 1);
    // Ticks 2 to 59 must not repeat the last-minute announcement. The 60th tick brings the time-up
    // announcement, said exactly once.
    for (int second = 2; second < 60; ++second) Tick();
    EXPECT_EQ(TimesSaid(lastMinute), 1);
    EXPECT_EQ(TimesSaid(timeUp), 0);
    Tick();
    EXPECT_EQ(TimesSaid(timeUp), 1);

    PutOp(uimgr::UT_HOMEPAGE_DOWNLOAD_INIT);
    // A 1 MiB (1024 × 1024 bytes) download named "第1讲 总论" must reach the downloaded list within
    // 30000 ms. Its completion must then have been announced exactly once, as "下载完成：" plus its
    // name.
    const DownloadingListItemInfo item = StartBigDownload(1024 * 1024, "第1讲 总论", "c1");
    ASSERT_FALSE(item.taskno.empty());
    ASSERT_TRUE(WaitFor([&] { return Downloaded()->GetRowCount() == 1; }, 30000));
    // Said whether or not the tray's notice of finished downloads is on (it is off here).
    EXPECT_EQ(TimesSaid("下载完成：第1讲 总论"), 1);
}

}  // namespace ts::test
