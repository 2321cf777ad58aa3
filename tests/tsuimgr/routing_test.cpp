// The routing of notifications: one representative sender of each table, the select-all
// toggles, the sign-in prompt before clicks, the caption actions, closing and the tray.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/globalmgr.h"
#include "core/xmlmgr.h"
#include "httpmgr/downloadlistitems.h"
#include "pages/download/downloadrowinfo.h"
#include "pages/homerowlistui.h"
#include "pages/listitemrecord.h"
#include "pages/pagecontrols.h"
#include "toolkit/uilib.h"
#include "tsuimgr/mainwindowfixture.h"
#include "windows/login_demoservice.h"

namespace ts::test {

namespace {

// Drives the main window's notification routing with synthetic senders and checks what comes out:
// the operations caught by the observer installed in SetUp, growth of the page history,
// message-box texts, requests counted at the demo service, and window state. FakeRecord supplies
// row data. Its text fields 0 and 1 become an operation's string arguments, and its second record
// becomes the second any argument. Sender builds a named button or option carrying such a record.
// Several tests turn off the service's session check around the personal pages and turn it back on
// afterwards.
struct FakeRecord : ClonableRecord<FakeRecord> {
    // Both strings are moved in, so the caller's temporaries are left empty.
    FakeRecord(std::string i, std::string p) : id(std::move(i)), parent(std::move(p)) {}
    // Field 0 is the id and field 1 the parent; any other index gives an empty string, so a case
    // with an empty parent expects an empty strArg2.
    std::string TextField(int index) const override {
        return index == 0 ? id : index == 1 ? parent : std::string();
    }
    // Returns whatever was assigned to second, nullptr by default; one test checks that this exact
    // pointer reaches anyArg2.
    ListItemRecordPtr SecondRecord() const override { return second; }
    std::string id, parent;
    ListItemRecordPtr second;
};

// A control of the given kind and name, standing in for one of a page that is not built yet.
std::unique_ptr<CControlUI> Sender(const std::string& name, ListItemRecordPtr record = nullptr,
                                   bool option = false) {
    // Option senders are used for the selectchanged, itemclick and itemselect tables, plain
    // buttons for clicks; the control is owned by the returned pointer, so it must outlive the
    // SendNotify that uses it.
    std::unique_ptr<CControlUI> control(option ? new COptionUI : new CButtonUI);
    control->SetName(name);
    // Without a record the control carries no row data, which is how most click-table senders are
    // sent.
    if (record) SetRowRecord(control.get(), record);
    return control;
}

}  // namespace

class RoutingTest : public MainWindowTest {
  protected:
    // The observer is installed only after start-up and sign-in, so operations those steps produce
    // never enter m_ops.
    void SetUp() override {
        MainWindowTest::SetUp();
        m_frame = StartMainWindow();
        // A fatal failure here stops SetUp, so the test body and its use of m_frame do not run.
        ASSERT_TRUE(m_frame);
        SignIn("10001", "demo");
        m_frame->SetOperationObserver([this](const uimgr::UPageParam& p) { m_ops.push_back(p); });
    }
    void TearDown() override {
        // The frame is destroyed first, before the base fixture's own teardown.
        m_frame.reset();
        MainWindowTest::TearDown();
    }
    // Only the update types, in arrival order, so a case compares the whole sequence, e.g. {64,
    // 57} for the two operations of one click.
    std::vector<std::int32_t> Types() const {
        std::vector<std::int32_t> types;
        for (const auto& op : m_ops) types.push_back(op.eUpdateType);
        return types;
    }

    std::unique_ptr<uimgr::CDuiFrameWnd> m_frame;
    std::vector<uimgr::UPageParam> m_ops;
};

TEST_F(RoutingTest, ClickTableTurnsSendersIntoOperations) {
    struct Case {
        const char* sender;
        std::vector<std::int32_t> types;
        bool recorded;
    };
    // Each case gives a sender name, the update types it must produce in order, and whether the
    // history grows by exactly one. A name in no table produces nothing and leaves the history
    // alone.
    const Case cases[] = {
        {"btnMineInSubCaption", {12}, true},
        {"btnMyDownloadMoreInMinePage", {15}, true},
        {"btnMoreForClassifyCourseHomepage", {40}, true},
        {"btnPaperListNameInExamPage", {52}, false},
        {"btnPaperListNameInMyExamPage", {52}, true},
        {"btnCatalogNameInMyErrorPaparList", {60}, true},
        {"btnMyErrorPaperInExamPage", {60}, false},
        {"btnSubmitQuestionInExamPage", {64, 57}, false},
        {"btnSubjectListInExamPage", {64, 53}, false},
        {"btnDownloadDownitemInDownitemList", {85}, false},
        {"btnNotInAnyTable", {}, false},
    };
    // The personal pages ask the service about the member, signed in here only locally.
    ASSERT_FALSE(Service().Post("/control/settings?sessionCheck=false").empty());
    for (const Case& c : cases) {
        m_ops.clear();
        // The size is read per case, so each case checks only its own increment whatever the
        // earlier cases added.
        const std::size_t history = m_frame->GetHistory().size();
        auto sender = Sender(c.sender);
        SendNotify(*m_frame, "click", sender.get());
        // Streaming the sender name into the failure message shows which row of the table failed.
        EXPECT_EQ(Types(), c.types) << c.sender;
        EXPECT_EQ(m_frame->GetHistory().size(), history + (c.recorded ? 1 : 0)) << c.sender;
    }
    // Turns the session check back on for the rest of the test and later tests.
    Service().Post("/control/settings?sessionCheck=true");
    // The answer-sheet button keeps the countdown running (bArg1 false) for its first one.
    m_ops.clear();
    auto sheet = Sender("btnSubjectListInExamPage");
    SendNotify(*m_frame, "click", sheet.get());
    // One click of the answer-sheet button produces two operations, differing in bArg1.
    ASSERT_EQ(m_ops.size(), 2u);
    EXPECT_FALSE(m_ops[0].bArg1);
    EXPECT_TRUE(m_ops[1].bArg1);
}

TEST_F(RoutingTest, OperationsTakeTheirArgumentsFromTheSendersRecord) {
    // An empty parent makes field 1 of this record empty.
    auto second = std::make_shared<FakeRecord>("second", "");
    auto record = std::make_shared<FakeRecord>("subject-1", "class-9");
    record->second = second;
    auto subject = Sender("btnSubjectNameInMainContent", record);
    SendNotify(*m_frame, "click", subject.get());
    // Exactly one operation, of type 42, and no other.
    ASSERT_EQ(Types(), std::vector<std::int32_t>{42});
    EXPECT_EQ(m_ops[0].strArg1, "subject-1");
    EXPECT_EQ(m_ops[0].strArg2, "class-9");
    // Operations carry a copy of the row's record, never the row's own.
    const auto copy = std::any_cast<ListItemRecordPtr>(m_ops[0].anyArg1);
    // A different pointer holding the same field shows the operation got a clone of the record
    // rather than the record itself.
    EXPECT_NE(copy, record);
    EXPECT_EQ(copy->TextField(0), "subject-1");
    // The second record, unlike the first, is compared by identity: it reaches the operation
    // unchanged.
    EXPECT_EQ(std::any_cast<ListItemRecordPtr>(m_ops[0].anyArg2), second);

    // A row of the download page carries its list entry; the operation a copy of it.
    m_ops.clear();
    auto entry = std::make_shared<DownloadingRowInfo>();
    entry->item.taskno = "task-7";
    auto remove = Sender("btnDeleteItemInDownloadPage", entry);
    SendNotify(*m_frame, "click", remove.get());
    ASSERT_EQ(Types(), std::vector<std::int32_t>{27});
    // The download row is cast back to its own type; a null result would mean the record lost its
    // type in cloning.
    const auto row = std::dynamic_pointer_cast<DownloadingRowInfo>(
        std::any_cast<ListItemRecordPtr>(m_ops[0].anyArg1));
    ASSERT_TRUE(row);
    EXPECT_NE(row, entry);
    EXPECT_EQ(row->item.taskno, "task-7");
    // Deleting a download row is not recorded in the history.
    EXPECT_FALSE(m_ops[0].bRecordHistory);

    // A classification button of the home page: its tag text is the classification id.
    m_ops.clear();
    // A real home-page list built at start-up is used here, so the test needs the service to have
    // supplied at least one classification row.
    auto* classes = dynamic_cast<HomeRowListUI*>(Find(*m_frame, "cbcClassifyCourseHomepage"));
    ASSERT_TRUE(classes && classes->GetRowCount() > 0);
    // The row item is reached through its Container interface to find the named child button
    // inside it.
    CControlUI* button =
        static_cast<CContainerUI*>(classes->GetItemAt(0)->GetInterface("Container"))
            ->FindSubControl("btn_classifycoursehomepage");
    SendNotify(*m_frame, "click", button);
    ASSERT_EQ(Types(), std::vector<std::int32_t>{41});
    // Row 0's button must carry the id of the first cached one-level classification.
    EXPECT_EQ(m_ops[0].strArg1, m_frame->GetOneLevelClassifyCache().courseClassList[0].id);
}

TEST_F(RoutingTest, SelectionAndItemTables) {
    auto record = std::make_shared<FakeRecord>("two", "one");
    struct Case {
        const char* sender;
        const char* type;
        ListItemRecordPtr record;
        std::vector<std::int32_t> types;
        std::string strArg1, strArg2;
        bool recorded;
    };
    // A null record leaves both strings empty. A one-level option takes only field 0. Two-level
    // options and the list elements shown take fields 0 and 1, except lceOpenMoreForQuestion,
    // which takes field 0 only.
    const Case cases[] = {
        {"optRecommendCourseInSubCaption", "selectchanged", nullptr, {9}, "", "", true},
        {"optTotalContentInSubCaption", "selectchanged", nullptr, {}, "", "", false},
        {"optQuestionListInCollectPage", "selectchanged", nullptr, {37}, "", "", false},
        {"optOneLevelClassifyCourseForExam", "selectchanged", record, {51}, "two", "", true},
        {"optTwoLevelClassifyCourseForExam", "selectchanged", record, {51}, "two", "one", true},
        {"optTwoLevelClassifyMyCourse", "selectchanged", record, {17}, "two", "one", true},
        {"lceOpenMoreForQuestion", "itemclick", record, {72}, "two", "", true},
        {"lceOpenMoreForCourseInMainContent", "itemselect", record, {41}, "two", "one", true},
        {"lceExamInfoInMainContentItemInExamPage", "itemclick", record, {52}, "two", "one", true},
    };
    // The personal pages ask the service about the member, signed in here only locally.
    ASSERT_FALSE(Service().Post("/control/settings?sessionCheck=false").empty());
    for (const Case& c : cases) {
        m_ops.clear();
        const std::size_t history = m_frame->GetHistory().size();
        // Every sender of this table is built as an option, list-element names included.
        auto sender = Sender(c.sender, c.record, true);
        SendNotify(*m_frame, c.type, sender.get());
        EXPECT_EQ(Types(), c.types) << c.sender;
        // String arguments are checked only when at least one operation came out; empty-type cases
        // skip them.
        if (!m_ops.empty()) {
            EXPECT_EQ(m_ops[0].strArg1, c.strArg1) << c.sender;
            EXPECT_EQ(m_ops[0].strArg2, c.strArg2) << c.sender;
        }
        EXPECT_EQ(m_frame->GetHistory().size(), history + (c.recorded ? 1 : 0)) << c.sender;
    }
    Service().Post("/control/settings?sessionCheck=true");

    // A ticked video file colours its row; unticking clears it.
    CHorizontalLayoutUI row;
    auto* tick = new COptionUI;
    tick->SetName("optSelectFileInDownloadVideoList");
    row.Add(tick);
    // The state is changed with the second argument false, and the notification is then sent
    // explicitly.
    tick->Selected(true, false);
    SendNotify(*m_frame, "selectchanged", tick);
    // The handler colours the parent row, not the option itself; unticking sets the colour back to
    // 0.
    EXPECT_EQ(row.GetBkColor(), 0xffcce4fbu);
    tick->Selected(false, false);
    SendNotify(*m_frame, "selectchanged", tick);
    EXPECT_EQ(row.GetBkColor(), 0u);
}

TEST_F(RoutingTest, SelectAllButtonsToggleTheirTextAndFlag) {
    // Each select-all button is paired with the update type of the operation its first click
    // produces.
    const std::pair<const char*, std::int32_t> toggles[] = {
        {"btnSelectAllForDownloadingInDownloadPage", 30},
        {"btnSelectAllForDownloadedInDownloadPage", 34},
        {"btnSelectAllInCourseVideo", 44},
    };
    for (const auto& [name, type] : toggles) {
        m_ops.clear();
        auto button = Sender(name);
        // The button starts with the select-all label. Each click swaps it for the other label, so
        // two clicks bring it back.
        button->SetText("全选");
        const std::size_t history = m_frame->GetHistory().size();
        SendNotify(*m_frame, "click", button.get());
        EXPECT_EQ(button->GetText(), "反选");
        SendNotify(*m_frame, "click", button.get());
        EXPECT_EQ(button->GetText(), "全选");
        // Two operations, the first with bArg1 true and the second false. The toggle never adds to
        // the history.
        ASSERT_EQ(m_ops.size(), 2u) << name;
        EXPECT_EQ(m_ops[0].eUpdateType, type);
        EXPECT_TRUE(m_ops[0].bArg1);
        EXPECT_FALSE(m_ops[1].bArg1);
        EXPECT_EQ(m_frame->GetHistory().size(), history);
    }
}

TEST_F(RoutingTest, FirstClickWithoutASignInPromptsOnceAndSignsOut) {
    // Clears the sign-in state and rearms the one-time prompt, so the next click that needs a
    // member shows it.
    SignOutState();
    RearmSignInPrompt(*m_frame);
    m_ops.clear();
    m_boxTexts.clear();
    SendNotify(*m_frame, "click", Find(*m_frame, "btnMoreForHotCourseHomepage"));
    // Exactly one message box, carrying the sign-in-expired text.
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"登录失效，请重新登录"});
    // OK signed out at the service and put the home page before the click's own operation.
    EXPECT_EQ(Types(), (std::vector<std::int32_t>{8, 10}));
    EXPECT_EQ(Service().RequestCount("loginOut"), 1);
    // The member id is now the empty string.
    EXPECT_EQ(globalmgr::GlobalMgr::Instance().Get("memberid"), "");

    // Neither of these two clicks shows a second notice: the prompt fires once until rearmed.
    SendNotify(*m_frame, "click", Find(*m_frame, "btnMoreForRecommendCourseHomepage"));
    auto row = Sender("lceOpenMoreForExam", std::make_shared<FakeRecord>("1", ""), true);
    SendNotify(*m_frame, "itemclick", row.get());
    EXPECT_EQ(m_boxTexts.size(), 1u);
}

TEST_F(RoutingTest, ReplyStatusSixPromptsOnce) {
    SignOutState();
    RearmSignInPrompt(*m_frame);
    m_boxTexts.clear();
    // Any answer other than the one given below leaves the member signed in.
    m_boxAnswer = 2;  // the user closes the notice: nobody is signed out
    // Makes the service answer getCycleImg with status 6.
    ASSERT_FALSE(Service().Post("/control/fault?target=getCycleImg&kind=status6").empty());
    auto course = uimgr::NewPageParam();
    uimgr::SetUpdateType(course, uimgr::UT_COURSE_INIT);
    // Both banner updates reach the service and both get status 6, yet only one notice is shown.
    m_frame->UpdateBanner(uimgr::UT_COURSE_INIT, course);
    m_frame->UpdateBanner(uimgr::UT_EXAM_INIT, course);
    EXPECT_EQ(Service().RequestCount("getCycleImg"), 2);
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"登录失效，请重新登录"});
    // With the notice closed, no sign-out request is sent.
    EXPECT_EQ(Service().RequestCount("loginOut"), 0);
}

TEST_F(RoutingTest, SignOutClearsTheMemberAndCaption) {
    // Answer 1 confirms the sign-out box.
    m_boxAnswer = 1;
    SendNotify(*m_frame, "click", Find(*m_frame, "btnExitLoginInMinePage"));
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"退出登录"});
    EXPECT_EQ(Service().RequestCount("loginOut"), 1);
    EXPECT_EQ(globalmgr::GlobalMgr::Instance().Get("memberid"), "");
    EXPECT_FALSE(IsLoggedIn());
    // The caption button shows the sign-in label again.
    EXPECT_EQ(Find(*m_frame, "btnLoginInCaption")->GetText(), "登录");
}

TEST_F(RoutingTest, CollectingACourseTogglesAtTheService) {
    ASSERT_FALSE(Service().Post("/control/settings?sessionCheck=false").empty());
    // A course id taken from the home-page cache; at(0) throws if the hot list is empty, which
    // fails the test.
    const std::string courseId = m_frame->GetHomePageCache().hotNetCourseList.at(0).id;
    auto collect = Sender("btn_collect_hotcourse", std::make_shared<FakeRecord>(courseId, ""));
    // The first click collects and the second cancels, each showing one message box.
    SendNotify(*m_frame, "click", collect.get());
    SendNotify(*m_frame, "click", collect.get());
    Service().Post("/control/settings?sessionCheck=true");
    EXPECT_EQ(Service().RequestCount("doCollect"), 1);
    EXPECT_EQ(Service().RequestCount("doCancelCollect"), 1);
    EXPECT_EQ(m_boxTexts.size(), 2u);

    // While signed out, a collect click shows the sign-in notice. With the notice closed (answer
    // 2), the not-signed-in notice follows it.
    SignOutState();
    RearmSignInPrompt(*m_frame);
    m_boxTexts.clear();
    m_boxAnswer = 2;
    SendNotify(*m_frame, "click", collect.get());
    EXPECT_EQ(m_boxTexts, (std::vector<std::string>{"登录失效，请重新登录", "未登录账号"}));
}

TEST_F(RoutingTest, CaptionOpensTheServiceWebSite) {
    SendNotify(*m_frame, "click", Find(*m_frame, "btnLogoInCaption"));
    SendNotify(*m_frame, "click", Find(*m_frame, "btnLiveInCaption"));
    // The configuration may name the site; without it the service's own root serves it.
    std::string site = XmlMgr::Instance().GetValue("WebSite");
    if (site.empty()) site = Service().BaseUrl();
    // The expected address always ends with a slash, so a configured value without one still
    // matches.
    if (site.back() != '/') site += '/';
    EXPECT_EQ(m_openedPages, (std::vector<std::string>{site, site}));
}

TEST_F(RoutingTest, DownloadedDocumentsOpenWithTheDesktopOrExplainWhy) {
    std::vector<std::string> opened;
    bool openerWorks = true;
    // Replaces the desktop opener with a recorder whose return value openerWorks can switch
    // between clicks.
    uimgr::CDuiFrameWnd::SetFileOpener([&](const std::string& path) {
        opened.push_back(path);
        return openerWorks;
    });
    auto row = std::make_shared<DownloadedRowInfo>();
    // A pointer into the row's item lets the test change the path between clicks while reusing one
    // sender.
    DownloadedListItemInfo* entry = &row->item;
    entry->downloadtype = 1;
    // An upper-case extension still opens without a message box.
    entry->path = "/data/handout.PDF";
    auto view = Sender("btnItemViewForDownloadedInDownloadPage", row);
    SendNotify(*m_frame, "click", view.get());
    EXPECT_EQ(opened, std::vector<std::string>{"/data/handout.PDF"});
    EXPECT_TRUE(m_boxTexts.empty());

    // From here the opener fails. The message depends on the extension: PDF, zip, JPEG (shown as
    // an image) or any other. An empty path gives a file-missing message instead.
    openerWorks = false;
    SendNotify(*m_frame, "click", view.get());
    entry->path = "/data/a.zip";
    SendNotify(*m_frame, "click", view.get());
    entry->path = "/data/a.JPEG";
    SendNotify(*m_frame, "click", view.get());
    entry->path = "/data/a.docx";
    SendNotify(*m_frame, "click", view.get());
    entry->path = "";
    SendNotify(*m_frame, "click", view.get());
    EXPECT_EQ(m_boxTexts, (std::vector<std::string>{
                              "没找到合适文件打开PDF文档文件，请安装合适软件",
                              "没找到合适文件打开zip压缩文件，请安装合适软件",
                              "没找到合适文件打开图片文件，请安装合适软件",
                              "没找到合适文件打开指定文件，请安装合适软件",
                              "文件不存在",
                          }));
}

TEST_F(RoutingTest, DownloadMessagesBecomeUnrecordedOperations) {
    auto progress = std::make_unique<DownloadingListItemInfo>();
    progress->taskno = "t-1";
    progress->downloadpercent = 42.5;
    const std::size_t history = m_frame->GetHistory().size();
    // Each message hands over its entry through a unique_ptr; the operations arrive later, so the
    // test waits for them.
    ASSERT_TRUE(PostToMainWindow(WM_DOWNLOAD_PROGRESS, std::move(progress)));
    auto finished = std::make_unique<DownloadedListItemInfo>();
    finished->taskno = "t-1";
    finished->path = "/v/x.mp4";
    ASSERT_TRUE(PostToMainWindow(WM_DOWNLOAD_FINISHED, std::move(finished)));
    ASSERT_TRUE(WaitFor([&] { return m_ops.size() >= 2; }));
    // The types follow the order the messages were posted.
    EXPECT_EQ(Types(), (std::vector<std::int32_t>{25, 26}));
    // The entry reaches the operation as a shared_ptr of its own type, with its fields intact.
    auto seen = std::any_cast<std::shared_ptr<DownloadingListItemInfo>>(m_ops[0].anyArg1);
    EXPECT_EQ(seen->taskno, "t-1");
    EXPECT_DOUBLE_EQ(seen->downloadpercent, 42.5);
    EXPECT_EQ(std::any_cast<std::shared_ptr<DownloadedListItemInfo>>(m_ops[1].anyArg1)->path,
              "/v/x.mp4");
    // Neither download message is recorded in the history.
    EXPECT_EQ(m_frame->GetHistory().size(), history);
}

// The sub-caption is the one of the section on screen: the personal pages and the download page
// are pages of the home section, whose options then name none of them, whichever section was
// shown before; a download message does not move the sub-caption of the section on screen.
TEST_F(RoutingTest, SubCaptionShowsTheSectionOnScreen) {
    // The sign-in of SetUp is the client's own: the service takes its member id as it is.
    ASSERT_FALSE(Service().Post("/control/settings?sessionCheck=false").empty());
    // Current page of the named tab layout, or -1 when no such tab layout is found.
    const auto tab = [this](const char* name) {
        auto* t = FindControlAs<CTabLayoutUI>(m_frame->GetPaintManager(), name, "TabLayout");
        return t ? t->GetCurSel() : -1;
    };
    const char* const homeOptions[] = {
        "optTotalContentInSubCaption", "optCourseClassifyInSubCaption",
        "optRecommendCourseInSubCaption", "optHotCourseInSubCaption"};
    // Names of the home sub-caption options currently selected.
    const auto markedHomeOptions = [&] {
        std::vector<std::string> marked;
        for (const char* name : homeOptions) {
            // The result of GetInterface is used unchecked, so each of these names must be an
            // option in the skin.
            auto* option = static_cast<COptionUI*>(Find(*m_frame, name)->GetInterface("Option"));
            if (option->IsSelected()) marked.push_back(name);
        }
        return marked;
    };
    struct Case {
        const char* before;  // caption option of the section shown first
        int beforeSubCaption;
        const char* sender;  // sub-caption button of the personal page
        int mainPage;
    };
    // Each case shows a section and checks its sub-caption page. It then opens a personal or
    // download page and expects the given main page, sub-caption page 0 and no home option marked.
    const Case cases[] = {
        {"optQuestionInCaption", 3, "btnMineInSubCaption", 4},
        {"optExamInCaption", 2, "btnHistoryInSubCaption", 5},
        {"optCourseInCaption", 1, "btnCollectInSubCaption", 6},
        {"optQuestionInCaption", 3, "btnDownloadInSubCaption", 7},
        {"optDownloadInCaption", 4, "btnMyQuestionInMinePage", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.sender);
        // The section's caption option is sent a selectchanged, as a user selection would send.
        SendNotify(*m_frame, "selectchanged", Find(*m_frame, c.before));
        ASSERT_EQ(tab("tabSubCaption"), c.beforeSubCaption);
        SendNotify(*m_frame, "click", Find(*m_frame, c.sender));
        ASSERT_EQ(tab("tabMainContent"), c.mainPage);
        EXPECT_EQ(tab("tabSubCaption"), 0);
        EXPECT_EQ(markedHomeOptions(), std::vector<std::string>{});
    }
    // Back on the home page "全部" is marked again.
    SendNotify(*m_frame, "selectchanged", Find(*m_frame, "optHomepageInCaption"));
    EXPECT_EQ(tab("tabSubCaption"), 0);
    EXPECT_EQ(markedHomeOptions(), std::vector<std::string>{"optTotalContentInSubCaption"});

    // From another section, a progress message must leave both tab layouts where they were.
    SendNotify(*m_frame, "selectchanged", Find(*m_frame, "optQuestionInCaption"));
    ASSERT_EQ(tab("tabSubCaption"), 3);
    auto progress = std::make_unique<DownloadingListItemInfo>();
    progress->taskno = "t-sub";
    m_ops.clear();
    ASSERT_TRUE(PostToMainWindow(WM_DOWNLOAD_PROGRESS, std::move(progress)));
    ASSERT_TRUE(WaitFor([&] { return !m_ops.empty(); }));
    EXPECT_EQ(tab("tabSubCaption"), 3);
    EXPECT_EQ(tab("tabMainContent"), 3);
    // The message part, and so front(), is evaluated only when the expectation fails, that is when
    // the vector is not empty.
    EXPECT_TRUE(m_boxTexts.empty()) << m_boxTexts.front();
    Service().Post("/control/settings?sessionCheck=true");
}

TEST_F(RoutingTest, CloseButtonHidesUnlessTheSettingsSayExit) {
    globalmgr::GlobalMgr::Instance().SetBool("exitapp", false);
    SendNotify(*m_frame, "click", Find(*m_frame, "closebtn"));
    // Gives the window 50 ms to handle the messages the close produced.
    Pump(50);
    EXPECT_TRUE(m_frame->IsWindow());
    // Hidden or minimised both count as not closed.
    EXPECT_TRUE(!m_frame->IsWindowVisible() || m_frame->IsMinimized());
    // The tray icon's left click brings it back.
    m_frame->SendMessage(uimgr::WM_TRAY_CALLBACK, 102, WM_LBUTTONDOWN);
    Pump(50);
    EXPECT_TRUE(m_frame->IsWindowVisible());
    EXPECT_FALSE(m_frame->IsMinimized());

    // With the exit setting on, the same button destroys the window.
    globalmgr::GlobalMgr::Instance().SetBool("exitapp", true);
    SendNotify(*m_frame, "click", Find(*m_frame, "closebtn"));
    Pump(50);
    EXPECT_FALSE(m_frame->IsWindow());
    // Puts the setting back so later tests start from hiding.
    globalmgr::GlobalMgr::Instance().SetBool("exitapp", false);
}

TEST_F(RoutingTest, EveryNameTheHandlersLookUpIsInTheSkins) {
    const char* names[] = {
        "tabSubCaption",
        "tabMainContent",
        "tabHomePage",
        "tabCoursePage",
        "tabExamPage",
        "tabQuestionPage",
        "tabDownloadCenterPage",
        "ctlBlank",
        "ganLoading",
        "lblBlank",
        "lblTips",
        "btnLoginInCaption",
        "tabUserLoginInMinePage",
        "lblUserNameOrTipsInMinePage",
        "btnUserImageInMinePage",
        "optHomepageInCaption",
        "cbcClassifyCourseHomepage",
        "cbcRecommendCourseHomepage",
        "cbcHotCourseHomepage",
        "cdcRecommendCourse",
        "cdcHotCourse",
        "btnHomeBannerForClassifyCourseHomepage",
        "btnCourseBannerForCoursePage",
        "btnExamBannerForExamPage",
        "btnQuestionBannerForQuestionPage",
        "btnDownloadBannerForDownloadCenterPage",
        "btnRebackInSubCaption",
        "closebtn",
        "btnLogoInCaption",
        "btnLiveInCaption",
        "btnNotifyInCaption",
        "btnSettingInCaption",
        "optCourseInCaption",
        "optExamInCaption",
        "optQuestionInCaption",
        "optDownloadInCaption",
        "optTotalContentInSubCaption",
        "optCourseClassifyInSubCaption",
        "optRecommendCourseInSubCaption",
        "optHotCourseInSubCaption",
        "btnMineInSubCaption",
        "btnHistoryInSubCaption",
        "btnCollectInSubCaption",
        "btnDownloadInSubCaption",
        "btnMoreForClassifyCourseHomepage",
        "btnMoreForRecommendCourseHomepage",
        "btnMoreForHotCourseHomepage",
        "btnUserLoginInMinePage",
        "btnExitLoginInMinePage",
    };
    // Each name must be found in the window built at start-up.
    for (const char* name : names) {
        EXPECT_NE(Find(*m_frame, name), nullptr) << name;
    }
    // The row layouts carry the names their lists fill.
    SendNotify(*m_frame, "click", Find(*m_frame, "btnMoreForRecommendCourseHomepage"));
    SendNotify(*m_frame, "click", Find(*m_frame, "btnMoreForHotCourseHomepage"));
    const char* rowNames[] = {
        "btn_classifycoursehomepage",
        "btn_recommendcoursehomepage",
        "lbl_recommendcoursehomepage_name",
        "btn_hotcoursehomepage",
        "btn_courseteacher_hotcoursehomepage",
        "btn_loohnum_hotcoursehomepage",
        "lbl_hotcoursehomepage_name",
        "btn_view_recommendcourse_by_image",
        "btn_view_recommendcourse_by_text",
        "btn_collect_recommendcourse",
        "lbl_recommendcourse_name",
        "btn_view_hotcourse_by_image",
        "btn_view_hotcourse_by_text",
        "btn_collect_hotcourse",
        "lbl_hotcourse_name",
    };
    for (const char* name : rowNames) {
        EXPECT_NE(Find(*m_frame, name), nullptr) << name;
    }
}

}  // namespace ts::test
