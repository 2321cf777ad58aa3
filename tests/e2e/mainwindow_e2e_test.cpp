// The installed client under Xvfb, driven through its automation interface against the demo
// service: start-up, the home page, clicks on a course and on the "more" buttons, closing to
// the tray and leaving through the tray menu.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "e2e/clientfixture.h"
#include "httpmgr/connectionstate.h"

namespace ts::e2e {

class MainWindowE2E : public ClientE2E {
  protected:
    bool Visible(const std::string& name) { return Ui().Control(kMain, name)["visible"].asBool(); }
    std::vector<std::string> InterfacesRequested() {
        std::vector<std::string> names;
        const Json::Value log = ParseJson(m_service.Get("/control/requests"));
        for (const Json::Value& entry : log["requests"]) {
            if (!entry["interface"].asString().empty())
                names.push_back(entry["interface"].asString());
        }
        return names;
    }
};

TEST_F(MainWindowE2E, StartsBrowsesHidesToTheTrayAndExitsFromIt) {
    // Start-up: the home page fills from the service (a list's rows come all at once).
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcHotCourseHomepage") > 0; }, 30000))
        << "home page not filled";

    // The four start-up requests, in order, once each (the client may ask them before the
    // window shows, so they are read before this test asks the service anything itself).
    std::vector<std::string> requested = InterfacesRequested();
    ASSERT_GE(requested.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(requested.begin(), requested.begin() + 4),
              (std::vector<std::string>{"getAllCourseClass", "getCourseClassify", "getHomePageData",
                                        "getFirstCycleImg"}));

    const Json::Value home = ParseJson(m_service.Get("/tessaly/api?getHomePageData&version=1.0.0"));
    const int hot = static_cast<int>(home["hotNetCourseList"].size());
    const int recommended = static_cast<int>(home["recomNetCourseList"].size());
    EXPECT_EQ(Count("cbcHotCourseHomepage"), hot);
    EXPECT_TRUE(Ui().WindowVisible(kMain));
    EXPECT_EQ(Count("cbcRecommendCourseHomepage"), recommended);
    EXPECT_GT(Count("cbcClassifyCourseHomepage"), 0);

    Ui().Idle(3000);
    EXPECT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/homepage-1280x800.png"));

    // The first click of a visitor who never signed in brings the expired-sign-in notice.
    ASSERT_TRUE(Ui().Click(kMain, "btnMoreForRecommendCourseHomepage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }));
    EXPECT_EQ(Ui().Control(kBox, "edtMessageInAppWarning")["text"].asString(),
              "登录失效，请重新登录");
    ASSERT_TRUE(Ui().Click(kBox, "btnOkInAppWarning"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kBox); }));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcRecommendCourse") == recommended; }));
    EXPECT_TRUE(Visible("cdcRecommendCourse"));
    requested = InterfacesRequested();
    EXPECT_NE(std::find(requested.begin(), requested.end(), "loginOut"), requested.end());

    // Back to the overview, then the hot courses' "more" page. The hot section lies below the
    // fold of a 800-pixel window, so its button is reached through its notification.
    ASSERT_TRUE(Ui().Click(kMain, "btnRebackInSubCaption"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Visible("cbcHotCourseHomepage"); }));
    const Json::Value more = Ui().Control(kMain, "btnMoreForHotCourseHomepage");
    if (more["y"].asInt() + more["h"].asInt() < 1000 - 8) {
        ASSERT_TRUE(Ui().Click(kMain, "btnMoreForHotCourseHomepage"));
    } else {
        ASSERT_TRUE(Ui().Notify(kMain, "btnMoreForHotCourseHomepage", "click"));
    }
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcHotCourse") == hot && Visible("cdcHotCourse"); }));
    EXPECT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/hotcourses-1280x800.png"));

    // A click on a hot course opens the player, which loads and streams for signed-in members
    // only.
    ASSERT_TRUE(Ui().Click(kMain, "btn_view_hotcourse_by_image"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }, 10000));
    EXPECT_EQ(Ui().Control(kBox, "edtMessageInAppWarning")["text"].asString(),
              "播放信息不存在，可能原因：用户未登录");
    ASSERT_TRUE(Ui().Click(kBox, "btnOkInAppWarning"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kBox); }));
    ASSERT_TRUE(Ui().WindowVisible("播放器"));
    ASSERT_TRUE(Ui().Click("播放器", "closebtn"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible("播放器"); }));
    EXPECT_TRUE(Ui().WindowVisible(kMain));

    // Closing with the default settings (exitapp false) hides to the tray; the client runs on.
    ASSERT_TRUE(Ui().Click(kMain, "closebtn"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kMain); }));
    EXPECT_TRUE(m_client.Process().Running());

    // The tray icon's menu: "退出程序" ends the program.
    ASSERT_TRUE(Ui().Tray("right"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().Tray("menu", 1128); }, 10000));
    const std::optional<int> code = m_client.Process().Wait(20000);
    ASSERT_TRUE(code.has_value()) << "the client did not exit";
    EXPECT_EQ(*code, 0);
}

TEST_F(MainWindowE2E, AMissingTemplateDatabaseIsToldBeforeTheMainWindowOpens) {
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kMain); }, 30000));
    // An installation without its template database (the member's own copy exists already).
    m_client.Process().Stop();
    const std::filesystem::path caches = m_client.Root() + "/home/tscaches";
    std::filesystem::remove(caches);
    std::filesystem::create_directories(caches);
    std::string error;
    ASSERT_TRUE(m_client.Relaunch(&error)) << error;
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }, 30000));
    EXPECT_FALSE(Ui().WindowVisible(kMain));
    EXPECT_EQ(Ui().Control(kBox, "lblTitleInAppWarning")["text"].asString(), "岚拓网校");
    EXPECT_EQ(Ui().Control(kBox, "edtMessageInAppWarning")["text"].asString(),
              "安装目录中缺失数据文件，需重新安装!!!");
    ASSERT_TRUE(Ui().Click(kBox, "btnOkInAppWarning"));
    // It carries on with the member's database.
    EXPECT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kMain); }, 30000));
}

TEST_F(MainWindowE2E, ASlowServiceLeavesTheWindowAnswering) {
    SignInAsDemo();
    ASSERT_FALSE(m_service.Post("/control/fault?target=*&kind=delay&ms=3000").empty());
    // The click alone: the client will not be idle for a while.
    Json::Value click;
    click["cmd"] = "click";
    click["window"] = kMain;
    click["name"] = "optCourseInCaption";
    ASSERT_TRUE(Ui().Call(click)["ok"].asBool());
    // While the course section waits for its replies, the automation socket (served by the
    // UI thread) keeps answering within a fraction of a second.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    int answers = 0;
    std::chrono::milliseconds slowest{0};
    while (std::chrono::steady_clock::now() < until) {
        const auto asked = std::chrono::steady_clock::now();
        Json::Value command;
        command["cmd"] = "windows";
        ASSERT_TRUE(Ui().Call(command, 5000)["ok"].asBool());
        slowest = std::max(slowest, std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - asked));
        ++answers;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_GE(answers, 10);
    EXPECT_LT(slowest.count(), 200);
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/mainwindow-waiting.png", true));
    m_service.Post("/control/clear?what=faults");
    EXPECT_TRUE(Ui().WaitUntil([&] { return Count("cbcCourseInfoInMainContent") > 0; }, 60000));
}

TEST_F(MainWindowE2E, ASlowPictureInAQuestionLeavesTheWindowAnswering) {
    SignInAsDemo();
    ASSERT_TRUE(Ui().Click(kMain, "optQuestionInCaption"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcQuestionInfoInMainContent") == 10; }));
    // The second question of the first page shows pictures in its text and as attachments;
    // the service answers each of them (its size, then its file) 3 seconds late.
    ASSERT_FALSE(m_service.Post("/control/fault?target=/files/img/qa-&kind=delay&ms=3000").empty());
    Json::Value click;
    click["cmd"] = "click";
    click["window"] = kMain;
    click["name"] = "btnQuestionTitleInQuestionPage";
    click["index"] = 1;
    ASSERT_TRUE(Ui().Call(click)["ok"].asBool());
    // The page is filled and its pictures are on their way meanwhile.
    const UiAnswers answers = TimeAnswers(std::chrono::milliseconds(4000));
    EXPECT_GE(answers.count, 10);
    EXPECT_LT(answers.slowest.count(), 200);
    // The question is on screen with its picture blocks before the pictures came.
    EXPECT_GT(Count("htmlQuestionInfoForAnswerInQuestionPage"), 0);
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/question-slow-picture.png", true));
    m_service.Post("/control/clear?what=faults");
}

}  // namespace ts::e2e

namespace ts::e2e {

// Started while the service is away: the home page says why, the caption is marked, the
// window keeps answering; once the service is back the page fills by itself, no click.
TEST_F(MainWindowE2E, StartedWithoutTheServiceItSaysWhyAndFillsItselfWhenItReturns) {
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcHotCourseHomepage") > 0; }, 30000));
    m_service.Halt();
    std::string error;
    ASSERT_TRUE(m_client.Relaunch(&error)) << error;
    const auto visible = [&](const char* name) {
        return Ui().Control(kMain, name)["visible"].asBool();
    };
    // Refused connections fail at once, and once the first has failed the others do not go
    // out: the empty state is there within about a second of the window.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Ui().WaitUntil([&] { return visible("ctlOfflineInMainContent"); }, 30000));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3000));
    EXPECT_TRUE(visible("lblOfflineInCaption"));
    // The mark counts down to the next probe (2 s after the first failure, then 4, 8, ...),
    // or says that one is out.
    const std::string mark = Ui().Control(kMain, "lblOfflineInCaption")["text"].asString();
    EXPECT_TRUE(mark == "正在连接…" ||
                (mark.rfind("离线（", 0) == 0 && mark.find("秒后重试）") != std::string::npos))
        << mark;
    EXPECT_EQ(Ui().Control(kMain, "lblOfflineTitleInMainContent")["text"].asString(),
              "无法连接到服务器");
    EXPECT_FALSE(Ui().Control(kMain, "lblOfflineReasonInMainContent")["text"].asString().empty());
    EXPECT_EQ(Count("cbcHotCourseHomepage"), 0);
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/offline-home.png"));
    const UiAnswers offline = TimeAnswers(std::chrono::milliseconds(2000));
    EXPECT_GE(offline.count, 10);
    EXPECT_LT(offline.slowest.count(), 200);

    ASSERT_TRUE(m_service.Start(&error)) << error;  // the same port and data
    // The next probe is due at most the schedule's longest delay, stretched by its jitter, after
    // the last; then the refill has as long as the first start had.
    const ProbeBackoff schedule;
    const auto probeAtLatest = std::chrono::duration_cast<std::chrono::milliseconds>(
        schedule.longest * (1.0 + schedule.jitter));
    const int refillMs = 30000;
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcHotCourseHomepage") > 0; },
                               static_cast<int>(probeAtLatest.count()) + refillMs));
    EXPECT_FALSE(visible("ctlOfflineInMainContent"));
    EXPECT_FALSE(visible("lblOfflineInCaption"));
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/offline-home-refilled.png"));
}

// A network that takes connections and never answers (packets swallowed): the first request
// waits its limit (30 s without a byte), the others fail at once meanwhile instead of each
// waiting its own, so the empty state comes after one limit, not one per request.
TEST_F(MainWindowE2E, AStartAgainstAServiceThatNeverAnswersShowsTheEmptyStateAfterOneLimit) {
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kMain); }, 30000));
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(fd, 64), 0);
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    m_client.Stop();
    std::string error;
    const char* install = std::getenv("TESSALY_HOME");
    ASSERT_NE(install, nullptr);
    ASSERT_TRUE(m_client.Start(install, ntohs(address.sin_port), m_display.Name(), &error))
        << error;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Ui().WaitUntil([&] { return Visible("ctlOfflineInMainContent"); }, 120000));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(55)) << "more than one request's limit of 30 s";
    EXPECT_EQ(Ui().Control(kMain, "lblOfflineReasonInMainContent")["text"].asString(),
              "连接服务器超时");
    // The window answered throughout and still does.
    const UiAnswers answers = TimeAnswers(std::chrono::milliseconds(1500));
    EXPECT_GE(answers.count, 8);
    EXPECT_LT(answers.slowest.count(), 200);
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/offline-silent-service.png"));
    m_client.Stop();
    close(fd);
}

}  // namespace ts::e2e
