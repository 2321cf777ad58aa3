// Background downloads against the loopback file server.
#include "httpmgr/taskmanager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <regex>
#include <thread>

#include "core/cachetree.h"
#include "core/fileutil.h"
#include "httpmgr/connectionstate.h"
#include "httpmgr/diskspace.h"
#include "httpmgr/downloadlistitems.h"
#include "httpmgr/fetchimage.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/netfixture.h"

namespace ts {
namespace {

using test::ServedFile;
using test::WaitUntil;

// Builds content that differs by position, so a chunk written at the wrong offset or written twice
// shows as a mismatch. The i / 251 term shifts the 26-letter cycle every 251 bytes. Example with
// seed 'a': i = 0 gives 'a', i = 1 gives 'h' (7), and i = 251 gives (1757 + 1) % 26 = 16, 'q'.
std::string Pattern(std::size_t size, char seed = 'a') {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        content[i] = static_cast<char>(seed + (i * 7 + i / 251) % 26);
    }
    return content;
}

class TaskManagerTest : public test::NetTest {
  protected:
    // Registers m_http as the process-wide HTTPMgr, so FetchImage and other callers that reach the
    // manager through the instance use this fixture's task manager.
    TaskManagerTest() { HTTPMgr::SetInstance(&m_http); }
    ~TaskManagerTest() override {
        // The instance is cleared first. The task manager is then shut down so its workers end
        // while the server is still up, and only then is the real free-space query restored.
        HTTPMgr::SetInstance(nullptr);
        m_http.GetTaskManager().Shutdown();  // before the server goes
        SetFreeSpaceQuery(nullptr);
    }

    // From here on the disk has m_freeSpace bytes free.
    void SimulateFreeSpace() {
        // The query ignores the path and reads the atomic each time, so a test can change the free
        // space while a worker is running.
        SetFreeSpaceQuery([this](const std::string&) { return m_freeSpace.load(); });
    }
    // The Range header of the last GET of `path` ("" when it had none).
    std::string LastRange(const std::string& path) const {
        // A later matching GET overwrites an earlier one, so the result belongs to the last such
        // request.
        std::string range;
        for (const auto& request : m_server.Requests()) {
            if (request.method == "GET" && request.target == path) {
                const auto found = request.headers.find("Range");
                range = found == request.headers.end() ? "" : found->second;
            }
        }
        return range;
    }

    TaskManager& Tasks() { return m_http.GetTaskManager(); }

    // Picks the sink's messages of one kind. An empty task number takes every task's messages,
    // which is how totals such as Finished().size() are counted.
    std::vector<DownloadedListItemInfo> Finished(const std::string& taskNo = {}) const {
        return m_messages.Of<DownloadedListItemInfo>(WM_DOWNLOAD_FINISHED, taskNo);
    }
    std::vector<DownloadingListItemInfo> Progress(const std::string& taskNo = {}) const {
        return m_messages.Of<DownloadingListItemInfo>(WM_DOWNLOAD_PROGRESS, taskNo);
    }
    bool HasProgressStatus(const std::string& taskNo, const std::string& status) const {
        for (const auto& record : Progress(taskNo)) {
            if (record.status == status) {
                return true;
            }
        }
        return false;
    }
    bool WaitIdle() {
        // Returns false if the count does not reach zero within WaitUntil's time.
        return WaitUntil([&] { return Tasks().GetTaskCount() == 0; });
    }

    test::MessageSink m_messages;
    HTTPMgr m_http;
    // Starts at 2^40 bytes, so free-space checks pass until a test lowers the value.
    std::atomic<std::int64_t> m_freeSpace{std::int64_t{1} << 40};
};

TEST_F(TaskManagerTest, VideoReportsProgressThenTranscodingThenFinished) {
    // 2 MiB sent in 16 KiB chunks with 2 ms per chunk is 128 chunks, at least about 256 ms. That
    // is long enough for a run of progress reports.
    const std::string content = Pattern(2 << 20);
    ServedFile file;
    file.content = content;
    file.chunk = 16384;
    file.delayMsPerChunk = 2;
    m_server.AddFile("v.mp4", file);
    const std::string temp = Folder() + "v.mp4.vdownloading";

    const std::string taskNo = m_http.GetVideoFromServer(m_server.FileUrl("v.mp4"), temp);
    // A task number is 32 characters long.
    ASSERT_EQ(taskNo.size(), 32u);
    ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
    EXPECT_TRUE(WaitIdle());

    const auto progress = Progress(taskNo);
    ASSERT_GE(progress.size(), 3u);
    // The first report brings the size the worker learnt, before any bytes; every 50th
    // report of the transfer then carries the speed; the last one before completion says so.
    EXPECT_EQ(progress[0].status, "准备下载");
    EXPECT_EQ(progress[0].totalfilesize, static_cast<std::int64_t>(content.size()));
    // The second report's status is a speed such as "12.34KB/s": two decimals, then an optional K,
    // M or G before B/s.
    EXPECT_TRUE(std::regex_match(progress[1].status, std::regex(R"(\d+\.\d\d[KMG]?B/s)")))
        << progress[1].status;
    EXPECT_GT(progress[1].localfilesize, 0);
    const DownloadingListItemInfo& last = progress.back();
    EXPECT_EQ(last.status, "正在转码");
    EXPECT_EQ(last.totalfilesize, static_cast<std::int64_t>(content.size()));
    EXPECT_EQ(last.localfilesize, static_cast<std::int64_t>(content.size()));
    EXPECT_DOUBLE_EQ(last.downloadpercent, 100.0);

    const auto finished = Finished(taskNo);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].url, m_server.FileUrl("v.mp4"));
    // The finished path is the temporary path without its ".vdownloading" ending.
    EXPECT_EQ(finished[0].path, Folder() + "v.mp4");
    EXPECT_TRUE(std::regex_match(finished[0].downloadstamp,
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n)")));
    EXPECT_EQ(finished[0].totalfilesize, static_cast<std::int64_t>(content.size()));
    // A finished video starts with no viewing time and a watched 0% status; documents differ in
    // the next test.
    EXPECT_EQ(finished[0].viewtime, "00:00:00");
    EXPECT_EQ(finished[0].status, "已观看0%");
    EXPECT_EQ(test::ReadWholeFile(Folder() + "v.mp4"), content);
    // The temporary file is gone once the result has been moved into place.
    EXPECT_FALSE(FileExists(temp));
}

TEST_F(TaskManagerTest, DocumentLosesItsTemporaryEnding) {
    // A ServedFile built from its content alone keeps the defaults of every other field.
    m_server.AddFile("a.pdf", {Pattern(5000)});
    const std::string taskNo =
        m_http.GetDocumentFromServer(m_server.FileUrl("a.pdf"), Folder() + "a.pdf.ddownloading");
    ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
    const DownloadedListItemInfo finished = Finished(taskNo).front();
    EXPECT_EQ(finished.path, Folder() + "a.pdf");
    // A finished document carries a downloaded 100% status and an empty viewtime.
    EXPECT_EQ(finished.status, "已下载100%");
    EXPECT_EQ(finished.viewtime, "");
    EXPECT_EQ(test::ReadWholeFile(Folder() + "a.pdf"), Pattern(5000));
}

TEST_F(TaskManagerTest, ResumeContinuesAPartialFile) {
    const std::string content = Pattern(300000);
    const std::string temp = Folder() + "r.mp4.vdownloading";
    // The first 100000 bytes are already on disk. The task must continue from there, so its GET
    // asks for bytes=100000-.
    test::WriteWholeFile(temp, content.substr(0, 100000));
    m_server.AddFile("r.mp4", {content});

    const std::string taskNo = m_http.GetVideoFromServer(m_server.FileUrl("r.mp4"), temp);
    ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
    EXPECT_EQ(test::ReadWholeFile(Folder() + "r.mp4"), content);
    bool ranged = false;
    // ranged ends up holding the verdict for the last ranged GET.
    for (const auto& request : m_server.Requests()) {
        const auto range = request.headers.find("Range");
        if (request.method == "GET" && range != request.headers.end()) {
            ranged = range->second == "bytes=100000-";
        }
    }
    EXPECT_TRUE(ranged);
}

TEST_F(TaskManagerTest, WholeFileReplyToARangeStartsTheFileOver) {
    const std::string content = Pattern(300000);
    const std::string temp = Folder() + "w.mp4.vdownloading";
    test::WriteWholeFile(temp, std::string(100000, 'X'));  // a part the server will not continue
    ServedFile file;
    file.content = content;
    // The server sends the whole body despite the Range. The result matching content shows that
    // the part of X bytes was dropped and not kept in front.
    file.honourRange = false;
    m_server.AddFile("w.mp4", file);

    const std::string taskNo = m_http.GetVideoFromServer(m_server.FileUrl("w.mp4"), temp);
    ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
    EXPECT_EQ(test::ReadWholeFile(Folder() + "w.mp4"), content);
}

TEST_F(TaskManagerTest, StopEndsTheTransferAndKeepsThePart) {
    ServedFile file;
    // 4 MiB at 16 KiB per 20 ms is 256 chunks, over 5 s, so the stop lands in the middle of the
    // transfer.
    file.content = Pattern(4 << 20);
    file.chunk = 16384;
    file.delayMsPerChunk = 20;
    m_server.AddFile("s.mp4", file);
    const std::string temp = Folder() + "s.mp4.vdownloading";
    const std::string taskNo = m_http.GetVideoFromServer(m_server.FileUrl("s.mp4"), temp);
    ASSERT_TRUE(WaitUntil([&] { return GetFileSize(temp) > 0; }));

    // Stopping a running task succeeds. It produces neither a finished message nor a failure
    // status, and the part stays on disk.
    EXPECT_TRUE(Tasks().StopTask(taskNo));
    ASSERT_TRUE(WaitIdle());
    const std::int64_t part = GetFileSize(temp);
    EXPECT_GT(part, 0);
    EXPECT_LT(part, 4 << 20);
    EXPECT_TRUE(Finished(taskNo).empty());
    EXPECT_FALSE(HasProgressStatus(taskNo, "下载失败"));
    // The stopped task is gone, so a second stop finds nothing and returns false.
    EXPECT_FALSE(Tasks().StopTask(taskNo));
}

TEST_F(TaskManagerTest, EightVideosRunFiveAtATime) {
    std::vector<std::string> taskNos;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "g" + std::to_string(i) + ".mp4";
        ServedFile file;
        file.content = Pattern(50000);
        // A gated file holds its transfer open until Open, so five transfers stay active and any
        // sixth must wait.
        file.gated = true;
        m_server.AddFile(name, file);
        taskNos.push_back(
            m_http.GetVideoFromServer(m_server.FileUrl(name), Folder() + name + ".vdownloading"));
    }
    ASSERT_TRUE(WaitUntil([&] { return m_server.ActiveDownloads() == 5; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // CountRequests matches by prefix, so "/files/g" counts all eight files. The 300 ms sleep
    // gives a sixth GET time to appear if the limit were not kept.
    EXPECT_EQ(m_server.CountRequests("GET", "/files/g"), 5u);
    EXPECT_EQ(m_server.CountRequests("GET", "/files/g5"), 0u);

    // First added, first served: when one ends the sixth starts.
    m_server.Open("g0.mp4");
    // Opening g0 frees one slot. g5 takes it and g6 keeps waiting, so waiting tasks start in the
    // order they were added.
    ASSERT_TRUE(WaitUntil([&] { return m_server.CountRequests("GET", "/files/g5") == 1; }));
    EXPECT_EQ(m_server.CountRequests("GET", "/files/g6"), 0u);

    for (int i = 1; i < 8; ++i) {
        m_server.Open("g" + std::to_string(i) + ".mp4");
    }
    ASSERT_TRUE(WaitUntil([&] { return Finished().size() == 8; }));
    // The peak number of active downloads stayed at five throughout.
    EXPECT_EQ(m_server.MaxActiveDownloads(), 5);
}

TEST_F(TaskManagerTest, DuplicateStartReturnsTheQueuedTask) {
    ServedFile file;
    file.content = Pattern(1000);
    file.gated = true;
    m_server.AddFile("d.mp4", file);
    const std::string url = m_server.FileUrl("d.mp4");
    const std::string temp = Folder() + "d.mp4.vdownloading";
    const std::string first = m_http.GetVideoFromServer(url, temp);
    // Starting the same URL and path while the first is queued returns the same task number and
    // adds no second task.
    const std::string second = m_http.GetVideoFromServer(url, temp);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(Tasks().GetTaskCount(), 1u);
    m_server.Open("d.mp4");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Finished().size(), 1u);
}

TEST_F(TaskManagerTest, CompleteLocalFileIsFinishedWithoutATransfer) {
    m_server.AddFile("full.mp4", {Pattern(1000)});
    const std::string temp = Folder() + "full.mp4.vdownloading";
    // The temporary file is already complete. A task number is still returned, but no GET is sent:
    // the file is logged as already downloaded and moved into place with its size.
    test::WriteWholeFile(temp, Pattern(1000));
    const std::string taskNo = m_http.GetVideoFromServer(m_server.FileUrl("full.mp4"), temp);
    ASSERT_FALSE(taskNo.empty());
    ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
    EXPECT_EQ(m_server.CountRequests("GET", "/files/full"), 0u);
    EXPECT_NE(LogText().find(")]-file:" + temp + " already downloaded\n"), std::string::npos);
    EXPECT_EQ(Finished(taskNo).front().totalfilesize, 1000);
    EXPECT_EQ(test::ReadWholeFile(Folder() + "full.mp4"), Pattern(1000));
    EXPECT_TRUE(WaitIdle());

    // Empty arguments start nothing.
    EXPECT_EQ(m_http.GetVideoFromServer("", temp), "");
    EXPECT_EQ(m_http.GetDocumentFromServer(m_server.FileUrl("full.mp4"), ""), "");
}

TEST_F(TaskManagerTest, AStartNeverWaitsForTheFileServerAndTheWorkerLearnsTheSize) {
    ServedFile file;
    file.content = Pattern(5000);
    file.held = true;  // the size query too waits until Open
    m_server.AddFile("h.mp4", file);
    const std::string url = m_server.FileUrl("h.mp4");
    const std::string temp = Folder() + "h.mp4.vdownloading";
    // The start runs on another thread so that a start that blocks cannot hang the test. If it has
    // not returned within 3 s, the file is opened so the thread can finish before the assertion
    // fails.
    auto start =
        std::async(std::launch::async, [&] { return m_http.GetVideoFromServer(url, temp); });
    const bool returned = start.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    if (!returned) m_server.Open("h.mp4");
    ASSERT_TRUE(returned);
    const std::string taskNo = start.get();
    ASSERT_FALSE(taskNo.empty());
    // The HEAD is the worker's size query. Once it is seen, the worker is held inside it by the
    // server.
    ASSERT_TRUE(WaitUntil([&] { return m_server.CountRequests("HEAD", "/files/h.mp4") == 1; }));
    std::int64_t total = -2;
    std::int64_t local = -2;
    // total and local start at -2 to prove that GetTaskSizes writes them. A total of 0 means the
    // size is not known yet.
    ASSERT_TRUE(Tasks().GetTaskSizes(taskNo, total, local));
    EXPECT_EQ(total, 0);  // not known yet: the worker's question is held
    m_server.Open("h.mp4");
    ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
    // The row hears the size as soon as the worker has it, before any bytes arrive.
    const auto progress = Progress(taskNo);
    ASSERT_FALSE(progress.empty());
    // The first report already carries the 5000-byte size, with no local bytes yet.
    EXPECT_EQ(progress.front().status, "准备下载");
    EXPECT_EQ(progress.front().totalfilesize, 5000);
    EXPECT_EQ(progress.front().localfilesize, 0);
}

TEST_F(TaskManagerTest, AQuitDuringTheSizeQueryTransfersAndReportsNothing) {
    ServedFile file;
    file.content = Pattern(5000);
    file.held = true;
    m_server.AddFile("q.mp4", file);
    const std::string taskNo =
        m_http.GetVideoFromServer(m_server.FileUrl("q.mp4"), Folder() + "q.mp4.vdownloading");
    ASSERT_TRUE(WaitUntil([&] { return m_server.CountRequests("HEAD", "/files/q.mp4") == 1; }));
    // A shutdown while the worker waits on its HEAD returns with no tasks left. No GET follows,
    // and no report of any kind is sent.
    Tasks().Shutdown();
    EXPECT_EQ(Tasks().GetTaskCount(), 0u);
    EXPECT_EQ(m_server.CountRequests("GET", "/files/q.mp4"), 0u);
    EXPECT_TRUE(Progress(taskNo).empty());
    EXPECT_TRUE(Finished(taskNo).empty());
}

TEST_F(TaskManagerTest, FinishedImageIsNotFetchedAgain) {
    m_server.AddFile("cover.png", {Pattern(3000)});
    const std::string url = m_server.FileUrl("cover.png");
    // CreateCacheTree makes the image cache folder that FetchImage writes into.
    ASSERT_TRUE(CreateCacheTree());
    // FetchImage returns the cache path named after the URL's last segment, while the download
    // goes on in the background.
    const std::string path = FetchImage(url);
    EXPECT_EQ(path, GetImageCacheFolder() + "cover.png");
    ASSERT_TRUE(WaitUntil([&] { return Tasks().IsImageFinished(url); }));
    EXPECT_TRUE(WaitIdle());
    EXPECT_EQ(test::ReadWholeFile(path), Pattern(3000));
    EXPECT_TRUE(m_messages.All().empty());  // images are never reported

    const std::size_t requests = m_server.Requests().size();
    // A URL whose image is finished is not fetched again: the start returns an empty task number
    // and sends no request. A URL ending in '/' or an empty URL yields no path.
    EXPECT_EQ(m_http.GetImageFromServer(url, path), "");
    EXPECT_EQ(m_server.Requests().size(), requests);
    EXPECT_EQ(FetchImage("http://127.0.0.1/"), "");
    EXPECT_EQ(FetchImage(""), "");
}

// Pages start pictures on the UI thread: the start asks the server nothing, and the picture
// appears under its name only when it is complete, so no page draws half of it.
TEST_F(TaskManagerTest, PictureStartWaitsForNothingAndThePictureAppearsWhole) {
    ASSERT_TRUE(CreateCacheTree());
    ServedFile held;  // the server answers nothing, not even the size, until opened
    held.content = Pattern(3000);
    held.held = true;
    m_server.AddFile("held.png", held);
    const std::string heldUrl = m_server.FileUrl("held.png");
    std::promise<void> release;
    std::atomic<bool> opened{false};
    // The opener waits up to 10 s for the release. If FetchImage blocked on the held server, the
    // opener would open the file after those 10 s, and FetchImage would then return with opened
    // already true. The next check would fail instead of the test hanging.
    std::thread opener([&, released = release.get_future()] {
        released.wait_for(std::chrono::seconds(10));  // a start that waited would come free
        opened.store(true);
        m_server.Open("held.png");
    });
    const std::string heldPath = FetchImage(heldUrl);
    EXPECT_FALSE(opened.load()) << "the start waited for the server";
    EXPECT_EQ(heldPath, GetImageCacheFolder() + "held.png");
    // The release wakes the opener at once, and the held picture is then served.
    release.set_value();
    opener.join();
    ASSERT_TRUE(WaitUntil([&] { return Tasks().IsImageFinished(heldUrl); }));
    EXPECT_EQ(test::ReadWholeFile(heldPath), Pattern(3000));

    ServedFile paused;  // half of the picture, then nothing until opened
    paused.content = Pattern(200000);
    paused.chunk = 16384;
    paused.pauseAt = 100000;
    m_server.AddFile("paused.png", paused);
    const std::string url = m_server.FileUrl("paused.png");
    const std::string path = FetchImage(url);
    // The picture waits under its ".idownloading" name, and the final name stays absent while only
    // 100000 of its 200000 bytes have come.
    ASSERT_TRUE(WaitUntil([&] { return GetFileSize(path + ".idownloading") == 100000; }));
    EXPECT_FALSE(FileExists(path));
    m_server.Open("paused.png");
    ASSERT_TRUE(WaitUntil([&] { return Tasks().IsImageFinished(url); }));
    EXPECT_EQ(test::ReadWholeFile(path), paused.content);
    EXPECT_FALSE(FileExists(path + ".idownloading"));
}

// A picture whose transfer breaks off after its first 64 KiB leaves no part behind and is not
// taken for finished: the next page that asks for it gets the whole picture.
TEST_F(TaskManagerTest, APictureThatBreaksOffIsFetchedAgainWhenNextAskedFor) {
    ASSERT_TRUE(CreateCacheTree());
    ServedFile broken;
    broken.content = Pattern(200000);
    // The first GET breaks off after 65536 bytes and later GETs send the whole body, so a second
    // fetch can only succeed if it starts fresh.
    broken.truncateAt = 65536;
    broken.truncateOnce = true;
    m_server.AddFile("banner.png", broken);
    const std::string url = m_server.FileUrl("banner.png");
    const std::string path = FetchImage(url);
    ASSERT_TRUE(WaitUntil([&] { return m_server.CountRequests("GET", "/files/banner.png") == 1; }));
    // Once idle, the broken picture is neither marked finished nor present under either name.
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(Tasks().IsImageFinished(url));
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileExists(path + ".idownloading")) << "a part was left behind";

    EXPECT_EQ(FetchImage(url), path);
    ASSERT_TRUE(WaitUntil([&] { return Tasks().IsImageFinished(url); }));
    EXPECT_EQ(test::ReadWholeFile(path), broken.content);
    EXPECT_EQ(LastRange("/files/banner.png"), "") << "a new start, not a resumed part";
}

// A picture is at most 20 MB: one announced larger is not fetched, one that never ends (or
// ends larger) is stopped there and discarded; a local file is never copied in.
TEST_F(TaskManagerTest, PictureBeyondTheCapIsDiscarded) {
    ASSERT_TRUE(CreateCacheTree());
    // The cap is 20 << 20 = 20971520 bytes.
    const auto cap = static_cast<std::size_t>(TaskManager::kMaxPictureBytes);
    ASSERT_EQ(cap, 20u << 20);
    const std::string secret = Folder() + "secret.png";
    test::WriteWholeFile(secret, "local secret");
    ServedFile endless;
    endless.content = Pattern(65536);
    endless.sendLength = false;
    endless.endless = true;
    ServedFile announced;
    announced.content = std::string(cap + 1, 'x');
    ServedFile unannouncedFull;
    unannouncedFull.content = std::string(cap, 'y');
    unannouncedFull.sendLength = false;
    ServedFile unannouncedOver = unannouncedFull;
    unannouncedOver.content += 'z';
    const struct {
        const char* name;
        const ServedFile* file;  // nullptr: a local file's address
        bool kept;
        std::size_t gets;
    } cases[] = {
        {"endless.png", &endless, false, 1},     {"announced.png", &announced, false, 0},
        {"full.png", &unannouncedFull, true, 1}, {"over.png", &unannouncedOver, false, 1},
        {"secret.png", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        std::string url = "file://" + secret;
        if (c.file != nullptr) {
            m_server.AddFile(c.name, *c.file);
            url = m_server.FileUrl(c.name);
        }
        const std::string path = FetchImage(url);
        ASSERT_EQ(path, GetImageCacheFolder() + c.name);
        ASSERT_TRUE(WaitUntil([&] { return Tasks().IsImageFinished(url); })) << c.name;
        EXPECT_EQ(FileExists(path), c.kept) << c.name;
        EXPECT_FALSE(FileExists(path + ".idownloading")) << c.name;
        EXPECT_EQ(m_server.CountRequests("GET", std::string("/files/") + c.name), c.gets) << c.name;
    }
    // The kept picture holds exactly cap bytes.
    EXPECT_EQ(GetFileSize(GetImageCacheFolder() + "full.png"), static_cast<std::int64_t>(cap));
}

TEST_F(TaskManagerTest, UnknownSizeIsDownloadedAndJudgedByTheTransfer) {
    ServedFile file;
    file.content = Pattern(70000);
    // Without a Content-Length, the finished size comes from the bytes actually received, 70000.
    file.sendLength = false;
    m_server.AddFile("u.pdf", file);
    const std::string taskNo =
        m_http.GetDocumentFromServer(m_server.FileUrl("u.pdf"), Folder() + "u.pdf.ddownloading");
    ASSERT_FALSE(taskNo.empty());
    ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
    EXPECT_EQ(Finished(taskNo).front().totalfilesize, 70000);
    EXPECT_EQ(test::ReadWholeFile(Folder() + "u.pdf"), Pattern(70000));

    // A missing file is no success.
    const std::string missing =
        m_http.GetDocumentFromServer(m_server.FileUrl("none.pdf"), Folder() + "n.pdf.ddownloading");
    ASSERT_FALSE(missing.empty());
    // A missing file ends with the failure status and no finished message.
    ASSERT_TRUE(WaitUntil([&] { return HasProgressStatus(missing, "下载失败"); }));
    EXPECT_TRUE(Finished(missing).empty());
}

TEST_F(TaskManagerTest, StopWithdrawsAWaitingTask) {
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("q" + std::to_string(i) + ".mp4");
        ServedFile file;
        file.content = Pattern(2000);
        file.gated = true;
        m_server.AddFile(names.back(), file);
    }
    std::vector<std::string> taskNos;
    for (const std::string& name : names) {
        taskNos.push_back(
            m_http.GetVideoFromServer(m_server.FileUrl(name), Folder() + name + ".vdownloading"));
    }
    // Five of the six are active and the sixth waits. Stopping the waiting one withdraws it, so it
    // never sends a GET or a report.
    ASSERT_TRUE(WaitUntil([&] { return m_server.ActiveDownloads() == 5; }));
    EXPECT_TRUE(Tasks().StopTask(taskNos[5]));
    EXPECT_EQ(Tasks().GetTaskCount(), 5u);
    for (const std::string& name : names) {
        m_server.Open(name);
    }
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Finished().size(), 5u);
    EXPECT_EQ(m_server.CountRequests("GET", "/files/q5"), 0u);
    EXPECT_TRUE(Progress(taskNos[5]).empty());
}

TEST_F(TaskManagerTest, BrokenTransferWaitsForTheNetworkAndResumesByItself) {
    // Short retry delays, 50 ms rising to 200 ms, keep the waits quick.
    Tasks().SetRetryBackoff({std::chrono::milliseconds(50), std::chrono::milliseconds(200), 0.0});
    ServedFile file;
    file.content = Pattern(200000);
    file.truncateAt = 80000;
    file.truncateOnce = true;
    m_server.AddFile("t.mp4", file);
    const std::string url = m_server.FileUrl("t.mp4");
    const std::string temp = Folder() + "t.mp4.vdownloading";
    ConnectionState state;
    // The transfer consults this instance, and the instance already holds one unreachable report.
    ConnectionState::SetInstance(&state);
    state.ReportUnreachable("连接服务器超时");  // the pages found no service meanwhile
    const std::string taskNo = m_http.GetVideoFromServer(url, temp);
    ASSERT_TRUE(
        WaitUntil([&] { return HasProgressStatus(taskNo, "等待网络（第2次，1秒后重试）"); }));
    // A file server is no proof of the service either way: the transfer told the state
    // nothing. While the service is known to be away, the machine is most likely offline, and
    // nothing is tried.
    EXPECT_EQ(state.GetFailures(), 1);
    // Its delay over, the row says what it waits for.
    ASSERT_TRUE(WaitUntil(
        [&] { return HasProgressStatus(taskNo, "等待网络（第2次，服务器恢复后重试）"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // In the 400 ms while the service counts as away, no second GET is made.
    EXPECT_EQ(m_server.CountRequests("GET", "/files/t.mp4"), 1u);

    // A success report releases the waiting task. It resumes from byte 80000 under the same task
    // number.
    state.ReportSucceeded();  // as a page request would
    ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
    ConnectionState::SetInstance(nullptr);
    EXPECT_FALSE(HasProgressStatus(taskNo, "下载失败"));
    // The second try continued from the part on disk, under the same task number.
    EXPECT_EQ(LastRange("/files/t.mp4"), "bytes=80000-");
    EXPECT_EQ(test::ReadWholeFile(Folder() + "t.mp4"), file.content);
}

TEST_F(TaskManagerTest, ATransferThatKeepsBreakingFailsAfterFiveTriesAndIsResumedByTheNextStart) {
    // Here every GET breaks at 80000, so the task gives up after five GETs with the failure status
    // and keeps the 80000-byte part.
    Tasks().SetRetryBackoff({std::chrono::milliseconds(20), std::chrono::milliseconds(40), 0.0});
    ServedFile file;
    file.content = Pattern(200000);
    file.truncateAt = 80000;
    m_server.AddFile("t.mp4", file);
    const std::string url = m_server.FileUrl("t.mp4");
    const std::string temp = Folder() + "t.mp4.vdownloading";
    const std::string taskNo = m_http.GetVideoFromServer(url, temp);
    ASSERT_TRUE(WaitUntil([&] { return HasProgressStatus(taskNo, "下载失败"); }));
    EXPECT_TRUE(WaitIdle());
    EXPECT_TRUE(Finished(taskNo).empty());
    EXPECT_EQ(m_server.CountRequests("GET", "/files/t.mp4"), 5u);
    EXPECT_EQ(GetFileSize(temp), 80000);  // the part stays for a later resume

    // A refusal is no lost connection: it fails at once.
    const std::string missing =
        m_http.GetVideoFromServer(m_server.FileUrl("none.mp4"), Folder() + "n.mp4.vdownloading");
    ASSERT_TRUE(WaitUntil([&] { return HasProgressStatus(missing, "下载失败"); }));
    // A missing file is refused, so no report of that task begins with the waiting status.
    for (const auto& report : Progress(missing)) {
        EXPECT_TRUE(report.status.rfind("等待网络", 0) == std::string::npos) << report.status;
    }

    // With a whole file served, a new start gets a new task number and resumes from the kept part.
    m_server.AddFile("t.mp4", {file.content});
    const std::string again = m_http.GetVideoFromServer(url, temp);
    ASSERT_FALSE(again.empty());
    EXPECT_NE(again, taskNo);
    ASSERT_TRUE(WaitUntil([&] { return !Finished(again).empty(); }));
    EXPECT_EQ(LastRange("/files/t.mp4"), "bytes=80000-");
    EXPECT_EQ(test::ReadWholeFile(Folder() + "t.mp4"), file.content);
}

// Tries that bring bytes do not count towards giving up; a try that cannot ask for the size
// keeps the one an earlier try learnt, so the row is never left without it.
TEST_F(TaskManagerTest, RetriesCountOnlyTriesThatGotNowhereAndKeepTheSize) {
    Tasks().SetRetryBackoff({std::chrono::milliseconds(20), std::chrono::milliseconds(40), 0.0});
    struct Case {
        const char* name;
        std::size_t cutEachAfter;
        std::size_t truncateAt;
        int headsBeforeFailing;
        std::size_t gets;  // GETs until the file is complete
        std::size_t heads;
    };
    // 200000 bytes cut every 30000: seven tries, each bringing bytes, six of them cut, more
    // than the five failures in a row that end a transfer.
    const std::vector<Case> cases = {
        {"cut after every 30000 bytes", 30000, 0, -1, 7, 7},
        {"cut once; the second size query fails", 0, 80000, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServedFile file;
        file.content = Pattern(200000, c.name[0]);
        file.cutEachAfter = c.cutEachAfter;
        file.truncateAt = c.truncateAt;
        file.truncateOnce = c.truncateAt > 0;
        file.headsBeforeFailing = c.headsBeforeFailing;
        // The name comes from the case's index: r0.mp4, then r1.mp4.
        const std::string name = std::string("r") + std::to_string(&c - cases.data()) + ".mp4";
        m_server.AddFile(name, file);
        const std::string taskNo =
            m_http.GetVideoFromServer(m_server.FileUrl(name), Folder() + name + ".vdownloading");
        ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
        EXPECT_FALSE(HasProgressStatus(taskNo, "下载失败"));
        EXPECT_EQ(m_server.CountRequests("GET", "/files/" + name), c.gets);
        EXPECT_EQ(m_server.CountRequests("HEAD", "/files/" + name), c.heads);
        EXPECT_EQ(test::ReadWholeFile(Folder() + name), file.content);
        // Every report of this task knows the size: the next try is the second, after the
        // first delay (20 ms, shown as a whole second).
        for (const DownloadingListItemInfo& report : Progress(taskNo)) {
            EXPECT_EQ(report.totalfilesize, 200000) << report.status;
            if (report.status.rfind("等待网络", 0) == 0) {
                EXPECT_EQ(report.status, "等待网络（第2次，1秒后重试）");
            }
        }
        EXPECT_TRUE(HasProgressStatus(taskNo, "等待网络（第2次，1秒后重试）"));
    }
}

TEST_F(TaskManagerTest, AWaitingRowCountsDownToItsNextTry) {
    // A 3 s delay makes the waiting row count down once a second: 3, 2, then 1 second before the
    // second try.
    Tasks().SetRetryBackoff({std::chrono::seconds(3), std::chrono::seconds(3), 0.0});
    ServedFile file;
    file.content = Pattern(200000);
    file.truncateAt = 80000;
    file.truncateOnce = true;
    m_server.AddFile("c.mp4", file);
    const std::string taskNo =
        m_http.GetVideoFromServer(m_server.FileUrl("c.mp4"), Folder() + "c.mp4.vdownloading");
    ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
    std::vector<std::string> waiting;
    for (const auto& report : Progress(taskNo)) {
        if (report.status.rfind("等待网络", 0) == 0) waiting.push_back(report.status);
    }
    EXPECT_EQ(waiting, (std::vector<std::string>{"等待网络（第2次，3秒后重试）",
                                                 "等待网络（第2次，2秒后重试）",
                                                 "等待网络（第2次，1秒后重试）"}));
}

TEST_F(TaskManagerTest, AStopWhileWaitingForTheNetworkWithdrawsTheTask) {
    // A 30 s delay keeps the task waiting for the whole test.
    Tasks().SetRetryBackoff({std::chrono::seconds(30), std::chrono::seconds(30), 0.0});
    ServedFile file;
    file.content = Pattern(200000);
    file.truncateAt = 80000;
    m_server.AddFile("w.mp4", file);
    const std::string taskNo =
        m_http.GetVideoFromServer(m_server.FileUrl("w.mp4"), Folder() + "w.mp4.vdownloading");
    ASSERT_TRUE(
        WaitUntil([&] { return HasProgressStatus(taskNo, "等待网络（第2次，30秒后重试）"); }));
    // It still counts as queued: a start of the same file finds it.
    EXPECT_EQ(m_http.GetVideoFromServer(m_server.FileUrl("w.mp4"), Folder() + "w.mp4.vdownloading"),
              taskNo);
    // A stop while the task is waiting withdraws it, and no task is left.
    EXPECT_TRUE(Tasks().StopTask(taskNo));
    EXPECT_EQ(Tasks().GetTaskCount(), 0u);
}

TEST_F(TaskManagerTest, ContinueRightAfterPauseStartsANewTransfer) {
    ServedFile file;
    file.content = Pattern(1 << 20);
    file.chunk = 16384;
    // The transfer stalls at 300000 bytes until Open.
    file.pauseAt = 300000;  // the first transfer stalls there; a stop needs a progress report
    m_server.AddFile("p.mp4", file);
    const std::string url = m_server.FileUrl("p.mp4");
    const std::string temp = Folder() + "p.mp4.vdownloading";
    const std::string first = m_http.GetVideoFromServer(url, temp);
    ASSERT_TRUE(WaitUntil([&] { return GetFileSize(temp) == 300000; }));

    ASSERT_TRUE(Tasks().StopTask(first));
    // A start right after the stop gets a new task number, not the stopped one.
    const std::string second = m_http.GetVideoFromServer(url, temp);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    // The stopped transfer may still write what arrives now; the new one must not clash.
    m_server.Open("p.mp4");

    ASSERT_TRUE(WaitUntil([&] { return !Finished(second).empty(); }));
    EXPECT_TRUE(WaitIdle());
    EXPECT_TRUE(Finished(first).empty());
    EXPECT_FALSE(HasProgressStatus(first, "下载失败"));
    // The second task's last report counts the whole 1 MiB, and the stopped task never finished or
    // failed.
    EXPECT_EQ(Progress(second).back().localfilesize, 1 << 20);
    EXPECT_EQ(test::ReadWholeFile(Folder() + "p.mp4"), file.content);
}

TEST_F(TaskManagerTest, FileOfAnotherSizeThanAnnouncedIsNotMovedIntoPlace) {
    const std::string content = Pattern(100000);
    struct Case {
        const char* name;
        std::size_t announced;
        std::int64_t partLeft;  // what a continue then resumes from (-1: nothing, it starts over)
    };
    // short.pdf is announced at 150000 but sends 100000: it fails and keeps the 100000-byte part
    // to resume from. long.pdf is announced at 60000 but sends 100000: it fails and leaves no
    // part, so GetFileSize gives -1.
    for (const Case& c : {Case{"short.pdf", 150000, 100000}, Case{"long.pdf", 60000, -1}}) {
        ServedFile file;
        file.content = content;
        file.announcedSize = c.announced;
        m_server.AddFile(c.name, file);
        const std::string temp = Folder() + c.name + ".ddownloading";
        const std::string taskNo = m_http.GetDocumentFromServer(m_server.FileUrl(c.name), temp);
        ASSERT_FALSE(taskNo.empty()) << c.name;
        ASSERT_TRUE(WaitUntil([&] { return HasProgressStatus(taskNo, "下载失败"); })) << c.name;
        EXPECT_TRUE(WaitIdle());
        EXPECT_TRUE(Finished(taskNo).empty()) << c.name;
        EXPECT_FALSE(FileExists(Folder() + c.name)) << c.name;
        EXPECT_EQ(GetFileSize(temp), c.partLeft) << c.name;
    }

    // Once the service tells the truth, the continue of the longer file starts over.
    m_server.AddFile("long.pdf", {content});
    const std::string again = m_http.GetDocumentFromServer(m_server.FileUrl("long.pdf"),
                                                           Folder() + "long.pdf.ddownloading");
    ASSERT_TRUE(WaitUntil([&] { return !Finished(again).empty(); }));
    // Because long.pdf left no part, the continue sends no Range.
    EXPECT_EQ(LastRange("/files/long.pdf"), "");
    EXPECT_EQ(test::ReadWholeFile(Folder() + "long.pdf"), content);
}

TEST_F(TaskManagerTest, PartLargerThanTheFileIsDownloadedAnew) {
    const std::string content = Pattern(100000);
    m_server.AddFile("big.mp4", {content});
    const std::string temp = Folder() + "big.mp4.vdownloading";
    // A 150000-byte part is larger than the 100000-byte file. It is not taken as complete; the
    // file is downloaded again without a Range.
    test::WriteWholeFile(temp, std::string(150000, 'X'));
    const std::string taskNo = m_http.GetVideoFromServer(m_server.FileUrl("big.mp4"), temp);
    ASSERT_FALSE(taskNo.empty());  // not "already downloaded": it would never complete
    ASSERT_TRUE(WaitUntil([&] { return !Finished(taskNo).empty(); }));
    EXPECT_EQ(LastRange("/files/big.mp4"), "");
    EXPECT_EQ(test::ReadWholeFile(Folder() + "big.mp4"), content);
}

TEST_F(TaskManagerTest, FullDiskStopsBeforeTheTransferAndKeepsThePart) {
    const std::string content = Pattern(300000);
    const std::string temp = Folder() + "f.mp4.vdownloading";
    test::WriteWholeFile(temp, content.substr(0, 100000));
    m_server.AddFile("f.mp4", {content});
    // The rest is 300000 - 100000 = 200000 bytes, one more than the free space. The task stops
    // before any GET, with the disk-full status and no failure status, and keeps its part.
    m_freeSpace = 199999;  // one byte short of the rest
    SimulateFreeSpace();

    const std::string taskNo = m_http.GetVideoFromServer(m_server.FileUrl("f.mp4"), temp);
    ASSERT_TRUE(WaitUntil([&] { return HasProgressStatus(taskNo, "磁盘空间不足"); }));
    EXPECT_TRUE(WaitIdle());
    EXPECT_FALSE(HasProgressStatus(taskNo, "下载失败"));
    EXPECT_EQ(m_server.CountRequests("GET", "/files/f.mp4"), 0u);
    EXPECT_EQ(GetFileSize(temp), 100000);

    // Free space exactly equal to the rest is enough, and the transfer resumes from byte 100000.
    m_freeSpace = 200000;
    const std::string again = m_http.GetVideoFromServer(m_server.FileUrl("f.mp4"), temp);
    ASSERT_TRUE(WaitUntil([&] { return !Finished(again).empty(); }));
    EXPECT_EQ(LastRange("/files/f.mp4"), "bytes=100000-");
    EXPECT_EQ(test::ReadWholeFile(Folder() + "f.mp4"), content);
}

TEST_F(TaskManagerTest, DiskFillingUpStopsTheTransferAndKeepsThePart) {
    ServedFile file;
    file.content = Pattern(4 << 20);
    file.chunk = 16384;
    file.delayMsPerChunk = 20;
    m_server.AddFile("fill.pdf", file);
    const std::string temp = Folder() + "fill.pdf.ddownloading";
    SimulateFreeSpace();
    const std::string taskNo = m_http.GetDocumentFromServer(m_server.FileUrl("fill.pdf"), temp);
    ASSERT_TRUE(WaitUntil([&] { return GetFileSize(temp) > 0; }));

    // 1 MiB free while most of the 4 MiB is still to come, so the transfer stops midway.
    m_freeSpace = 1 << 20;  // less than what is still to come
    ASSERT_TRUE(WaitUntil([&] { return HasProgressStatus(taskNo, "磁盘空间不足"); }));
    EXPECT_TRUE(WaitIdle());
    EXPECT_FALSE(HasProgressStatus(taskNo, "下载失败"));
    const std::int64_t part = GetFileSize(temp);
    EXPECT_GT(part, 0);
    EXPECT_LT(part, 4 << 20);
    // The last report's local size matches the part left on disk.
    EXPECT_EQ(Progress(taskNo).back().localfilesize, part);

    m_freeSpace = std::int64_t{1} << 40;
    const std::string again = m_http.GetDocumentFromServer(m_server.FileUrl("fill.pdf"), temp);
    // A longer wait, since the remaining transfer at 20 ms per 16 KiB can take several seconds.
    ASSERT_TRUE(WaitUntil([&] { return !Finished(again).empty(); }, std::chrono::seconds(30)));
    EXPECT_EQ(LastRange("/files/fill.pdf"), "bytes=" + std::to_string(part) + "-");
    EXPECT_EQ(test::ReadWholeFile(Folder() + "fill.pdf"), file.content);
}

TEST_F(TaskManagerTest, WriteThatFindsTheDiskFullEndsTheTransfer) {
    // Writes to /dev/full fail with a full-disk error, so the test is skipped where that device is
    // absent.
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    m_server.AddFile("e.mp4", {Pattern(100000)});
    CLibcurl full;
    full.SetResume(true);  // never delete what is at the path
    // The download fails and IsDiskFull tells this failure apart from others.
    EXPECT_FALSE(full.DownloadFile(m_server.FileUrl("e.mp4"), "/dev/full"));
    EXPECT_TRUE(full.IsDiskFull());

    CLibcurl missing;  // other failures are no full disk
    // A missing file fails, but it is not reported as a full disk.
    EXPECT_FALSE(missing.DownloadFile(m_server.FileUrl("none"), Folder() + "none"));
    EXPECT_FALSE(missing.IsDiskFull());
}

TEST_F(TaskManagerTest, FailedMoveIsReportedAndTheWorkerCarriesOn) {
    m_server.AddFile("m.mp4", {Pattern(4000)});
    // A directory already sits at the final name, so moving the finished file fails. The move
    // failure is logged and reported with the failure status.
    std::filesystem::create_directories(Folder() + "m.mp4/occupied");  // the final name is taken
    const std::string taskNo =
        m_http.GetVideoFromServer(m_server.FileUrl("m.mp4"), Folder() + "m.mp4.vdownloading");
    ASSERT_TRUE(WaitUntil([&] { return HasProgressStatus(taskNo, "下载失败"); }));
    EXPECT_TRUE(Finished(taskNo).empty());
    EXPECT_NE(LogText().find("fail to move file:" + Folder() + "m.mp4.vdownloading"),
              std::string::npos);

    // One more download than there are workers: all of them finishing shows that the failed move
    // did not use up a worker.
    for (int i = 0; i < TaskManager::kFileWorkers + 1; ++i) {
        const std::string name = "after" + std::to_string(i) + ".mp4";
        m_server.AddFile(name, {Pattern(4000)});
        m_http.GetVideoFromServer(m_server.FileUrl(name), Folder() + name + ".vdownloading");
    }
    ASSERT_TRUE(WaitUntil([&] { return Finished().size() == TaskManager::kFileWorkers + 1; }));
}

TEST_F(TaskManagerTest, ShutdownEndsRunningTransfers) {
    ServedFile file;
    file.content = Pattern(1000);
    // The gated file is never opened, so its transfer stays blocked until the shutdown.
    file.gated = true;  // never opened
    m_server.AddFile("h.mp4", file);
    m_http.GetVideoFromServer(m_server.FileUrl("h.mp4"), Folder() + "h.mp4.vdownloading");
    ASSERT_TRUE(WaitUntil([&] { return m_server.ActiveDownloads() == 1; }));
    Tasks().Shutdown();  // returns once the blocked transfer has noticed the stop
    // The shutdown leaves no task and sends no finished message.
    EXPECT_EQ(Tasks().GetTaskCount(), 0u);
    EXPECT_TRUE(Finished().empty());
}

}  // namespace
}  // namespace ts
