// The main window without the service: each kind of page gives way to the empty state and
// comes back by itself when the service answers again; only a page's own requests decide
// whether it is covered, and any page shown afterwards puts the empty state away.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "httpmgr/connectionstate.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/replycache.h"
#include "pages/exam/examrules.h"
#include "pages/exam/owedanswerlogs.h"
#include "sqlite3/localdbmgr.h"
#include "sqlite3/replycachedb.h"
#include "toolkit/uilib.h"
#include "tsuimgr/sectionfixture.h"
#include "tsuimgr/updatetype.h"

namespace ts::test {

namespace {

// A loopback port nobody listens on: the connection is refused at once.
constexpr const char* kClosedPort = "http://127.0.0.1:1/svc?getX";

}  // namespace

class OfflineTest : public SectionTest {
  protected:
    void SetUp() override {
        // Installed before the window starts, as the program does; no probe thread: the test
        // lets each probe out itself.
        ConnectionState::SetInstance(&m_state);
        SectionTest::SetUp();
        if (m_frame) {
            m_frame->SetOperationObserver(
                [this](const uimgr::UPageParam& op) { m_ops.push_back(op.eUpdateType); });
        }
    }
    void TearDown() override {
        SectionTest::TearDown();
        ConnectionState::SetInstance(nullptr);
    }

    bool Visible(const char* name) {
        CControlUI* control = Find(*m_frame, name);
        return control != nullptr && control->IsVisible();
    }
    bool Covered() { return Visible("ctlOfflineInMainContent"); }
    std::string Mark() {
        return Visible("lblOfflineInCaption") ? Find(*m_frame, "lblOfflineInCaption")->GetText()
                                              : "";
    }
    // What the probe thread does when the service answers it.
    void ProbeFindsTheService() {
        m_state.ProbeNow();
        ASSERT_TRUE(m_state.WaitForProbe());
        m_state.EndProbe(true, "");
        Pump(100);
    }
    int Runs(std::int32_t type) const {
        return static_cast<int>(std::count(m_ops.begin(), m_ops.end(), type));
    }

    // A minute between probes, without jitter: the mark's countdown is known.
    ConnectionState m_state{&ConnectionState::Clock::now, [] { return 0.5; },
                            ProbeBackoff{std::chrono::seconds(60), std::chrono::seconds(60), 0.0}};
    std::vector<std::int32_t> m_ops;
};

TEST_F(OfflineTest, EachKindOfPageGivesWayToTheEmptyStateAndComesBackByItself) {
    struct Case {
        const char* page;
        std::int32_t type;
    };
    const std::vector<Case> cases = {
        {"course", uimgr::UT_COURSE_INIT},          {"exam", uimgr::UT_EXAM_INIT},
        {"Q&A", uimgr::UT_QUESTION_INIT},           {"download centre", uimgr::UT_DOWNLOAD_INIT},
        {"personal", uimgr::UT_HOMEPAGE_MINE_INIT},
    };
    const std::string logBefore = LogText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_FALSE(AddFault("*", "reset").empty());  // every interface drops the connection
        PutOp(c.type);
        EXPECT_TRUE(Covered());
        EXPECT_EQ(Find(*m_frame, "lblOfflineReasonInMainContent")->GetText(), "与服务器的连接中断");
        EXPECT_EQ(Mark(), "离线（60秒后重试）");
        Pump();  // the window hears of the loss

        ClearFaults();
        const int runs = Runs(c.type);
        ProbeFindsTheService();
        ASSERT_TRUE(WaitFor([&] { return !Covered(); }, 10000));
        EXPECT_EQ(Runs(c.type), runs + 1);  // the page ran once more, by itself
        EXPECT_EQ(Mark(), "");
    }
    // A screen-reader user heard each loss (the mark's tooltip) and each return.
    for (const char* said :
         {"announce:无法连接到服务器，正在自动重试", "announce:已重新连接到服务器"}) {
        EXPECT_EQ(CountOccurrences(LogText(), said) - CountOccurrences(logBefore, said),
                  static_cast<int>(cases.size()))
            << said;
    }
}

TEST_F(OfflineTest, OnlyThePagesOwnRequestsDecideWhetherItIsCovered) {
    // The page's first request is held; meanwhile another thread (a worker, say) finds no
    // service at all. The page's own requests all succeed: it stays uncovered.
    ASSERT_FALSE(AddFault("*", "delay", "&ms=1500&count=1").empty());
    std::thread other([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        HTTPMgr::Get(kClosedPort);
    });
    PutOp(uimgr::UT_COURSE_INIT);
    other.join();
    Pump(100);
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(m_state.IsReachable());  // the page's later success said so
}

TEST_F(OfflineTest, APageShownAfterTheEmptyStatePutsItAwayAndIsNotReplaced) {
    ASSERT_FALSE(AddFault("*", "reset").empty());
    PutOp(uimgr::UT_COURSE_INIT);
    ASSERT_TRUE(Covered());
    ClearFaults();
    // Still known unreachable: the page's request fails at once, but the page is shown (it
    // is no page view that is run again by itself) and the empty state goes.
    PutOp(uimgr::UT_QUESTION_POSE);
    EXPECT_FALSE(Covered());
    const int courseRuns = Runs(uimgr::UT_COURSE_INIT);
    ProbeFindsTheService();
    Pump(300);
    // The course page is forgotten: the service's return does not put it over this page.
    EXPECT_EQ(Runs(uimgr::UT_COURSE_INIT), courseRuns);
    EXPECT_FALSE(Covered());
}

// Answers the service never took are sent once it answers again, for the member signed in;
// signed out, nothing kept is sent under no member.
TEST_F(OfflineTest, OwedAnswersGoWhenTheServiceReturnsForTheMemberSignedIn) {
    const auto keep = [](const std::string& memberId, const std::string& questionId) {
        exam::AnswerLogValues values;
        values.paperId = "624";
        values.paperCatalogId = "1";
        values.questionId = questionId;
        values.result = "A";
        values.isCorrect = "0";
        values.queScore = "2";
        values.queTypeId = "0";
        ASSERT_TRUE(LocalDBMgr::Instance().KeepOwedRecord(
            memberId, "examlog",
            {exam::PaperKeyOf(values.paperId, values.paperCatalogId), questionId,
             exam::EncodeLog(values)}));
    };
    const auto owed = [](const std::string& memberId) {
        std::vector<OwedRecord> records;
        EXPECT_TRUE(LocalDBMgr::Instance().ReadOwedRecords(memberId, "examlog", records));
        return records.size();
    };
    const auto sent = [] {
        Json::Value log;
        Json::Reader().parse(Service().Get("/control/requests?interface=doQuestionLog"), log);
        return log["requests"].size();
    };
    keep("10001", "q-owed");
    keep("", "q-nobody");
    ASSERT_FALSE(AddFault("*", "reset").empty());
    PutOp(uimgr::UT_COURSE_INIT);
    ClearFaults();
    Service().Post("/control/clear?what=requests");
    ProbeFindsTheService();
    ASSERT_TRUE(WaitFor([&] { return owed("10001") == 0; }, 10000));
    EXPECT_EQ(sent(), 1u);

    // Signed out when the service returns: nothing goes.
    SignOutState();
    m_frame->UpdateLoginStatus();
    ASSERT_FALSE(AddFault("*", "reset").empty());
    PutOp(uimgr::UT_COURSE_INIT);
    ClearFaults();
    ProbeFindsTheService();
    Pump(300);
    EXPECT_EQ(sent(), 1u);
    EXPECT_EQ(owed(""), 1u);
}

// A page seen online fills from the member's kept replies while the service is away, under
// the bar that says when they came; a page never seen is covered as before; when the service
// answers the page runs again from it and the bar goes.
TEST_F(OfflineTest, APageSeenBeforeFillsFromKeptRepliesUnderTheBarUntilTheServiceAnswers) {
    const std::string folder = m_downloadFolder + "/replies";
    ReplyCache replies([&folder](const std::string& member) -> std::unique_ptr<ReplyStore> {
        return ReplyCacheDb::Open(ReplyCacheDb::PathOf(folder, member));
    });
    ReplyCache::SetInstance(&replies);
    const auto bar = [&] { return Visible("lblOfflineBrowseInMainContent"); };

    PutOp(uimgr::UT_COURSE_INIT);
    const int rows = RowCount("cbcCourseInfoInMainContent");
    ASSERT_GT(rows, 0);
    EXPECT_FALSE(bar());
    replies.Flush();

    ASSERT_FALSE(AddFault("*", "reset").empty());
    PutOp(uimgr::UT_COURSE_INIT);
    EXPECT_FALSE(Covered());
    EXPECT_EQ(RowCount("cbcCourseInfoInMainContent"), rows);
    ASSERT_TRUE(bar());
    EXPECT_EQ(
        Find(*m_frame, "lblOfflineBrowseInMainContent")->GetText().rfind("离线浏览 · 显示的是 ", 0),
        0u);
    // The Q&A section was never seen: nothing stands in for it.
    PutOp(uimgr::UT_QUESTION_INIT);
    EXPECT_TRUE(Covered());
    EXPECT_FALSE(bar());
    PutOp(uimgr::UT_COURSE_INIT);
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(bar());

    ClearFaults();
    const int runs = Runs(uimgr::UT_COURSE_INIT);
    ProbeFindsTheService();
    ASSERT_TRUE(WaitFor([&] { return !bar(); }, 10000));
    EXPECT_EQ(Runs(uimgr::UT_COURSE_INIT), runs + 1);  // from the service, by itself
    EXPECT_FALSE(Covered());
    EXPECT_EQ(RowCount("cbcCourseInfoInMainContent"), rows);
    ReplyCache::SetInstance(nullptr);
}

// An action that must reach the service says so while it cannot, sends nothing and keeps what
// was typed.
TEST_F(OfflineTest, AnAnswerTypedOfflineIsKeptAndNotSent) {
    Service().Post("/control/clear?what=requests");
    m_state.ReportUnreachable("连接被拒绝");
    CControlUI* edit = Find(*m_frame, "edtAnswerInfoInQuestionPage");
    ASSERT_NE(edit, nullptr);
    edit->SetText("先计算流动资产合计");
    m_boxTexts.clear();
    PutOp(uimgr::UT_QUESTION_SUBMITANSWER, "9003");
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"离线时无法回复，联网后再试"});
    EXPECT_EQ(edit->GetText(), "先计算流动资产合计");
    Json::Value log;
    Json::Reader().parse(Service().Get("/control/requests?interface=doNetAnswer"), log);
    EXPECT_EQ(log["requests"].size(), 0u);
}

}  // namespace ts::test
