// The download page: rows of started downloads, progress and completion into the downloaded
// list, pause and continue (also right after each other), failures, removal, the select
// operations, the list files across a restart and a change of member.
#include <gtest/gtest.h>

#include <QTimer>
#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/fileutil.h"
#include "core/globalmgr.h"
#include "core/testenv.h"
#include "httpmgr/diskspace.h"
#include "httpmgr/downloadlistfile.h"
#include "httpmgr/httpmgr.h"
#include "pages/course/courseiteminfo.h"
#include "pages/download/downloadedlistui.h"
#include "pages/download/downloadinglistui.h"
#include "pages/download/downloadrowinfo.h"
#include "pages/download/downloadsection.h"
#include "toolkit/uilib.h"
#include "tsuimgr/sectionfixture.h"

namespace ts::test {

namespace {

constexpr const char* kDownloadingList = "cdcDownloadingListInDownloadPage";
constexpr const char* kDownloadedList = "cdcDownloadedListInDownloadPage";
constexpr std::int64_t kBig = 3 * 1024 * 1024;

std::int64_t SizeOf(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

std::string FinalPath(const DownloadingListItemInfo& item) {
    return item.path.substr(0, item.path.size() - std::string(".vdownloading").size());
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

class DownloadPageTest : public SectionTest {
  protected:
    std::string RowStatus(int row) {
        CControlUI* status = RowControl(kDownloadingList, row, "lblItemStatusInDownloadPage");
        return status ? status->GetText() : "<none>";
    }
    std::string OperateTip(int row) {
        CControlUI* button = RowControl(kDownloadingList, row, "btnItemOperateInDownloadPage");
        return button ? button->GetToolTip() : "<none>";
    }
    bool WaitForBytes(const std::string& path, std::int64_t atLeast = 1) {
        return WaitFor([&] { return SizeOf(path) >= atLeast; }, 15000);
    }
    // The file stops growing once its transfer stopped.
    bool StaysStill(const std::string& path) {
        Pump(400);
        const std::int64_t before = SizeOf(path);
        Pump(600);
        return SizeOf(path) == before;
    }
};

TEST_F(DownloadPageTest, FinishedDownloadMovesToTheDownloadedListWithItsFile) {
    globalmgr::GlobalMgr::Instance().SetBool("notifyafterfinish", true);
    PutOp(uimgr::UT_HOMEPAGE_DOWNLOAD_INIT);
    const DownloadingListItemInfo item = StartBigDownload(kBig, "第1讲 总论", "c1");
    ASSERT_FALSE(item.taskno.empty());
    EXPECT_EQ(Find(*m_frame, "optDownloadingListInDownloadPage")->GetText(), "下载中(1)");
    EXPECT_TRUE(FileExists(GetDownloadingListPath()));
    EXPECT_EQ(RowControl(kDownloadingList, 0, "lblItemTypeInDownloadPage")->GetText(), "课件");
    EXPECT_EQ(RowControl(kDownloadingList, 0, "lblItemNameInDownloadPage")->GetToolTip(),
              "课件名称:第1讲 总论");

    ASSERT_TRUE(WaitFor([&] { return Downloaded()->GetRowCount() == 1; }, 30000));
    EXPECT_EQ(Downloading()->GetRowCount(), 0);
    EXPECT_EQ(Find(*m_frame, "optDownloadingListInDownloadPage")->GetText(), "下载中(0)");
    EXPECT_EQ(Find(*m_frame, "optDownloadedListInDownloadPage")->GetText(), "已下载(1)");
    const DownloadedListItemInfo done = Downloaded()->GetItems().at(0);
    EXPECT_EQ(done.path, FinalPath(item));
    EXPECT_EQ(done.cwid, "c1");
    EXPECT_EQ(done.status, "已观看0%");
    EXPECT_TRUE(HoldsBigFileBytes(done.path, kBig));
    EXPECT_FALSE(FileExists(item.path));
    // An empty downloading list has no file; the downloaded one lists the entry.
    EXPECT_FALSE(FileExists(GetDownloadingListPath()));
    EXPECT_EQ(ReadDownloadedList(GetDownloadedListPath()).size(), 1u);
    // The settings asked for a notice of finished downloads.
    EXPECT_EQ(CountOccurrences(LogText(), "下载完成提示:第1讲 总论"), 1);
    globalmgr::GlobalMgr::Instance().SetBool("notifyafterfinish", false);

    // Removing the downloaded row deletes the file.
    Click(RowControl(kDownloadedList, 0, "btnDeleteItemForDownloadedInDownloadPage"));
    EXPECT_EQ(Downloaded()->GetRowCount(), 0);
    EXPECT_FALSE(FileExists(done.path));
    EXPECT_EQ(Find(*m_frame, "optDownloadedListInDownloadPage")->GetText(), "已下载(0)");
}

TEST_F(DownloadPageTest, PauseAndContinueEvenRightAfterEachOther) {
    ASSERT_FALSE(AddFault("/files/big/", "throttle", "&rate=300000").empty());
    const DownloadingListItemInfo item = StartBigDownload(kBig, "暂停 测试", "c2");
    ASSERT_TRUE(WaitForBytes(item.path));

    Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage"));
    EXPECT_EQ(RowStatus(0), "暂停");
    EXPECT_EQ(OperateTip(0), "下载");
    EXPECT_TRUE(StaysStill(item.path));
    // A report the transfer posted before it stopped does not make the row look running.
    auto stale = std::make_shared<DownloadingListItemInfo>(Downloading()->GetItems().at(0));
    stale->status = "1.00MB/s";
    auto param = uimgr::NewPageParam();
    uimgr::SetUpdateType(param, uimgr::UT_HOMEPAGE_DOWNLOADINGVIDEO);
    uimgr::SetPageParam(stale, uimgr::PPK_ANYARG1, param);
    m_frame->Put(param);
    EXPECT_EQ(RowStatus(0), "暂停");

    Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage"));
    const std::string continued = Downloading()->GetItems().at(0).taskno;
    EXPECT_NE(continued, item.taskno);
    EXPECT_EQ(OperateTip(0), "暂停");
    EXPECT_FALSE(StaysStill(item.path));

    // A continue within the stop's window still leads to a running transfer.
    Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage"));
    Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage"));
    EXPECT_FALSE(StaysStill(item.path));
    ClearFaults();
    ASSERT_TRUE(WaitFor([&] { return Downloaded()->GetRowCount() == 1; }, 30000));
    EXPECT_TRUE(HoldsBigFileBytes(FinalPath(item), kBig));
}

TEST_F(DownloadPageTest, RowsThatWereTransferringContinueAtStartWhenAskedPausedOnesStay) {
    ASSERT_FALSE(AddFault("/files/big/", "throttle", "&rate=100000").empty());
    const DownloadingListItemInfo running = StartBigDownload(kBig, "继续 甲", "a1");
    const DownloadingListItemInfo paused = StartBigDownload(kBig, "继续 乙", "a2");
    // The store outlives the test: the next one starts without the setting, whatever happens.
    struct SettingOff {
        ~SettingOff() { globalmgr::GlobalMgr::Instance().SetBool("autodownforunfinish", false); }
    } settingOff;
    ASSERT_TRUE(WaitForBytes(running.path));
    ASSERT_TRUE(WaitForBytes(paused.path));
    Click(RowControl(kDownloadingList, 1, "btnItemOperateInDownloadPage"));  // the user pauses
    ASSERT_EQ(RowStatus(1), "暂停");
    m_frame.reset();  // saves the lists
    HTTPMgr::Instance().GetTaskManager().StopAllTasks();
    ClearFaults();
    ASSERT_TRUE(StaysStill(running.path));

    // Without the setting nothing continues by itself, the row that was transferring neither.
    // The lists as saved then are put back for the start with the setting.
    const std::string savedList = ReadWholeFile(GetDownloadingListPath());
    globalmgr::GlobalMgr::Instance().SetBool("autodownforunfinish", false);
    m_frame = StartMainWindow();
    ASSERT_TRUE(m_frame);
    ASSERT_EQ(Downloading()->GetRowCount(), 2);
    EXPECT_EQ(RowStatus(0), "暂停");
    EXPECT_EQ(RowStatus(1), "暂停");
    EXPECT_TRUE(StaysStill(running.path));
    EXPECT_TRUE(StaysStill(paused.path));
    m_frame.reset();
    std::ofstream(GetDownloadingListPath(), std::ios::binary | std::ios::trunc) << savedList;

    globalmgr::GlobalMgr::Instance().SetBool("autodownforunfinish", true);
    m_frame = StartMainWindow();
    ASSERT_TRUE(m_frame);
    ASSERT_TRUE(WaitFor([&] { return Downloaded()->GetRowCount() == 1; }, 30000));
    EXPECT_TRUE(HoldsBigFileBytes(FinalPath(running), kBig));
    ASSERT_EQ(Downloading()->GetRowCount(), 1);
    EXPECT_EQ(RowStatus(0), "暂停");
    EXPECT_TRUE(StaysStill(paused.path));
}

TEST_F(DownloadPageTest, FailedTransferShowsItAndContinuesToACompleteFile) {
    // The size query comes first, then the transfer: the server refuses both (a transfer that
    // only lost its connection would wait and try again by itself).
    ASSERT_FALSE(AddFault("/files/big/", "html500", "&count=2").empty());
    globalmgr::GlobalMgr::Instance().SetBool("notifywhileerror", true);
    const DownloadingListItemInfo item = StartBigDownload(kBig, "失败 测试", "c3");
    ASSERT_TRUE(WaitFor([&] { return RowStatus(0) == "下载失败"; }, 20000)) << RowStatus(0);
    EXPECT_EQ(OperateTip(0), "下载");
    // "下载出错时提醒我": told once (offscreen there is no tray to show it, only the log).
    EXPECT_EQ(CountOccurrences(LogText(), "下载出错提示:失败 测试 下载失败"), 1);

    Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage"));
    ASSERT_TRUE(WaitFor([&] { return Downloaded()->GetRowCount() == 1; }, 30000));
    EXPECT_TRUE(HoldsBigFileBytes(FinalPath(item), kBig));
}

TEST_F(DownloadPageTest, FullDiskPausesTheRowUntilTheUserContinues) {
    SetFreeSpaceQuery([](const std::string&) { return std::int64_t{1024}; });
    const DownloadingListItemInfo item = StartBigDownload(kBig, "空间 测试", "d1");
    ASSERT_TRUE(WaitFor([&] { return RowStatus(0) == "磁盘空间不足"; }, 20000)) << RowStatus(0);
    EXPECT_EQ(OperateTip(0), "下载");
    SetFreeSpaceQuery(nullptr);
    Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage"));
    ASSERT_TRUE(WaitFor([&] { return Downloaded()->GetRowCount() == 1; }, 30000));
    EXPECT_TRUE(HoldsBigFileBytes(FinalPath(item), kBig));
}

TEST_F(DownloadPageTest, SelectOperationsActOnTheTickedRowsOnly) {
    ASSERT_FALSE(AddFault("/files/big/", "throttle", "&rate=100000").empty());
    std::vector<DownloadingListItemInfo> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(
            StartBigDownload(kBig + i, "选择 " + std::to_string(i), "s" + std::to_string(i)));
    }
    for (const auto& item : items) {
        ASSERT_TRUE(WaitForBytes(item.path));
    }
    // Pause the first by hand, then tick all: pausing the ticked rows pauses the other two.
    Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage"));
    Click(Find(*m_frame, "btnSelectAllForDownloadingInDownloadPage"));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(RowControl(kDownloadingList, row, "lceDownloadItemInDownloadPage")->GetBkColor(),
                  0xffcce4fbu);
    }
    Click(Find(*m_frame, "btnPauseForDownloadingInDownloadPage"));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(RowStatus(row), "暂停") << row;
    }
    const std::vector<DownloadingListItemInfo> paused = Downloading()->GetItems();
    Click(Find(*m_frame, "btnDownloadForDownloadingInDownloadPage"));
    for (int row = 0; row < 3; ++row) {
        EXPECT_NE(Downloading()->GetItems()[row].taskno, paused[row].taskno) << row;
        EXPECT_NE(RowStatus(row), "暂停") << row;
    }
    // Removing the ticked rows removes their partial files and the list file.
    Click(Find(*m_frame, "btnDeleteForDownloadingInDownloadPage"));
    EXPECT_EQ(Downloading()->GetRowCount(), 0);
    EXPECT_EQ(Find(*m_frame, "optDownloadingListInDownloadPage")->GetText(), "下载中(0)");
    EXPECT_FALSE(FileExists(GetDownloadingListPath()));
    Pump(300);
    for (const auto& item : items) {
        EXPECT_FALSE(FileExists(item.path)) << item.path;
    }
}

TEST_F(DownloadPageTest, FinishedRowsKeepSubjectsTogetherAndRemovedRowsLoseTheirFile) {
    auto finish = [&](const std::string& taskNo, const std::string& subject, int order) {
        DownloadingListItemInfo row;
        row.taskno = taskNo;
        row.path = m_downloadFolder + taskNo + ".mp4.vdownloading";
        row.taskname = taskNo;
        row.subjectid = subject;
        row.cworder = order;
        Downloads().AddDownloadingItems({row});
        auto done = std::make_shared<DownloadedListItemInfo>();
        done->taskno = taskNo;
        done->path = m_downloadFolder + taskNo + ".mp4";
        WriteFile(done->path, taskNo);
        auto param = uimgr::NewPageParam();
        uimgr::SetUpdateType(param, uimgr::UT_HOMEPAGE_DOWNLOADEDVIDEO);
        uimgr::SetPageParam(done, uimgr::PPK_ANYARG1, param);
        m_frame->Put(param);
    };
    finish("S1", "S", 1);
    finish("S5", "S", 5);
    finish("S2", "S", 2);
    finish("S3", "S", 3);
    finish("T1", "T", 1);   // a subject not shown yet goes to the top
    finish("S3b", "S", 3);  // equal order: after the earlier one
    std::vector<std::string> order;
    for (const auto& item : Downloaded()->GetItems()) order.push_back(item.taskno);
    EXPECT_EQ(order, (std::vector<std::string>{"T1", "S1", "S2", "S3", "S3b", "S5"}));

    // A row removed while its transfer completed: the finished file goes, no row comes.
    DownloadingListItemInfo removed;
    removed.taskno = "gone";
    removed.path = m_downloadFolder + "gone.mp4.vdownloading";
    Downloads().AddDownloadingItems({removed});
    Click(RowControl(kDownloadingList, 0, "btnDeleteItemInDownloadPage"));
    auto late = std::make_shared<DownloadedListItemInfo>();
    late->taskno = "gone";
    late->path = m_downloadFolder + "gone.mp4";
    WriteFile(late->path, "late");
    auto param = uimgr::NewPageParam();
    uimgr::SetUpdateType(param, uimgr::UT_HOMEPAGE_DOWNLOADEDVIDEO);
    uimgr::SetPageParam(late, uimgr::PPK_ANYARG1, param);
    m_frame->Put(param);
    EXPECT_FALSE(FileExists(late->path));
    EXPECT_EQ(Downloaded()->GetRowCount(), 6);

    // A small file can finish before the thread that started it shows its row: the row
    // then goes straight to the downloaded list.
    Downloads().BeginStarts();
    auto early = std::make_shared<DownloadedListItemInfo>();
    early->taskno = "early";
    early->path = m_downloadFolder + "early.pdf";
    WriteFile(early->path, "early");
    param = uimgr::NewPageParam();
    uimgr::SetUpdateType(param, uimgr::UT_HOMEPAGE_DOWNLOADEDVIDEO);
    uimgr::SetPageParam(early, uimgr::PPK_ANYARG1, param);
    m_frame->Put(param);
    DownloadingListItemInfo started;
    started.taskno = "early";
    started.path = early->path + ".ddownloading";
    started.subjectid = "U";
    started.taskname = "提前完成";
    Downloads().AddDownloadingItems({started});
    Downloads().EndStarts();
    EXPECT_EQ(Downloading()->GetRowCount(), 0);
    ASSERT_EQ(Downloaded()->GetRowCount(), 7);
    EXPECT_EQ(Downloaded()->GetItems()[0].taskname, "提前完成");
    EXPECT_TRUE(FileExists(early->path));
}

TEST_F(DownloadPageTest, ListsSurviveARestartPausedAndFollowTheMember) {
    ASSERT_FALSE(AddFault("/files/big/", "throttle", "&rate=100000").empty());
    const DownloadingListItemInfo item = StartBigDownload(kBig, "重启 测试", "r1");
    ASSERT_TRUE(WaitForBytes(item.path));
    m_frame.reset();  // saves the lists; the transfer goes on without a window
    HTTPMgr::Instance().GetTaskManager().StopAllTasks();
    ClearFaults();
    ASSERT_TRUE(StaysStill(item.path));

    m_frame = StartMainWindow();
    ASSERT_TRUE(m_frame);
    ASSERT_EQ(Downloading()->GetRowCount(), 1);
    EXPECT_EQ(RowStatus(0), "暂停");
    EXPECT_EQ(OperateTip(0), "下载");
    EXPECT_TRUE(StaysStill(item.path));
    // The row shows the part on disk, whatever the last report said.
    EXPECT_EQ(Downloading()->GetItems().at(0).localfilesize, SizeOf(item.path));

    // Another member sees their own (empty) lists; the first member's rows come back.
    SignIn("10002", "vip");
    m_frame->UpdateLoginStatus();
    EXPECT_EQ(Downloading()->GetRowCount(), 0);
    SignIn("10001", "demo");
    m_frame->UpdateLoginStatus();
    ASSERT_EQ(Downloading()->GetRowCount(), 1);

    Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage"));
    ASSERT_TRUE(WaitFor([&] { return Downloaded()->GetRowCount() == 1; }, 30000));
    EXPECT_TRUE(HoldsBigFileBytes(FinalPath(item), kBig));
}

TEST_F(DownloadPageTest, AStartDoesNotWaitForTheFileServersSizeAnswer) {
    // The worker asks the file server for the size; the server holds that answer far longer
    // than any start may take.
    struct Case {
        const char* what;
        const char* slowFiles;
        std::function<void()> prepare;  // up to the click that starts
        std::function<void()> start;
    };
    const std::vector<Case> cases = {
        {"continue one row", "/files/big/",
         [&] {
             const DownloadingListItemInfo item = StartBigDownload(kBig, "继续 一行", "k1");
             ASSERT_TRUE(WaitForBytes(item.path));
             Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage"));
         },
         [&] { Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage")); }},
        {"continue the ticked rows", "/files/big/",
         [&] {
             const DownloadingListItemInfo item = StartBigDownload(kBig + 1, "继续 选中", "k2");
             ASSERT_TRUE(WaitForBytes(item.path));
             Click(RowControl(kDownloadingList, 0, "btnItemOperateInDownloadPage"));
             Click(Find(*m_frame, "btnSelectAllForDownloadingInDownloadPage"));
         },
         [&] { Click(Find(*m_frame, "btnDownloadForDownloadingInDownloadPage")); }},
        {"download one video", "/files/video/",
         [&] { PutOp(uimgr::UT_COURSE_CLASSLIST, "101", "10101", LongCourse(), LongCourse()); },
         [&] { Click(RowControl("cbcCourseVideo", 2, "btnCoursePageInMainForDownload")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(AddFault(c.slowFiles, "throttle", "&rate=300000").empty());
        c.prepare();
        ASSERT_FALSE(HasFatalFailure());
        const int rules = FaultsLeft();
        ASSERT_FALSE(AddFault(c.slowFiles, "delay", "&ms=8000&count=1").empty());
        const auto clicked = std::chrono::steady_clock::now();
        c.start();
        const auto took = std::chrono::steady_clock::now() - clicked;
        EXPECT_LT(took, std::chrono::milliseconds(4000));
        ASSERT_EQ(Downloading()->GetRowCount(), 1);
        EXPECT_NE(RowStatus(0), "暂停");
        // The worker's question is held: the row waits for the size without a window wait.
        ASSERT_TRUE(WaitFor([&] { return FaultsLeft() == rules; }, 4000));
        EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::milliseconds(8000));
        HTTPMgr::Instance().GetTaskManager().StopAllTasks();
        ClearFaults();
        Click(RowControl(kDownloadingList, 0, "btnDeleteItemInDownloadPage"));
    }
}

// Ten rows that were transferring at the last quit continue at start while the file server
// holds every size answer for seconds: the window starts and answers as if nothing waited
// (each row's size is asked by a worker), and the rows keep their place in the list file.
TEST_F(DownloadPageTest, TenRowsResumedAtStartAgainstAStalledFileServerLeaveTheWindowFree) {
    m_frame.reset();
    std::vector<DownloadingListItemInfo> rows(10);
    std::vector<DownloadingListItemInfo*> saved;
    for (int i = 0; i < 10; ++i) {
        rows[i].taskno = "t" + std::to_string(i);
        rows[i].url = BigFileUrl(kBig + i);
        rows[i].path = m_downloadFolder + "stall" + std::to_string(i) + ".vdownloading";
        rows[i].taskname = "停滞 " + std::to_string(i);
        rows[i].cwid = "s" + std::to_string(i);
        rows[i].totalfilesize = kBig + i;
        rows[i].resume = true;
        saved.push_back(&rows[i]);
    }
    ASSERT_TRUE(SaveDownloadingList(GetDownloadingListPath(), saved));
    globalmgr::GlobalMgr::Instance().SetBool("autodownforunfinish", true);
    ASSERT_FALSE(AddFault("/files/big/", "delay", "&ms=6000").empty());
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    const auto started = std::chrono::steady_clock::now();
    m_frame = StartMainWindow();  // fails unless the home page fills within 10 seconds
    ASSERT_TRUE(m_frame);
    const auto took = std::chrono::steady_clock::now() - started;
    Pump(500);
    ticker.stop();
    globalmgr::GlobalMgr::Instance().SetBool("autodownforunfinish", false);
    // One size answer alone takes 6 seconds; ten of them on the UI thread took a minute.
    EXPECT_LT(took, std::chrono::seconds(5));
    // The UI thread ticked along meanwhile (a tick every 20 ms).
    EXPECT_GE(ticks, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          took + std::chrono::milliseconds(500))
                                          .count() /
                                      20 / 4));
    ASSERT_EQ(Downloading()->GetRowCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(RowStatus(i), "准备下载") << i;
    }
    HTTPMgr::Instance().GetTaskManager().StopAllTasks();
    ClearFaults();
}

TEST_F(DownloadPageTest, DownloadedListFileKeepsTheOrderRowsWereAdded) {
    // Added as A1, A2, B1; shown with the subject not shown yet on top.
    std::vector<DownloadedListItemInfo> added(3);
    const std::pair<const char*, int> subjects[] = {{"A", 1}, {"A", 2}, {"B", 1}};
    for (std::size_t i = 0; i < added.size(); ++i) {
        added[i].taskno = std::string(subjects[i].first) + std::to_string(subjects[i].second);
        added[i].subjectid = subjects[i].first;
        added[i].cworder = subjects[i].second;
        added[i].totalfilesize = 10;
    }
    std::vector<const DownloadedListItemInfo*> rows;
    for (const DownloadedListItemInfo& item : added) rows.push_back(&item);
    ASSERT_TRUE(SaveDownloadedList(GetDownloadedListPath(), rows));
    const auto taskNos = [](const std::vector<DownloadedListItemInfo>& items) {
        std::vector<std::string> numbers;
        for (const DownloadedListItemInfo& item : items) numbers.push_back(item.taskno);
        return numbers;
    };
    // Every restart reads the file, shows it, and saves it again.
    for (int restart = 0; restart < 3; ++restart) {
        SCOPED_TRACE(restart);
        Downloaded()->LoadList();
        EXPECT_EQ(taskNos(Downloaded()->GetItems()), (std::vector<std::string>{"B1", "A1", "A2"}));
        Downloaded()->SaveList();
        EXPECT_EQ(taskNos(ReadDownloadedList(GetDownloadedListPath())),
                  (std::vector<std::string>{"A1", "A2", "B1"}));
    }
}

TEST_F(DownloadPageTest, MessagesOfTasksWithoutARowAreKeptOnlyForAStartUnderWay) {
    const auto post = [&](std::int32_t type, std::any record) {
        auto param = uimgr::NewPageParam();
        uimgr::SetUpdateType(param, type);
        uimgr::SetPageParam(record, uimgr::PPK_ANYARG1, param);
        m_frame->Put(param);
    };
    const auto progress = [&](const std::string& taskNo) {
        auto report = std::make_shared<DownloadingListItemInfo>();
        report->taskno = taskNo;
        report->totalfilesize = 100;
        report->localfilesize = 50;
        report->downloadpercent = 50;
        report->status = "1.00MB/s";
        post(uimgr::UT_HOMEPAGE_DOWNLOADINGVIDEO, report);
    };
    const auto finished = [&](const std::string& taskNo) {
        auto done = std::make_shared<DownloadedListItemInfo>();
        done->taskno = taskNo;
        done->path = m_downloadFolder + taskNo + ".pdf";
        WriteFile(done->path, taskNo);
        post(uimgr::UT_HOMEPAGE_DOWNLOADEDVIDEO, done);
    };
    const auto addRow = [&](const std::string& taskNo) {
        DownloadingListItemInfo row;
        row.taskno = taskNo;
        row.path = m_downloadFolder + taskNo + ".pdf.ddownloading";
        row.downloadtype = 1;
        row.totalfilesize = 100;
        Downloads().AddDownloadingItems({row});
    };

    // No start under way: nobody will show these tasks, nothing is kept for them.
    progress("stray");
    finished("stray-done");
    EXPECT_EQ(Downloads().GetKeptTaskCount(), 0u);
    addRow("stray");
    addRow("stray-done");
    EXPECT_EQ(Downloading()->GetRowCount(), 2);
    EXPECT_EQ(RowStatus(0), "");
    EXPECT_EQ(Downloaded()->GetRowCount(), 0);

    // Kept for a start, and dropped when the start ends without showing the task.
    Downloads().BeginStarts();
    progress("late");
    finished("late-done");
    EXPECT_EQ(Downloads().GetKeptTaskCount(), 2u);
    Downloads().EndStarts();
    EXPECT_EQ(Downloads().GetKeptTaskCount(), 0u);

    // And dropped when another member signs in.
    Downloads().BeginStarts();
    progress("member");
    SignIn("10002", "vip");
    m_frame->UpdateLoginStatus();
    EXPECT_EQ(Downloads().GetKeptTaskCount(), 0u);
    Downloads().EndStarts();
}

TEST_F(DownloadPageTest, RemovedRowsAreForgottenOnceTheirTasksEnded) {
    ASSERT_FALSE(AddFault("/files/big/", "throttle", "&rate=100000").empty());
    std::vector<DownloadingListItemInfo> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(
            StartBigDownload(kBig + i, "删除 " + std::to_string(i), "m" + std::to_string(i)));
        ASSERT_TRUE(WaitForBytes(items.back().path));
    }
    Click(RowControl(kDownloadingList, 0, "btnDeleteItemInDownloadPage"));
    Click(Find(*m_frame, "btnSelectAllForDownloadingInDownloadPage"));
    Click(Find(*m_frame, "btnDeleteForDownloadingInDownloadPage"));
    EXPECT_EQ(Downloading()->GetRowCount(), 0);
    // Their transfers end at their next report and leave the task manager; the next removal
    // (none ticked here) looks at what ended, and once messages posted before had their turn
    // nothing is kept of them.
    ASSERT_TRUE(
        WaitFor([] { return HTTPMgr::Instance().GetTaskManager().GetTaskCount() == 0; }, 10000));
    Click(Find(*m_frame, "btnDeleteForDownloadingInDownloadPage"));
    Pump(100);
    EXPECT_EQ(Downloads().GetKeptTaskCount(), 0u);
    for (const auto& item : items) {
        EXPECT_FALSE(FileExists(item.path)) << item.path;
    }
}

}  // namespace ts::test
