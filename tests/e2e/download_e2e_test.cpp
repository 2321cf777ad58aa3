// Downloads as a user makes them: signed in, through the course pages (two videos and a
// handout) and the download centre, watched to the end and compared byte for byte with the
// service's files; a paused download across a quit and restart, and one across a SIGKILL; a
// continue whose file server stalls while the window keeps answering.
#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "e2e/clientfixture.h"

namespace ts::e2e {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMember = "10001";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

class DownloadE2E : public ClientE2E {
  protected:
    void SetUp() override {
        ClientE2E::SetUp();
        if (HasFatalFailure()) return;
        // The test's own look-ups name the member without signing in on its computer.
        ASSERT_FALSE(m_service.Post("/control/settings?sessionCheck=false").empty());
        SignInAsDemo();
    }

    void GrabWindows(const std::string& base) override {
        ClientE2E::GrabWindows(base);
        Ui().Grab(kBox, base + "-box.png");
    }

    std::string Caption() { return Ui().Control(kMain, "btnLoginInCaption")["text"].asString(); }
    Json::Value Api(const std::string& query) {
        return ParseJson(m_service.Get("/tessaly/api?" + query));
    }

    // Where a course lies whose videos the member may download: the indexes of its one-level
    // and two-level classifications and of the course in its list.
    struct CoursePlace {
        int oneLevel = -1, twoLevel = -1, course = -1;
        std::string courseId;
    };
    CoursePlace FindDownloadableCourse() {
        const Json::Value oneLevel = Api("getCourseClassify&courseClassLevel=1")["courseClassList"];
        const Json::Value all = Api("getAllCourseClass")["courseClassList"];
        for (Json::ArrayIndex i = 0; i < oneLevel.size(); ++i) {
            int twoIndex = 0;
            for (const Json::Value& child : all) {
                if (child["pId"].asString() != oneLevel[i]["id"].asString()) continue;
                const Json::Value list =
                    Api("getNetCourseList&courseClassifyId=" + child["id"].asString())["list"];
                int courseIndex = 0;
                for (const Json::Value& group : list) {
                    for (const Json::Value& course : group["netCourseList"]) {
                        const std::string id = course["netCourseId"].asString();
                        const Json::Value videos = Api("getNetCourse&netCourseListId=" + id +
                                                       "&memberId=" + kMember)["netCourseList"];
                        const Json::Value handout =
                            Api("downloadHandoutUrl&netCourseId=" + id + "&memberId=" + kMember);
                        if (videos.size() >= 2 && videos[0]["download"].asBool() &&
                            videos[1]["download"].asBool() && handout["result"].asBool()) {
                            return {static_cast<int>(i), twoIndex, courseIndex, id};
                        }
                        ++courseIndex;
                    }
                }
                ++twoIndex;
            }
        }
        return {};
    }

    std::string MemberFolder() const {
        return m_client.Root() + "/data/TessalyEducation/tscaches/" + kMember;
    }
    Json::Value ListFile(const std::string& name) {
        return ParseJson(ReadBytes(MemberFolder() + "/config/" + name));
    }
    // Every downloaded entry's file holds exactly the bytes its address serves.
    void ExpectDownloadedFilesIdentical(std::size_t expected) {
        const Json::Value entries = ListFile("downloadedlist.json")["downloadedlist"];
        ASSERT_EQ(entries.size(), expected);
        const std::string base = m_service.BaseUrl();
        for (const Json::Value& entry : entries) {
            const std::string url = entry["url"].asString();
            ASSERT_EQ(url.rfind(base, 0), 0u) << url;
            const std::string served = m_service.Get(url.substr(base.size()));
            ASSERT_FALSE(served.empty()) << url;
            EXPECT_TRUE(ReadBytes(entry["path"].asString()) == served) << entry["path"].asString();
        }
    }
    bool Throttle(const std::string& prefix, int rate) {
        return !m_service
                    .Post("/control/fault?target=" + prefix +
                          "&kind=throttle&rate=" + std::to_string(rate))
                    .empty();
    }
    // Opens the course's download list through the pages, as a user would.
    void OpenCourseDownloads(const CoursePlace& place) {
        ASSERT_TRUE(Ui().Click(kMain, "optCourseInCaption"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcOneLevelClassifyCoursePage") > 0; }));
        ASSERT_TRUE(Ui().Click(kMain, "optOneLevelClassifyCourse", place.oneLevel));
        ASSERT_TRUE(Ui().Idle());
        ASSERT_TRUE(Ui().Click(kMain, "optTwoLevelClassifyCourse", place.twoLevel));
        ASSERT_TRUE(Ui().Idle());
        ASSERT_TRUE(
            Ui().WaitUntil([&] { return Count("cbcCourseInfoInMainContent") > place.course; }));
        Ui().Grab(kMain, ArtifactFolder() + "/course-subjects.png");
        ASSERT_TRUE(Ui().Click(kMain, "btnDownloadSubjectInMainContent", place.course));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcDownloadVideoList") >= 2; }));
    }
    // The first video of a course the member may download, started slowly through the pages:
    // one downloading row.
    void StartOneThrottledVideo() {
        const CoursePlace place = FindDownloadableCourse();
        ASSERT_GE(place.course, 0);
        ASSERT_TRUE(Throttle("/files/video/", 40000));
        OpenCourseDownloads(place);
        ASSERT_TRUE(Ui().Click(kMain, "optSelectFileInDownloadVideoList", 0));
        ASSERT_TRUE(Ui().Click(kMain, "btnDownloadFileInCourseVideo"));
        ASSERT_TRUE(
            Ui().WaitUntil([&] { return Count("cdcDownloadingListInDownloadPage") == 1; }, 20000));
    }
    std::string RowStatus(int row) {
        return Ui().Control(kMain, "lblItemStatusInDownloadPage", row)["text"].asString();
    }
};

TEST_F(DownloadE2E, CourseVideosAndHandoutDownloadByteForByte) {
    const CoursePlace place = FindDownloadableCourse();
    ASSERT_GE(place.course, 0) << "no course the member may download";
    // The course's handout, then two of its videos.
    OpenCourseDownloads(place);
    ASSERT_TRUE(Ui().Click(kMain, "optAllVideoInCourseVideo"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcCourseVideo") >= 2; }));
    Ui().Idle();
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the pictures arrive meanwhile
    Ui().Idle();
    Ui().Grab(kMain, ArtifactFolder() + "/course-videos.png");
    ASSERT_TRUE(Ui().Click(kMain, "optDownloadVideoInCourseVideo"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcDownloadVideoList") >= 2; }));
    Ui().Grab(kMain, ArtifactFolder() + "/course-downloadlist.png");
    ASSERT_TRUE(Ui().Click(kMain, "btnDownloadDocumentInCourseVideo"));
    ASSERT_TRUE(Ui().WaitUntil(
        [&] {
            return Count("cdcDownloadingListInDownloadPage") +
                       Count("cdcDownloadedListInDownloadPage") ==
                   1;
        },
        20000));
    OpenCourseDownloads(place);
    ASSERT_TRUE(Ui().Click(kMain, "optSelectFileInDownloadVideoList", 0));
    ASSERT_TRUE(Ui().Click(kMain, "optSelectFileInDownloadVideoList", 1));
    ASSERT_TRUE(Ui().Click(kMain, "btnDownloadFileInCourseVideo"));
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadedListInDownloadPage") == 3; }, 60000))
        << Count("cdcDownloadingListInDownloadPage") << " still downloading";
    EXPECT_FALSE(Ui().WindowVisible(kBox));
    ASSERT_TRUE(Ui().Click(kMain, "optDownloadedListInDownloadPage"));
    Ui().Idle();
    EXPECT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/download-page.png"));
    ExpectDownloadedFilesIdentical(3);
    int handouts = 0;
    const Json::Value list = ListFile("downloadedlist.json");
    for (const Json::Value& entry : list["downloadedlist"]) {
        handouts += entry["downloadtype"].asInt() == 1;
    }
    EXPECT_EQ(handouts, 1);
}

TEST_F(DownloadE2E, PausedDownloadSurvivesAQuitAndAKill) {
    ASSERT_NO_FATAL_FAILURE(StartOneThrottledVideo());
    const std::string temp =
        ListFile("downloadinglist.json")["downloadinglist"][0]["path"].asString();
    ASSERT_TRUE(Ui().WaitUntil([&] { return fs::exists(temp) && fs::file_size(temp) > 0; }, 20000));

    // Pause mid-way, quit through the tray, start again: the row waits, paused.
    ASSERT_TRUE(Ui().Click(kMain, "btnItemOperateInDownloadPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return RowStatus(0) == "暂停"; }));
    ASSERT_TRUE(Ui().Click(kMain, "closebtn"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kMain); }));
    ASSERT_TRUE(Ui().Tray("right"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().Tray("menu", 1128); }, 10000));
    ASSERT_TRUE(m_client.Process().Wait(20000).has_value()) << "the client did not exit";
    std::string error;
    ASSERT_TRUE(m_client.Relaunch(&error)) << error;
    ASSERT_TRUE(Ui().Notify(kMain, "btnDownloadInSubCaption", "click"));
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadingListInDownloadPage") == 1; }, 30000));
    EXPECT_EQ(RowStatus(0), "暂停");
    EXPECT_EQ(Ui().Control(kMain, "btnItemOperateInDownloadPage")["tooltip"].asString(), "下载");
    const auto pausedSize = fs::file_size(temp);
    Ui().Idle();
    EXPECT_EQ(fs::file_size(temp), pausedSize) << "nothing transfers until the user continues";
    Ui().Grab(kMain, ArtifactFolder() + "/download-paused-after-restart.png");

    // Continue, then kill the client mid-way: after a restart the row continues to the end.
    ASSERT_TRUE(Ui().Click(kMain, "btnItemOperateInDownloadPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return fs::file_size(temp) > pausedSize; }, 20000));
    ASSERT_EQ(kill(m_client.Process().Pid(), SIGKILL), 0);
    m_client.Process().Wait(10000);
    m_service.Post("/control/clear?what=faults");
    ASSERT_TRUE(m_client.Relaunch(&error)) << error;
    ASSERT_TRUE(Ui().Notify(kMain, "btnDownloadInSubCaption", "click"));
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadingListInDownloadPage") == 1; }, 30000));
    EXPECT_EQ(RowStatus(0), "暂停");
    ASSERT_TRUE(Ui().Click(kMain, "btnItemOperateInDownloadPage"));
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadedListInDownloadPage") == 1; }, 60000));
    ExpectDownloadedFilesIdentical(1);
}

// A logout, shutdown or Ctrl+C sends the client a signal: it quits the way its exit does
// (transfers stopped, the lists and the store saved) instead of dying on the spot.
TEST_F(DownloadE2E, SigtermWhileDownloadingQuitsThroughTheQuitPathAndSavesTheLists) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        if (signal == SIGINT) {
            std::string error;
            ASSERT_TRUE(m_client.Relaunch(&error)) << error;
            ASSERT_TRUE(Ui().Notify(kMain, "btnDownloadInSubCaption", "click"));
            ASSERT_TRUE(Ui().WaitUntil(
                [&] { return Count("cdcDownloadingListInDownloadPage") == 1; }, 30000));
            ASSERT_TRUE(Ui().Click(kMain, "btnItemOperateInDownloadPage"));  // continue
        } else {
            ASSERT_NO_FATAL_FAILURE(StartOneThrottledVideo());
        }
        const std::string temp =
            ListFile("downloadinglist.json")["downloadinglist"][0]["path"].asString();
        const auto before = fs::exists(temp) ? fs::file_size(temp) : 0;
        ASSERT_TRUE(Ui().WaitUntil(
            [&] { return fs::exists(temp) && fs::file_size(temp) > before + 20000; }, 30000));
        ASSERT_EQ(kill(m_client.Process().Pid(), signal), 0);
        const std::optional<int> code = m_client.Process().Wait(30000);
        ASSERT_TRUE(code.has_value()) << "the client did not exit";
        EXPECT_EQ(*code, 0);  // ended by its own quit path, not by the signal
        EXPECT_NE(m_client.LogText().find("quitting"), std::string::npos);
        const Json::Value rows = ListFile("downloadinglist.json")["downloadinglist"];
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["status"].asString(), "暂停");
        EXPECT_TRUE(rows[0]["resume"].asBool());  // it was transferring: it may continue
        // Saved at the quit: by then the worker had learnt the size (unknown when it started).
        EXPECT_GT(std::stoll(rows[0]["totalfilesize"].asString()), 0);
    }
}

TEST_F(DownloadE2E, ContinueAgainstAStalledFileServerLeavesTheWindowAnswering) {
    ASSERT_NO_FATAL_FAILURE(StartOneThrottledVideo());
    ASSERT_TRUE(Ui().Click(kMain, "btnItemOperateInDownloadPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return RowStatus(0) == "暂停"; }));

    // The file server holds its answer to the continue's size query for three seconds, while
    // the window keeps answering within 200 ms.
    ASSERT_FALSE(
        m_service.Post("/control/fault?target=/files/video/&kind=delay&ms=3000&count=1").empty());
    ASSERT_TRUE(ClickOnly(kMain, "btnItemOperateInDownloadPage"));
    const UiAnswers answers = TimeAnswers(std::chrono::milliseconds(2500));
    EXPECT_GE(answers.count, 10);
    EXPECT_LT(answers.slowest.count(), 200);
    // Once the server answers, the row runs again.
    ASSERT_TRUE(Ui().WaitUntil([&] { return RowStatus(0) != "暂停"; }, 20000));
    EXPECT_EQ(Ui().Control(kMain, "btnItemOperateInDownloadPage")["tooltip"].asString(), "暂停");
}

// The service goes away during a download: the running row waits for the network and
// finishes by itself once the service is back, byte for byte; a paused row stays paused; the
// window keeps answering throughout.
TEST_F(DownloadE2E, ADownloadCutByAnOutageFinishesByItselfAndAPausedOneStaysPaused) {
    const CoursePlace place = FindDownloadableCourse();
    ASSERT_GE(place.course, 0);
    ASSERT_TRUE(Throttle("/files/video/", 40000));
    OpenCourseDownloads(place);
    ASSERT_TRUE(Ui().Click(kMain, "optSelectFileInDownloadVideoList", 0));
    ASSERT_TRUE(Ui().Click(kMain, "optSelectFileInDownloadVideoList", 1));
    ASSERT_TRUE(Ui().Click(kMain, "btnDownloadFileInCourseVideo"));
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadingListInDownloadPage") == 2; }, 20000));
    const Json::Value rows = ListFile("downloadinglist.json")["downloadinglist"];
    ASSERT_EQ(rows.size(), 2u);
    const std::string running = rows[0]["path"].asString();
    const std::string paused = rows[1]["path"].asString();
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return fs::exists(running) && fs::file_size(running) > 0; }, 20000));
    ASSERT_TRUE(Ui().Click(kMain, "btnItemOperateInDownloadPage", 1));
    ASSERT_TRUE(Ui().WaitUntil([&] { return RowStatus(1) == "暂停"; }));

    m_service.Halt();
    ASSERT_TRUE(Ui().WaitUntil([&] { return RowStatus(0).rfind("等待网络（第", 0) == 0; }, 20000))
        << RowStatus(0);
    EXPECT_EQ(Ui().Control(kMain, "btnItemOperateInDownloadPage", 0)["tooltip"].asString(), "暂停");
    const UiAnswers answers = TimeAnswers(std::chrono::milliseconds(3000));
    EXPECT_GE(answers.count, 10);
    EXPECT_LT(answers.slowest.count(), 200);
    Ui().Grab(kMain, ArtifactFolder() + "/download-awaiting-network.png");
    const auto pausedSize = fs::exists(paused) ? fs::file_size(paused) : 0;

    std::string error;
    ASSERT_TRUE(m_service.Start(&error)) << error;  // back, unthrottled
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadedListInDownloadPage") == 1; }, 90000));
    ExpectDownloadedFilesIdentical(1);
    ASSERT_EQ(Count("cdcDownloadingListInDownloadPage"), 1);
    EXPECT_EQ(RowStatus(0), "暂停");
    EXPECT_EQ(fs::exists(paused) ? fs::file_size(paused) : 0, pausedSize);
}

TEST_F(DownloadE2E, TwentyKillsDuringFiveDownloadsLoseNothing) {
    // Five videos the member may download, of the long course (its odd lessons), throttled so
    // they are still on their way through all twenty rounds.
    const Json::Value videos =
        Api(std::string("getNetCourse&netCourseListId=2023&memberId=") + kMember)["netCourseList"];
    std::vector<int> rows;
    for (Json::ArrayIndex i = 0; i < videos.size() && rows.size() < 5; ++i) {
        if (videos[i]["download"].asBool()) rows.push_back(static_cast<int>(i));
    }
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_TRUE(Throttle("/files/video/", 20000));
    ASSERT_TRUE(Ui().Click(kMain, "optCourseInCaption"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcCourseInfoInMainContent") > 1; }));
    int course = -1;
    for (int i = 0; i < Count("cbcCourseInfoInMainContent") && course < 0; ++i) {
        if (Ui().Control(kMain, "btnSubjectNameInMainContent", i)["text"].asString().find(
                "240讲") != std::string::npos)
            course = i;
    }
    ASSERT_GE(course, 0);
    ASSERT_TRUE(Ui().Click(kMain, "btnDownloadSubjectInMainContent", course));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcDownloadVideoList") > rows.back(); }));
    for (int row : rows) ASSERT_TRUE(Ui().Click(kMain, "optSelectFileInDownloadVideoList", row));
    ASSERT_TRUE(Ui().Click(kMain, "btnDownloadFileInCourseVideo"));
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadingListInDownloadPage") == 5; }, 30000));

    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> pause(150, 1500);
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round == 20) {
            // The transfers the last restart continues run at full speed to the end.
            m_service.Post("/control/clear?what=faults");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        ASSERT_EQ(kill(m_client.Process().Pid(), SIGKILL), 0);
        m_client.Process().Wait(10000);
        // Both lists are whole after any kill, and together hold every task exactly once.
        const std::string folder = MemberFolder() + "/config/";
        std::set<std::string> tasks;
        std::size_t entries = 0;
        for (const auto& [file, key] :
             {std::pair<const char*, const char*>{"downloadinglist.json", "downloadinglist"},
              {"downloadedlist.json", "downloadedlist"}}) {
            if (!fs::exists(folder + file)) continue;
            Json::Value list;
            Json::Reader reader;
            ASSERT_TRUE(reader.parse(ReadBytes(folder + file), list)) << file;
            for (const Json::Value& entry : list[key]) {
                tasks.insert(entry["url"].asString());
                ++entries;
            }
        }
        EXPECT_EQ(entries, 5u);
        EXPECT_EQ(tasks.size(), 5u);
        std::string error;
        ASSERT_TRUE(m_client.Relaunch(&error)) << error;
        // A killed client has not saved its sign-in: the member signs in again, and finds
        // the lists where they were. Unfinished rows come back paused: continue them all.
        SignInAsDemo();
        ASSERT_TRUE(Ui().Notify(kMain, "btnDownloadInSubCaption", "click"));
        ASSERT_TRUE(Ui().WaitUntil(
            [&] {
                return Count("cdcDownloadingListInDownloadPage") +
                           Count("cdcDownloadedListInDownloadPage") ==
                       5;
            },
            30000))
            << Count("cdcDownloadingListInDownloadPage") << " downloading, "
            << Count("cdcDownloadedListInDownloadPage") << " downloaded";
        if (Count("cdcDownloadingListInDownloadPage") > 0) {
            ASSERT_TRUE(Ui().Click(kMain, "btnSelectAllForDownloadingInDownloadPage"));
            ASSERT_TRUE(Ui().Click(kMain, "btnDownloadForDownloadingInDownloadPage"));
        }
    }
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadedListInDownloadPage") == 5; }, 120000))
        << Count("cdcDownloadingListInDownloadPage") << " still downloading";
    ExpectDownloadedFilesIdentical(5);
}

TEST_F(DownloadE2E, DownloadCentreResourceDownloads) {
    ASSERT_TRUE(Ui().Click(kMain, "optDownloadInCaption"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcDowntypeList") > 0; }, 20000));
    EXPECT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/downloadcenter-types.png"));
    ASSERT_TRUE(Ui().Click(kMain, "btnDowntypeName", 0));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcDownitemListInDownitemList") > 0; }));
    EXPECT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/downloadcenter-resources.png"));
    // The first resource the member may download.
    const int rows = Count("cdcDownitemListInDownitemList");
    int chosen = -1;
    for (int i = 0; i < rows && chosen < 0; ++i) {
        ASSERT_TRUE(Ui().Click(kMain, "btnDownloadDownitemInDownitemList", i));
        ASSERT_TRUE(Ui().WaitUntil([&] {
            return Ui().WindowVisible(kBox) || Count("cdcDownloadingListInDownloadPage") +
                                                       Count("cdcDownloadedListInDownloadPage") >
                                                   0;
        }));
        if (Ui().WindowVisible(kBox)) {
            ASSERT_TRUE(Ui().Click(kBox, "btnOkInAppWarning"));
            ASSERT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kBox); }));
            ASSERT_TRUE(Ui().Click(kMain, "optDownloadInCaption"));
            ASSERT_TRUE(Ui().Click(kMain, "btnDowntypeName", 0));
            ASSERT_TRUE(
                Ui().WaitUntil([&] { return Count("cdcDownitemListInDownitemList") == rows; }));
        } else {
            chosen = i;
        }
    }
    ASSERT_GE(chosen, 0) << "no resource the member may download";
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadedListInDownloadPage") == 1; }, 30000));
    ExpectDownloadedFilesIdentical(1);

    // The "more" popup of the section lists its classifications over the window.
    ASSERT_TRUE(Ui().Click(kMain, "optDownloadInCaption"));
    ASSERT_TRUE(Ui().Click(kMain, "btnMoreForDownloadCenterInSubCaption"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible("MenuWnd"); }));
    EXPECT_EQ(Ui().Control("MenuWnd", "lstOpenMoreForDownload")["count"].asInt(),
              Count("cbcOneLevelClassifyDownloadCenterPage"));
    Ui().Idle();
    m_display.Screenshot(ArtifactFolder() + "/downloadcenter-morepopup.png");
}

}  // namespace ts::e2e
