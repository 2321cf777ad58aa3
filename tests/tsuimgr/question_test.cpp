// The Q&A pages against the demo service: the list of a classification with paging, search and
// the page limit of non-paying members, a question with its answers, answering and posing with
// attachments (the files the service received), the byte limit, a failed post that keeps what
// was typed, and the attachment rules of the member's settings.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>

#include "core/globalmgr.h"
#include "pages/classifybarui.h"
#include "pages/pagecontrols.h"
#include "pages/question/historyanswerlistui.h"
#include "pages/question/questioniteminfo.h"
#include "pages/rowfill.h"
#include "toolkit/comboui.h"
#include "toolkit/listui.h"
#include "toolkit/tablayoutui.h"
#include "toolkit/uiwait.h"
#include "tsuimgr/sectionfixture.h"
#include "windows/filedialog.h"

namespace ts::test {

namespace {

// Each test drives the question pages with PutOp and simulated notifications on the frame, then
// checks control texts, row counts, the message-box texts the fixture gathers in m_boxTexts, and
// the demo service's log of requests. QuestionTest builds on SectionTest. Its SetUp seeds the
// global store with upload limits and installs FakeOpenFileDialog, so upload buttons receive a
// prepared path without a real dialog. It also creates a per-process folder for attachment files
// and clears the service's request log, so a test reads only its own requests. TearDown removes
// the dialog and the folder before the base teardown runs.
constexpr const char* kQuestions = "cdcQuestionInfoInMainContent";

// Answers the open-file dialog with the next prepared path.
class FakeOpenFileDialog : public IOpenFileDialog {
  public:
    // Records the filter before anything else, so a test can check what a button asked for even
    // when no file is offered. An empty next acts as a cancel: false is returned and paths is left
    // untouched. next is not cleared, so a second pick without setting it again offers the same
    // file.
    bool Choose(WindowImplBase*, const OpenFileFilter& filter,
                std::vector<std::string>& paths) override {
        filters.push_back(filter);
        if (next.empty()) return false;
        paths = {next};
        return true;
    }
    // Set by a test just before it clicks an upload button.
    std::string next;
    // Filters in call order; in the pose test, index 1 belongs to the video button.
    std::vector<OpenFileFilter> filters;
};

// Zero or negative times gives an empty string. The answer test uses 300 and 301 copies to land
// exactly on the length limit and one character past it.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

// Helpers look controls up by name in m_frame on every call, so they see the controls as the
// latest op rebuilt them.
class QuestionTest : public SectionTest {
  protected:
    // The seeded settings allow 3 attachments, images up to 2 (reported as 2M) of four types, and
    // videos up to 20 of mp4/mov. With statesuccess at -1 the limits must still come from the
    // store; the limits test confirms this by finding no getMemberInfo request.
    void SetUp() override {
        SectionTest::SetUp();
        // The demo member's upload settings, as a sign-in stores them.
        auto& store = globalmgr::GlobalMgr::Instance();
        store.SetInt("uploadsize", 3);
        store.SetDouble("uploadimgsize", 2);
        store.Set("uploadimgtype", "jpg,png,gif,bmp");
        store.SetDouble("uploadvideosize", 20);
        store.Set("uploadvideotype", "mp4,mov");
        // The member's state still unknown: the limits come from the store all the same.
        store.SetInt("statesuccess", -1);
        SetOpenFileDialog(&m_dialog);
        // The process id in the folder name keeps parallel test processes apart;
        // create_directories does not fail when the folder already exists.
        m_files = std::filesystem::temp_directory_path() / ("qa-files-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_files);
        // Without this clear, Requests would also count earlier tests' posts, and checks such as
        // sent.size() == 1 would not hold.
        Service().Post("/control/clear?what=requests");
    }
    void TearDown() override {
        // The dialog is detached before the base teardown. The error_code overload keeps a failed
        // delete from throwing out of TearDown.
        SetOpenFileDialog(nullptr);
        std::error_code error;
        std::filesystem::remove_all(m_files, error);
        SectionTest::TearDown();
    }

    // The temporary ofstream is flushed and closed at the end of the statement, so the file has
    // its full size before the dialog hands out the path. Exact sizes matter: 2000000 bytes passes
    // the image limit, while 2000001 fails it.
    std::string MakeFile(const std::string& name, std::size_t bytes) {
        const std::string path = (m_files / name).string();
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        return path;
    }
    // If the control is missing, a marker naming it is returned instead of dereferencing null, so
    // a failing EXPECT shows which name was not found.
    std::string Text(const std::string& name) {
        CControlUI* control = Find(*m_frame, name);
        return control ? control->GetText() : "<missing " + name + ">";
    }
    void SetText(const std::string& name, const std::string& text) {
        Find(*m_frame, name)->SetText(text);
    }
    // A missing control records a fatal failure carrying its name and returns from this helper
    // without sending; otherwise a "click" notification goes to the frame.
    void Click(const std::string& name) {
        CControlUI* control = Find(*m_frame, name);
        ASSERT_NE(control, nullptr) << name;
        SendNotify(*m_frame, "click", control);
    }
    // Reads the title button of the given row in the question list.
    std::string RowTitle(int row) {
        return RowControl(kQuestions, row, "btnQuestionTitleInQuestionPage")->GetText();
    }
    // If the service's reply does not parse, log stays null, so the result is null and empty() is
    // true.
    Json::Value Requests(const std::string& interfaceName) {
        Json::Value log;
        Json::Reader().parse(Service().Get("/control/requests?interface=" + interfaceName), log);
        return log["requests"];
    }
    // Returns the query of the most recent logged request, or an empty string if none was logged;
    // tests search it for pieces such as pageNum=3.
    std::string LastQuery(const std::string& interfaceName) {
        const Json::Value requests = Requests(interfaceName);
        return requests.empty() ? "" : requests[requests.size() - 1]["query"].asString();
    }
    CListUI* List(const std::string& name) {
        return FindControlAs<CListUI>(m_frame->GetPaintManager(), name, "List");
    }
    // Builds only the fields an answer view needs, with classification 101/10101 and the given
    // question id, and opens the view through UT_QUESTION_ANSWER.
    void ShowQuestion(const std::string& id) {
        auto question = std::make_shared<QuestionInfoInMainContentItemInfo>();
        question->oneLevelId = "101";
        question->twoLevelId = "10101";
        question->id = id;
        PutOp(uimgr::UT_QUESTION_ANSWER, "101", "10101", question);
    }

    // Installed by SetUp and detached by TearDown.
    FakeOpenFileDialog m_dialog;
    // Per-process folder under the system temp directory that holds the files MakeFile writes.
    std::filesystem::path m_files;
};

// The classification holds 36 questions at 10 per page, so there are 4 pages and the last holds 36
// - 30 = 6 rows. pageNum is zero-based: page 1 sends pageNum=0 and page 4 sends pageNum=3.
TEST_F(QuestionTest, ListPagesThroughAClassificationAndSearchesIt) {
    SignIn("10002", "vip");  // a paying member may read every page
    PutOp(uimgr::UT_QUESTION_INIT);
    EXPECT_EQ(Text("lblQuestionTypeNameAndNumInQuestionPage"), "初级会计实务【{c #F12C1D}36{/c}】");
    EXPECT_EQ(Text("lblPageInfoInQuestionPage"), "{c #F12C1D}1{/c}/4");
    ASSERT_EQ(RowCount(kQuestions), 10);
    EXPECT_NE(LastQuery("getNetProblemList").find("pageNum=0&pageSize=10"), std::string::npos);
    KeepPicture(*m_frame, "qa-list.png");

    // Three clicks take the list from page 1 to page 4; page is only a counter.
    for (int page = 2; page <= 4; ++page) Click("btnNextPageInQuestionPage");
    EXPECT_EQ(Text("lblPageInfoInQuestionPage"), "{c #F12C1D}4{/c}/4");
    EXPECT_EQ(RowCount(kQuestions), 6);
    // On the last page, "next" fetches the same page again and does not move past it.
    Click("btnNextPageInQuestionPage");  // the last page is fetched again
    EXPECT_EQ(Text("lblPageInfoInQuestionPage"), "{c #F12C1D}4{/c}/4");
    EXPECT_NE(LastQuery("getNetProblemList").find("pageNum=3"), std::string::npos);

    // A search starts again from page 1, and every row title must contain the search word.
    SetText("edtSearchQuestionInQuestionPage", "折旧");
    Click("btnSearchQuestionInQuestionPage");
    EXPECT_EQ(Text("lblPageInfoInQuestionPage"), "{c #F12C1D}1{/c}/4");
    ASSERT_EQ(RowCount(kQuestions), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(RowTitle(i).find("折旧"), std::string::npos) << RowTitle(i);
    EXPECT_FALSE(Find(*m_frame, "lblEmptyQuestionListInQuestionPage")->IsVisible());
    // A search with no match empties the list and shows the empty label.
    SetText("edtSearchQuestionInQuestionPage", "区块链");
    Click("btnSearchQuestionInQuestionPage");
    EXPECT_EQ(RowCount(kQuestions), 0);
    EXPECT_TRUE(Find(*m_frame, "lblEmptyQuestionListInQuestionPage")->IsVisible());
    // "Previous" on page 1 does not go below page 1.
    Click("btnPreviousPageInQuestionPage");  // page 1 stays page 1
    EXPECT_EQ(Text("lblPageInfoInQuestionPage"), "{c #F12C1D}1{/c}/4");
}

// No SignIn here, so the fixture's default member is used.
TEST_F(QuestionTest, TheOneLevelBarIsBuiltOnceAndThenOnlyReselected) {
    PutOp(uimgr::UT_QUESTION_INIT);
    auto* bar = FindControlAs<ClassifyBarUI>(m_frame->GetPaintManager(),
                                             "cbcOneLevelClassifyQuestionPage", "ClassifyBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetRowCount(), 4);  // 会计职称, 建造师, 计算机, 外语
    // A mark on a button survives only when the bar is not built again.
    bar->GetItemAt(0)->SetUserData("built once");
    struct Case {
        const char* wanted;
        int selected;
    };
    // A known id selects its row (103 gives row 2, 102 gives row 1). An unknown or empty id falls
    // back to row 0. In every case the button count and the mark must show that the bar was not
    // rebuilt.
    for (const Case& c : {Case{"103", 2}, Case{"999", 0}, Case{"", 0}, Case{"102", 1}}) {
        PutOp(uimgr::UT_QUESTION_CONTENT, c.wanted, "");
        ASSERT_EQ(bar->GetRowCount(), 4) << c.wanted;
        EXPECT_EQ(bar->GetItemAt(0)->GetUserData(), "built once") << c.wanted;
        for (int i = 0; i < 4; ++i) {
            const bool selected = i == c.selected;
            EXPECT_EQ(IsOptionSelected(RowControl("cbcOneLevelClassifyQuestionPage", i,
                                                  "optOneLevelClassifyCourseForQuestion")),
                      selected)
                << c.wanted << " row " << i;
            // The row record's selected flag must agree with the option's drawn state.
            EXPECT_EQ(bar->GetRowRecordAt<OneLevelClassifyItemInfo>(i)->selected, selected);
        }
    }
    // The list page follows the chosen classification.
    EXPECT_NE(LastQuery("getNetProblemClass").find("courseClassId=102"), std::string::npos);
}

// Without SignIn, page 2 is allowed and page 3 is refused.
TEST_F(QuestionTest, NonPayingMembersStopAtThePageLimitWithTheListKept) {
    PutOp(uimgr::UT_QUESTION_CONTENT, "101", "10101");
    Click("btnNextPageInQuestionPage");
    const std::string second = RowTitle(0);
    // Cleared after reaching page 2, so only the refusal's message is compared.
    m_boxTexts.clear();
    Click("btnNextPageInQuestionPage");
    EXPECT_EQ(m_boxTexts,
              std::vector<std::string>{
                  "您好，您已达到问题查看页数上限，请联系客服，开通更多问题页面查看权限"});
    EXPECT_EQ(Text("lblPageInfoInQuestionPage"), "{c #F12C1D}3{/c}/4");
    // The refused page leaves the rows of page 2 in place: the first title is unchanged.
    EXPECT_EQ(RowTitle(0), second);
}

TEST_F(QuestionTest, AQuestionShowsWithAllItsAnswers) {
    ShowQuestion("9001");
    auto* tab =
        FindControlAs<CTabLayoutUI>(m_frame->GetPaintManager(), "tabQuestionPage", "TabLayout");
    // Index 1 of the tab layout is the answer view.
    EXPECT_EQ(tab->GetCurSel(), 1);
    // The submit button carries the question id in its user data; the answer post later sends it
    // as netProblemId.
    EXPECT_EQ(Find(*m_frame, "btnSubmitAnswerInQuestionPage")->GetUserData(), "9001");
    // rfind with position 0 only matches at the start, so this is a starts-with check.
    EXPECT_EQ(Text("lblQuestionTimeForAnswerInQuestionPage").rfind("发表于：", 0), 0u);
    auto* answers = FindControlAs<HistoryAnswerListUI>(m_frame->GetPaintManager(),
                                                       "cdcHistoryAnswerList", "HistoryAnswerList");
    ASSERT_NE(answers, nullptr);
    EXPECT_EQ(answers->GetRowCount(), 14);
    // The history box takes the answer list's running height plus a fixed 54.
    EXPECT_EQ(Find(*m_frame, "vlyHistoryAnswerForAnswerInQuestionPage")->GetFixedHeight(),
              answers->GetRunningHeight() + 54);
    // The question's picture attachment is an image block of the question's content.
    EXPECT_GE(Find(*m_frame, "hlyQuestionInfoForAnswerInQuestionPage")->GetFixedHeight(), 155 + 24);
    KeepPicture(*m_frame, "qa-question.png");
}

// The first click has an empty edit and the second has text one character too long. Each produces
// its own message, and neither reaches the service.
TEST_F(QuestionTest, AnsweringChecksTheTextSendsTheFilesAndKeepsAFailedPost) {
    ShowQuestion("9003");
    m_boxTexts.clear();
    Click("btnSubmitAnswerInQuestionPage");
    SetText("edtAnswerInfoInQuestionPage", Repeat("答", 301));
    Click("btnSubmitAnswerInQuestionPage");
    EXPECT_EQ(m_boxTexts,
              (std::vector<std::string>{"回复内容不可为空", "回复内容过长，超过600字"}));
    EXPECT_TRUE(Requests("doNetAnswer").empty());

    // The accepted text is exactly at the limit.
    const std::string text = Repeat("答", 300);  // 600 bytes: accepted
    SetText("edtAnswerInfoInQuestionPage", text);
    m_dialog.next = MakeFile("板书.png", 2000);
    Click("btnUploadImageForAnswerInQuestionPage");
    ASSERT_EQ(List("lstUploadFileForAnswerInQuestionPage")->GetCount(), 1);
    // Attachment rows read "(n)图片附件：" followed by the file's base name.
    EXPECT_EQ(List("lstUploadFileForAnswerInQuestionPage")->GetItemAt(0)->GetText(),
              "(1)图片附件：板书.png");

    // A post the service never answered keeps the text and the file.
    ASSERT_FALSE(AddFault("doNetAnswer", "html500", "&count=1").empty());
    m_boxTexts.clear();
    Click("btnSubmitAnswerInQuestionPage");
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"提交回复失败"});
    EXPECT_EQ(Text("edtAnswerInfoInQuestionPage"), text);
    EXPECT_EQ(List("lstUploadFileForAnswerInQuestionPage")->GetCount(), 1);

    m_boxTexts.clear();
    Click("btnSubmitAnswerInQuestionPage");
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"提交回复成功"});
    const Json::Value sent = Requests("doNetAnswer");
    // Both the failed post and the retry are logged, so sent[1] is the retry.
    ASSERT_EQ(sent.size(), 2u);
    const Json::Value& last = sent[1];
    EXPECT_EQ(last["fields"]["answerContent"].asString(), text);
    EXPECT_EQ(last["fields"]["netProblemId"].asString(), "9003");
    ASSERT_EQ(last["files"].size(), 1u);
    EXPECT_EQ(last["files"][0]["size"].asInt(), 2000);
    // The new answer is listed and the form is empty again.
    auto* answers = FindControlAs<HistoryAnswerListUI>(m_frame->GetPaintManager(),
                                                       "cdcHistoryAnswerList", "HistoryAnswerList");
    // The retry adds one answer to the list, and the edit and the attachment list are cleared.
    EXPECT_EQ(answers->GetRowCount(), 2);
    EXPECT_EQ(Text("edtAnswerInfoInQuestionPage"), "");
    EXPECT_EQ(List("lstUploadFileForAnswerInQuestionPage")->GetCount(), 0);
}

TEST_F(QuestionTest, PosingAQuestionSendsItsPictureAndVideoByName) {
    PutOp(uimgr::UT_QUESTION_POSE, "101", "10102");
    // Looked up as a container to walk its items, then read as a combo for its selection.
    auto* kinds = FindControlAs<CContainerUI>(m_frame->GetPaintManager(),
                                              "cboQuestionTypeInQuestionPage", "Combo");
    ASSERT_NE(kinds, nullptr);
    // In code-page order 初 (B3F5) < 经 (BEAD) < 中 (D6D0); the wanted kind is selected.
    std::vector<std::string> shown;
    for (int i = 0; i < kinds->GetCount(); ++i) shown.push_back(kinds->GetItemAt(i)->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"会计职称.初级会计实务", "会计职称.经济法基础",
                                               "会计职称.中级财务管理"}));
    // Index 1 matches the wanted kind 10102.
    EXPECT_EQ(static_cast<CComboUI*>(kinds)->GetCurSel(), 1);
    m_dialog.next = MakeFile("diagram.jpg", 1000);
    Click("btnUploadImageForQuestionInQuestionPage");
    // This file is accepted, so the extension check must ignore case.
    m_dialog.next = MakeFile("lesson.MP4", 5000);  // upper-case extension
    Click("btnUploadVideoForQuestionInQuestionPage");
    ASSERT_EQ(m_dialog.filters.size(), 2u);
    // The video button's filter is built from uploadvideotype in the store.
    EXPECT_EQ(m_dialog.filters[1].patterns, (std::vector<std::string>{"*.mp4", "*.mov"}));
    ASSERT_EQ(List("lstUploadFileForQuestionInQuestionPage")->GetCount(), 2);

    SetText("edtQuestionTitleInQuestionPage", "票据的背书如何处理？");
    m_boxTexts.clear();
    Click("btnSubmitQuestionInQuestionPage");
    // A title alone is refused because the question's content is still empty.
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"问题内容不可为空"});
    SetText("edtQuestionInfoInQuestionPage", "背书不连续时，持票人能否行使追索权？");
    KeepPicture(*m_frame, "qa-pose.png");
    m_boxTexts.clear();
    Click("btnSubmitQuestionInQuestionPage");
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"提交问题成功"});
    const Json::Value sent = Requests("doNetProblem");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["fields"]["courseClassId"].asString(), "10102");
    EXPECT_EQ(sent[0]["fields"]["problemTitle"].asString(), "票据的背书如何处理？");
    ASSERT_EQ(sent[0]["files"].size(), 2u);
    // The service receives the file's base name, not the temporary path.
    EXPECT_EQ(sent[0]["files"][0]["name"].asString().find('/'), std::string::npos);
    // Files keep the order they were added in: the picture first, then the 5000-byte video.
    EXPECT_EQ(sent[0]["files"][1]["size"].asInt(), 5000);
}

TEST_F(QuestionTest, AttachmentsFollowTheMembersLimitsAndCanBeRemoved) {
    PutOp(uimgr::UT_QUESTION_POSE, "101", "10101");
    CListUI* files = List("lstUploadFileForQuestionInQuestionPage");
    m_boxTexts.clear();
    // One byte over 2000000 breaks the 2M image limit; the .txt file is refused for its type.
    // Neither is listed.
    m_dialog.next = MakeFile("big.png", 2000001);
    Click("btnUploadImageForQuestionInQuestionPage");
    m_dialog.next = MakeFile("notes.txt", 10);
    Click("btnUploadImageForQuestionInQuestionPage");
    EXPECT_EQ(m_boxTexts, (std::vector<std::string>{"图片文件大小超过限制（2M）",
                                                    "图片文件类型不符合要求（jpg,png,gif,bmp）"}));
    EXPECT_EQ(files->GetCount(), 0);
    // 2000000 bytes is exactly at the size limit, so all three are accepted.
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        m_dialog.next = MakeFile(name, 2000000);
        Click("btnUploadImageForQuestionInQuestionPage");
    }
    ASSERT_EQ(files->GetCount(), 3);
    m_boxTexts.clear();
    m_dialog.next = MakeFile("d.png", 10);
    Click("btnUploadImageForQuestionInQuestionPage");
    // The fourth file is refused by count before its size matters.
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"上传附件数量超过限制（3个）"});
    EXPECT_TRUE(Requests("getMemberInfo").empty()) << "the limits are the stored ones";

    // After the fixture confirms, the first attachment is removed.
    SendNotify(*m_frame, "itemclick", files->GetItemAt(0));  // confirmed by the fixture
    // Pump runs the queued removal before the count is read.
    Pump();
    ASSERT_EQ(files->GetCount(), 2);
    EXPECT_EQ(files->GetItemAt(0)->GetText(), "(1)图片附件：b.png");
    // The remaining rows are renumbered from (1).
    EXPECT_EQ(files->GetItemAt(1)->GetText(), "(2)图片附件：c.png");
}

TEST_F(QuestionTest, EveryNameTheQuestionPagesLookUpIsInTheSkins) {
    PutOp(uimgr::UT_QUESTION_INIT);
    const char* names[] = {"cbcOneLevelClassifyQuestionPage",
                           "cdcTwoLevelClassifyQuestionPage",
                           kQuestions,
                           "cdcHistoryAnswerList",
                           "tabQuestionPage",
                           "edtSearchQuestionInQuestionPage",
                           "btnSearchQuestionInQuestionPage",
                           "btnPreviousPageInQuestionPage",
                           "btnNextPageInQuestionPage",
                           "btnPoseQuestionInQuestionPage",
                           "lblQuestionTypeNameAndNumInQuestionPage",
                           "lblPageInfoInQuestionPage",
                           "lblEmptyQuestionListInQuestionPage",
                           "lblQuestionTypeNameForAnswerInQuestionPage",
                           "lblQuestionTitleForAnswerInQuestionPage",
                           "lblQuestionUserForAnswerInQuestionPage",
                           "lblQuestionTimeForAnswerInQuestionPage",
                           "htmlQuestionInfoForAnswerInQuestionPage",
                           "hlyQuestionInfoForAnswerInQuestionPage",
                           "vlyQuestionCardForAnswerInQuestionPage",
                           "vlyHistoryAnswerForAnswerInQuestionPage",
                           "lblAnswerCountForAnswerInQuestionPage",
                           "edtAnswerInfoInQuestionPage",
                           "lstUploadFileForAnswerInQuestionPage",
                           "btnUploadImageForAnswerInQuestionPage",
                           "btnUploadVideoForAnswerInQuestionPage",
                           "btnSubmitAnswerInQuestionPage",
                           "cboQuestionTypeInQuestionPage",
                           "edtQuestionTitleInQuestionPage",
                           "edtQuestionInfoInQuestionPage",
                           "lstUploadFileForQuestionInQuestionPage",
                           "btnUploadImageForQuestionInQuestionPage",
                           "btnUploadVideoForQuestionInQuestionPage",
                           "btnSubmitQuestionInQuestionPage",
                           "btnMoreForQuestionInSubCaption",
                           "btnMoreForQuestionInMainContent",
                           "btnQuestionBannerForQuestionPage"};
    // Each name must resolve in the frame once the pages are initialised.
    for (const char* name : names) EXPECT_NE(Find(*m_frame, name), nullptr) << name;
    // Row controls exist only inside a row, so row 0 of the initialised list is checked.
    for (const char* name :
         {"lblTwoLevelCourseNameInQuestionPage", "btnQuestionTitleInQuestionPage",
          "btnQuestionStatusInQuestionPage", "lblQuestionUserInQuestionPage",
          "lblQuestionTimeInQuestionPage", "lceQuestionInfoInMainContentItemInQuestionPage"}) {
        EXPECT_NE(RowControl(kQuestions, 0, name), nullptr) << name;
    }
    // Question 9003 has at least one answer, so the history list has a row 0 to check.
    ShowQuestion("9003");
    for (const char* name :
         {"htmlHistoryAnswerInfoForAnswerInQuestionPage", "lblAnswerUserForAnswerInQuestionPage",
          "lblAnswerTimeForAnswerInQuestionPage", "lceHistoryAnswerInfoForAnswerInQuestionPage"}) {
        EXPECT_NE(RowControl("cdcHistoryAnswerList", 0, name), nullptr) << name;
    }
}

}  // namespace ts::test
