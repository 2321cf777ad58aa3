// Reading and answering without the service: a member browses home, a course's videos, a
// question and a paper's first questions; with the service stopped the client starts again and
// shows the same pages from what it kept, under a bar that says when they came; two answers
// given offline wait for the service and reach it once, in order, when it is back; hand-in
// waits for it too. Another member on the same computer reads none of the first one's pages.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <ctime>
#include <set>
#include <string>

#include "e2e/clientfixture.h"
#include "httpmgr/connectionstate.h"

namespace ts::e2e {

namespace {

constexpr const char* kBar = "lblOfflineBrowseInMainContent";
constexpr const char* kSettings = "UISettingFrame";
constexpr const char* kPaper = "不限时练习";  // questions 62501 (one answer), 62502 (several)

// The bar's text for every minute from `from` to `to` (the reply's time is within).
std::set<std::string> BarTexts(std::time_t from, std::time_t to) {
    std::set<std::string> texts;
    for (std::time_t t = from - from % 60; t <= to; t += 60) {
        std::tm local{};
        localtime_r(&t, &local);
        char text[96];
        std::snprintf(text, sizeof text, "离线浏览 · 显示的是 %d月%d日 %02d:%02d 的内容",
                      local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
        texts.insert(text);
    }
    return texts;
}

}  // namespace

class OfflineE2E : public SignedInE2E {
  protected:
    bool Visible(const char* name) { return Ui().Control(kMain, name)["visible"].asBool(); }
    // 课程 → the first subject's videos.
    void OpenCourseVideos() {
        ASSERT_TRUE(Ui().Click(kMain, "optCourseInCaption"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcCourseInfoInMainContent") > 0; }));
        ASSERT_TRUE(Ui().Click(kMain, "btnSubjectNameInMainContent", 0));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcCourseVideo") > 0; }));
    }
    // 问答 → the first question with its answers.
    void OpenQuestion() {
        ASSERT_TRUE(Ui().Click(kMain, "optQuestionInCaption"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcQuestionInfoInMainContent") > 0; }));
        ASSERT_TRUE(Ui().Click(kMain, "btnQuestionTitleInQuestionPage", 0));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcHistoryAnswerList") > 0; }));
    }
    // 题库 → the first classification's papers → the untimed practice, started at question 1.
    void StartPaper() {
        ASSERT_TRUE(Ui().Click(kMain, "optExamInCaption"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcExamInfoInMainContent") > 0; }));
        ASSERT_TRUE(Ui().Click(kMain, "btnPaperListNameInExamPage", 0));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcPaperListInExamPage") > 0; }));
        int paper = -1;
        for (int i = 0; i < Count("cbcPaperListInExamPage") && paper < 0; ++i) {
            if (Ui().Control(kMain, "btnPaperListItemNameInExamPage", i)["text"].asString() ==
                kPaper)
                paper = i;
        }
        ASSERT_GE(paper, 0);
        ASSERT_TRUE(Ui().Click(kMain, "btnPaperListItemNameInExamPage", paper));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible("MenuWnd"); }));
        ASSERT_TRUE(Ui().Click("MenuWnd", "btnStartDoPaperInExamPage"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return ShowsQuestion(1); }));
    }
    void OkBox(const std::string& text) {
        ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }));
        EXPECT_EQ(Ui().Control(kBox, "edtMessageInAppWarning")["text"].asString(), text);
        ASSERT_TRUE(Ui().Click(kBox, "btnOkInAppWarning"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kBox); }));
    }
    Json::Value AnswerLogs() {
        return ParseJson(m_service.Get("/control/requests?interface=doQuestionLog"))["requests"];
    }
    bool Welcomed() { return Text("btnLoginInCaption").rfind("欢迎您，", 0) == 0; }
};

TEST_F(OfflineE2E, PagesSeenOnceAreReadAndAPaperAnsweredWithoutTheService) {
    // Online: the client starts signed in (its start-up pages are the member's), then the
    // member looks at a course, a question and the first two questions of a paper.
    std::string error;
    ASSERT_TRUE(m_client.Relaunch(&error)) << error;
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Welcomed() && Count("cbcHotCourseHomepage") > 0; }, 30000));
    const std::time_t seenFrom = std::time(nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenCourseVideos());
    ASSERT_NO_FATAL_FAILURE(OpenQuestion());
    ASSERT_NO_FATAL_FAILURE(StartPaper());
    ASSERT_TRUE(Ui().Click(kMain, "btnNextQuestionInExamPage"));  // nothing answered yet
    ASSERT_TRUE(Ui().WaitUntil([&] { return ShowsQuestion(2); }));
    ASSERT_TRUE(Ui().Click(kMain, "optHomepageInCaption"));
    ASSERT_TRUE(Ui().Idle());
    const std::time_t seenTo = std::time(nullptr);
    EXPECT_FALSE(Visible(kBar));
    ASSERT_EQ(AnswerLogs().size(), 0u);

    // Without the service the client starts as the member it was signed in as.
    m_service.Halt();
    ASSERT_TRUE(m_client.Relaunch(&error)) << error;
    const std::set<std::string> when = BarTexts(seenFrom - 60, seenTo);
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcHotCourseHomepage") > 0; }, 30000));
    EXPECT_TRUE(Welcomed()) << Text("btnLoginInCaption");
    EXPECT_TRUE(Visible(kBar));
    EXPECT_EQ(when.count(Text(kBar)), 1u) << Text(kBar);
    EXPECT_FALSE(Visible("ctlOfflineInMainContent"));
    EXPECT_TRUE(Visible("lblOfflineInCaption"));
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/offline-reading-home.png"));
    // Settings → 常规设置 tells how much is kept for the member.
    ASSERT_TRUE(Ui().Click(kMain, "btnSettingInCaption"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kSettings); }));
    ASSERT_TRUE(Ui().Click(kSettings, "optOtherInSetting"));
    EXPECT_EQ(
        Ui().Control(kSettings, "lblOfflineCacheInSetting")["text"].asString().rfind("已保存 ", 0),
        0u)
        << Ui().Control(kSettings, "lblOfflineCacheInSetting")["text"].asString();
    ASSERT_TRUE(Ui().Grab(kSettings, ArtifactFolder() + "/offline-cache-setting.png"));
    ASSERT_TRUE(Ui().Click(kSettings, "closebtn"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kSettings); }));
    for (int page = 0; page < 2; ++page) {
        if (page == 0) {
            ASSERT_NO_FATAL_FAILURE(OpenCourseVideos());
        } else {
            ASSERT_NO_FATAL_FAILURE(OpenQuestion());
        }
        EXPECT_TRUE(Visible(kBar));
        EXPECT_EQ(when.count(Text(kBar)), 1u) << Text(kBar);
        EXPECT_FALSE(Visible("ctlOfflineInMainContent"));
    }
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/offline-reading-question.png"));

    // The paper opens from what was kept; two answers, then hand-in from the answer sheet.
    ASSERT_NO_FATAL_FAILURE(StartPaper());
    EXPECT_TRUE(Visible(kBar));
    Key("A");
    ASSERT_TRUE(Ui().Click(kMain, "btnNextQuestionInExamPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return ShowsQuestion(2); }));
    Key("A");
    Key("B");
    ASSERT_TRUE(Ui().Click(kMain, "btnSubjectListInExamPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Visible("btnSubmitPaperInSubjectListPage"); }));
    EXPECT_TRUE(Visible("lblOfflineHandInInSubjectListPage"));
    EXPECT_FALSE(Ui().WindowVisible(kBox)) << "an answer kept offline is no failure to report";
    ASSERT_TRUE(Ui().Click(kMain, "btnSubmitPaperInSubjectListPage"));
    ASSERT_NO_FATAL_FAILURE(OkBox("离线时无法交卷，联网后再试"));
    EXPECT_TRUE(Visible("btnSubmitPaperInSubjectListPage"));  // still on the sheet
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/offline-answer-sheet.png"));

    // The service is back: the page is the service's again, the answers reach it once each,
    // in the order given, and hand-in is offered.
    ASSERT_TRUE(m_service.Start(&error)) << error;
    const ProbeBackoff schedule;
    const int probeAtLatest = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(schedule.longest).count() *
        (1.0 + schedule.jitter));
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return !Visible("lblOfflineInCaption"); }, probeAtLatest + 30000));
    ASSERT_TRUE(Ui().WaitUntil([&] { return AnswerLogs().size() >= 2; }, 30000));
    EXPECT_FALSE(Visible(kBar));
    EXPECT_FALSE(Visible("lblOfflineHandInInSubjectListPage"));
    // The sheet on screen was filled again from the service, by itself.
    EXPECT_TRUE(Ui().WaitUntil([&] {
        const Json::Value asked =
            ParseJson(m_service.Get("/control/requests?interface=getPaperQuestion"))["requests"];
        for (const Json::Value& request : asked) {
            if (request["query"].asString().find("flag=5") != std::string::npos) return true;
        }
        return false;
    }));
    const Json::Value logs = AnswerLogs();
    ASSERT_EQ(logs.size(), 2u) << logs.toStyledString();
    EXPECT_NE(logs[0]["query"].asString().find("questionId=62501"), std::string::npos)
        << logs[0]["query"].asString();
    EXPECT_NE(logs[1]["query"].asString().find("questionId=62502"), std::string::npos)
        << logs[1]["query"].asString();
    ASSERT_TRUE(Ui().Click(kMain, "btnSubmitPaperInSubjectListPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }));
    ASSERT_TRUE(Ui().Click(kBox, "btnOkInAppWarning"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Visible("lblPaperScoreForResultInExamPage"); }));
    EXPECT_EQ(AnswerLogs().size(), 2u) << "an answer was sent twice";

    // Another member signed in on this computer reads none of the first one's pages.
    ASSERT_TRUE(Ui().Notify(kMain, "btnExitLoginInMinePage", "click"));
    ASSERT_NO_FATAL_FAILURE(OkBox("退出登录"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Text("btnLoginInCaption") == "登录"; }));
    ASSERT_NO_FATAL_FAILURE(OpenSignInAs("vip", "vip123"));
    ASSERT_TRUE(Ui().Click(kLogin, "btn_login_logon_accountlogon"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Welcomed(); }, 20000));
    m_service.Halt();
    ASSERT_TRUE(m_client.Relaunch(&error)) << error;
    ASSERT_TRUE(Ui().WaitUntil([&] { return Visible("lblOfflineInCaption"); }, 30000));
    EXPECT_TRUE(Welcomed());
    for (const auto& [section, list] :
         {std::pair<const char*, const char*>{"optCourseInCaption", "cbcCourseInfoInMainContent"},
          {"optQuestionInCaption", "cdcQuestionInfoInMainContent"}}) {
        ASSERT_TRUE(Ui().Click(kMain, section));
        ASSERT_TRUE(Ui().Idle());
        EXPECT_EQ(Count(list), 0) << section;
        EXPECT_TRUE(Visible("ctlOfflineInMainContent")) << section;
        EXPECT_FALSE(Visible(kBar)) << section;
    }
}

}  // namespace ts::e2e
