// The task manager logs under the module of the HTTP manager it belongs to.
#define TS_LOG_MODULE "httpmgr/httpmgr"

#include "httpmgr/taskmanager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include <curl/curl.h>

#include "core/fileutil.h"
#include "core/format.h"
#include "core/log.h"
#include "core/mainwindowpost.h"
#include "httpmgr/connectionstate.h"
#include "httpmgr/diskspace.h"
#include "httpmgr/downloadlistitems.h"
#include "httpmgr/libcurlcallbackex.h"
#include "httpmgr/transferfailure.h"

namespace ts {

namespace {

constexpr const char* kUserAgent =
    "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/46.0.2490.86 Safari/537.36";
constexpr long kDownloadConnectTimeoutSeconds = 2;
// A picture is written under this ending and put in place when complete.
constexpr const char* kPicturePartEnding = ".idownloading";

constexpr const char* kStatusTranscoding = "正在转码";
constexpr const char* kStatusReady = "准备下载";
constexpr const char* kStatusFailed = "下载失败";
constexpr const char* kStatusDiskFull = "磁盘空间不足";
// How often a worker looks whether a task waiting for the network may go again.
constexpr auto kRetryPoll = std::chrono::milliseconds(500);

// A task that failed for want of a connection goes again once its delay is over, unless the
// service is known not to answer: then the machine is most likely offline, and the task waits
// for the service's return. A file server's failures never mark the service offline (it may
// be another host), so they do not hold up the pages.
bool MayRetryNow(const DownloadTask& task, std::chrono::steady_clock::time_point now) {
    if (task.failedAttempts == 0) return true;
    if (now < task.notBefore) return false;
    const ConnectionState* state = ConnectionState::Find();
    return state == nullptr || state->IsReachable();
}

bool IsFileTask(const DownloadTask& task) {
    return task.type == TaskType::Video || task.type == TaskType::Document;
}

// The file a task writes is busy while another task of the same file is running or finishing.
bool WritesSameFile(const DownloadTask& a, const DownloadTask& b) {
    return a.taskNo != b.taskNo && a.Slot().path == b.Slot().path;
}

void PostProgress(const DownloadTask& task, const std::string& status) {
    const TaskFileSlot& slot = task.Slot();
    auto record = std::make_unique<DownloadingListItemInfo>();
    record->taskno = task.taskNo;
    record->totalfilesize = slot.totalSize;
    record->localfilesize = slot.localSize;
    record->downloadpercent = slot.percent;
    record->status = status;
    PostToMainWindow(WM_DOWNLOAD_PROGRESS, std::move(record));
}

void PostFinished(const DownloadTask& task, const std::string& finalPath) {
    const TaskFileSlot& slot = task.Slot();
    auto record = std::make_unique<DownloadedListItemInfo>();
    record->taskno = task.taskNo;
    record->url = task.url;
    record->path = finalPath;
    record->downloadstamp = FormatNowText();
    // With the size unknown up front, the file as received is the size.
    record->totalfilesize = slot.totalSize > 0 ? slot.totalSize : slot.localSize;
    if (task.type == TaskType::Video) {
        record->viewtime = "00:00:00";
        record->status = "已观看0%";
    } else {
        record->status = "已下载100%";
    }
    PostToMainWindow(WM_DOWNLOAD_FINISHED, std::move(record));
}

std::string RemoveAll(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

}  // namespace

TaskManager::TaskManager() {
    try {
        for (int i = 0; i < kImageWorkers; ++i) {
            m_workers.emplace_back([this] { WorkerLoop(true); });
        }
        for (int i = 0; i < kFileWorkers; ++i) {
            m_workers.emplace_back([this] { WorkerLoop(false); });
        }
    } catch (const std::system_error& error) {
        TS_WRITE_LOG(std::string("fail to start download workers:") + error.what());
        Shutdown();
    }
}

TaskManager::~TaskManager() {
    Shutdown();
}

void TaskManager::Shutdown() {
    StopAllTasks();
    {
        // Under the queue lock: a worker between its check and its wait cannot miss it.
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_stop.store(true);
    }
    m_queueChanged.notify_all();
    for (std::thread& worker : m_workers) {
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) {
            worker.join();
        }
    }
    m_workers.clear();
}

std::string TaskManager::StartTaskForImage(const std::string& url, const std::string& path) {
    return StartTask(TaskType::Image, url, path, "ts::TaskManager::StartTaskForImage");
}

std::string TaskManager::StartTaskForVideo(const std::string& url, const std::string& path) {
    return StartTask(TaskType::Video, url, path, "ts::TaskManager::StartTaskForVideo");
}

std::string TaskManager::StartTaskForDocument(const std::string& url, const std::string& path) {
    return StartTask(TaskType::Document, url, path, "ts::TaskManager::StartTaskForDocument");
}

std::string TaskManager::StartTask(TaskType type, const std::string& url, const std::string& path,
                                   const char* function) {
    const bool image = type == TaskType::Image;
    if (image && IsImageFinished(url)) {
        return {};
    }
    DownloadTask task(type);
    task.url = url;
    TaskFileSlot& slot = task.Slot();
    // The size is asked for by the worker before each try (LearnFileSize, FetchPicture): a
    // start never waits for a slow file server, and a quit cannot break a start off half-way.
    slot.totalSize = 0;
    slot.path = path;
    slot.localSize = FileExists(path) ? GetFileLength(path) : 0;
    slot.percent = DownloadPercent(slot.localSize, slot.totalSize);
    slot.resume = true;
    WriteLog("Add Task!!!file:" + path + " local:" + std::to_string(slot.localSize) +
                 " total:" + std::to_string(slot.totalSize),
             TS_LOG_MODULE, function, __LINE__);

    const bool added = AddTask(task);
    if (image) {
        WriteLog(std::string("Add ") + (added ? "Success" : "Fail") + "!!!file:" + path,
                 TS_LOG_MODULE, function, __LINE__);
    }
    return task.taskNo;
}

bool TaskManager::AddTask(DownloadTask& task) {
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        // A finished task about to leave the queue, or one that was asked to stop and ends at
        // its next progress report, is no duplicate: a new start must lead to a transfer.
        const auto queued =
            std::find_if(m_queue.begin(), m_queue.end(), [&](const DownloadTask& t) {
                return t == task && t.status != TaskStatus::Finished &&
                       t.transfer->GetRunState() != stopRequested;
            });
        if (queued != m_queue.end()) {
            task = *queued;
            return false;
        }
        m_queue.push_back(task);
    }
    m_queueChanged.notify_all();
    return true;
}

bool TaskManager::StopTask(const std::string& taskNo) {
    std::lock_guard<std::mutex> lock(m_queueLock);
    const auto found = std::find_if(m_queue.begin(), m_queue.end(),
                                    [&](const DownloadTask& t) { return t.taskNo == taskNo; });
    if (found == m_queue.end()) {
        return false;
    }
    found->transfer->RequestStop();
    // A task no worker has taken yet is withdrawn, or it would start after the stop.
    if (found->status == TaskStatus::Waiting) {
        m_queue.erase(found);
    }
    return true;
}

void TaskManager::StopAllTasks() {
    std::lock_guard<std::mutex> lock(m_queueLock);
    for (DownloadTask& task : m_queue) {
        task.transfer->RequestStop();
    }
    m_queue.clear();
}

bool TaskManager::Update(const std::string& taskNo, const std::shared_ptr<CallBackParam>& param) {
    if (!param) {
        TS_WRITE_LOG("progress without its parameter, task:" + taskNo);
        return false;
    }
    std::optional<DownloadTask> report;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        const auto found = std::find_if(m_queue.begin(), m_queue.end(),
                                        [&](const DownloadTask& t) { return t.taskNo == taskNo; });
        if (found == m_queue.end()) {
            return false;
        }
        TaskFileSlot& slot = found->Slot();
        slot.localSize = param->startSize + param->dlNow;
        slot.remainingText = param->remainingText;
        slot.speedText = param->speedText;
        slot.percent = DownloadPercent(slot.localSize, slot.totalSize);
        if (param->calls % 50 == 0) {
            report = *found;
        }
    }
    // Posted outside the queue lock: the receiver never runs while the queue is held.
    if (report) {
        PostProgress(*report, report->Slot().speedText);
    }
    return true;
}

bool TaskManager::Finish(const DownloadTask& copy, bool transferSucceeded, bool diskFull) {
    std::optional<DownloadTask> finished;
    std::size_t queued = 0;
    bool successorWaits = false;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        const auto found = std::find_if(m_queue.begin(), m_queue.end(), [&](const DownloadTask& t) {
            return t == copy && t.status == TaskStatus::Running;
        });
        if (found == m_queue.end()) {
            return false;
        }
        found->status = TaskStatus::Finished;
        // A picture that did not arrive is fetched again when a page next asks for it.
        if (found->type == TaskType::Image && transferSucceeded) {
            AddFinishedImage(found->url);
        }
        finished = *found;
        queued = m_queue.size();
        successorWaits = std::any_of(m_queue.begin(), m_queue.end(), [&](const DownloadTask& t) {
            return t.status == TaskStatus::Waiting && WritesSameFile(t, *found);
        });
    }
    if (IsFileTask(*finished)) {
        FinishFile(*finished, transferSucceeded, diskFull, successorWaits, copy.Slot().localSize);
    }
    TS_WRITE_LOG("file : " + copy.Slot().path +
                 " complete to download.(tasknum:" + std::to_string(queued) + ")");
    return true;
}

void TaskManager::FinishFile(DownloadTask& finished, bool transferSucceeded, bool diskFull,
                             bool successorWaits, std::int64_t startSize) {
    TaskFileSlot& slot = finished.Slot();
    // Progress reports may miss the last bytes; the file on disk is the truth.
    slot.localSize = std::max<std::int64_t>(GetFileSize(slot.path), 0);
    slot.percent = DownloadPercent(slot.localSize, slot.totalSize);
    const bool stopped = finished.transfer->GetRunState() == stopRequested;
    const bool wroteBytes = slot.localSize > startSize;
    if (slot.totalSize > 0 && slot.localSize > slot.totalSize) {
        // Resuming would only make it longer: the next start begins with an empty file.
        TS_WRITE_LOG("file:" + slot.path + " larger than announced (" +
                     std::to_string(slot.localSize) + " > " + std::to_string(slot.totalSize) +
                     "), removed");
        RemovePath(slot.path);
        slot.localSize = 0;
        slot.percent = 0.0;
    }
    const bool complete =
        slot.totalSize > 0 ? slot.localSize == slot.totalSize : transferSucceeded && !diskFull;
    if (complete && stopped && successorWaits && slot.totalSize > 0) {
        // Paused and continued while the last bytes arrived: the waiting task finds the file
        // complete and finishes it under the task number the page now knows.
        return;
    }
    if (complete) {
        CompleteFile(finished);
    } else if (!stopped) {
        RetryOrFail(finished, diskFull, wroteBytes);
    }
}

void TaskManager::RetryOrFail(const DownloadTask& failed, bool diskFull, bool wroteBytes) {
    const int result = failed.transfer->GetLastResult();
    const TransferFailure failure = ClassifyTransferFailure(result, diskFull, false);
    // Only tries that got nowhere count: a long download over a line that drops now and then
    // goes on as long as each try brings bytes.
    const int attempt = wroteBytes ? 1 : failed.failedAttempts + 1;
    const bool retry = ShouldRetryTransfer(failure, attempt);
    std::chrono::milliseconds delay{};
    {
        // Decided under the lock a pause takes: a task paused by now is neither tried again
        // nor reported failed (its row says "暂停").
        std::lock_guard<std::mutex> lock(m_queueLock);
        const auto found = std::find_if(m_queue.begin(), m_queue.end(), [&](const DownloadTask& t) {
            return t.taskNo == failed.taskNo && t.status == TaskStatus::Finished;
        });
        if (found == m_queue.end() || found->transfer->GetRunState() == stopRequested) {
            return;
        }
        if (retry) {
            delay = ConnectionState::DelayAfter(attempt, m_retryBackoff);
            found->status = TaskStatus::Waiting;
            found->failedAttempts = attempt;
            found->shownWaitSeconds = static_cast<int>((delay.count() + 999) / 1000);
            ++found->retries;
            found->notBefore = std::chrono::steady_clock::now() + delay;
        }
    }
    if (!retry) {
        PostProgress(failed, diskFull ? kStatusDiskFull : kStatusFailed);
        return;
    }
    TS_WRITE_LOG("file:" + failed.Slot().path + " lost its connection (" + std::to_string(result) +
                 "), attempt " + std::to_string(attempt) + " of " +
                 std::to_string(kMaxTransferAttempts));
    PostProgress(failed, AwaitingNetworkText(attempt + 1, delay));
    m_queueChanged.notify_all();
}

void TaskManager::CompleteFile(const DownloadTask& queued) {
    const TaskFileSlot& slot = queued.Slot();
    PostProgress(queued, kStatusTranscoding);
    const std::string finalPath =
        RemoveAll(slot.path, queued.type == TaskType::Video ? ".vdownloading" : ".ddownloading");
    if (finalPath != slot.path) {
        std::error_code error;
        std::filesystem::rename(slot.path, finalPath, error);
        if (error) {
            TS_WRITE_LOG("fail to move file:" + slot.path + " to " + finalPath + " (" +
                         error.message() + ")");
            PostProgress(queued, kStatusFailed);
            return;
        }
    }
    PostFinished(queued, finalPath);
}

void TaskManager::RemoveTask(const DownloadTask& copy) {
    std::lock_guard<std::mutex> lock(m_queueLock);
    // By task number: a new task for the same address and path may be queued already.
    const auto found = std::find_if(m_queue.begin(), m_queue.end(),
                                    [&](const DownloadTask& t) { return t.taskNo == copy.taskNo; });
    if (found != m_queue.end()) {
        found->transfer->RequestStop();
        m_queue.erase(found);
        m_queueChanged.notify_all();  // a start of the same file may wait for this one
    }
}

void TaskManager::SetRetryBackoff(const ProbeBackoff& backoff) {
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_retryBackoff = backoff;
}

bool TaskManager::IsImageFinished(const std::string& url) const {
    std::lock_guard<std::mutex> lock(m_imagesLock);
    return m_finishedImages.count(url) != 0;
}

void TaskManager::AddFinishedImage(const std::string& url) {
    std::lock_guard<std::mutex> lock(m_imagesLock);
    m_finishedImages.insert(url);
}

bool TaskManager::GetTaskSizes(const std::string& taskNo, std::int64_t& totalSize,
                               std::int64_t& localSize) const {
    std::lock_guard<std::mutex> lock(m_queueLock);
    const auto found = std::find_if(m_queue.begin(), m_queue.end(),
                                    [&](const DownloadTask& t) { return t.taskNo == taskNo; });
    if (found == m_queue.end()) {
        return false;
    }
    totalSize = found->Slot().totalSize;
    localSize = found->Slot().localSize;
    return true;
}

std::size_t TaskManager::GetTaskCount() const {
    std::lock_guard<std::mutex> lock(m_queueLock);
    return m_queue.size();
}

std::optional<DownloadTask> TaskManager::TakeNextTaskLocked(bool imageWorker) {
    const auto now = std::chrono::steady_clock::now();
    for (DownloadTask& task : m_queue) {
        if (task.status != TaskStatus::Waiting || (task.type == TaskType::Image) != imageWorker ||
            !MayRetryNow(task, now)) {
            continue;
        }
        // Two transfers appending to one file would corrupt it.
        const bool fileBusy =
            std::any_of(m_queue.begin(), m_queue.end(), [&](const DownloadTask& t) {
                return t.status != TaskStatus::Waiting && WritesSameFile(t, task);
            });
        if (fileBusy) {
            continue;
        }
        task.status = TaskStatus::Running;
        // The file may have grown since the start: a task that was stopped wrote on meanwhile.
        TaskFileSlot& slot = task.Slot();
        slot.localSize = FileExists(slot.path) ? GetFileLength(slot.path) : 0;
        slot.percent = DownloadPercent(slot.localSize, slot.totalSize);
        return task;
    }
    return std::nullopt;
}

bool TaskManager::AnyAwaitsNetworkLocked() const {
    return std::any_of(m_queue.begin(), m_queue.end(), [](const DownloadTask& t) {
        return t.status == TaskStatus::Waiting && t.failedAttempts > 0;
    });
}

// A waiting row counts down to its next try; once that is due but the service is known to be
// away, it says it waits for the service. Each change is posted once, by whichever file
// worker looks first.
void TaskManager::PostCountdowns(std::unique_lock<std::mutex>& lock) {
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::pair<DownloadTask, std::string>> reports;
    for (DownloadTask& task : m_queue) {
        if (task.status != TaskStatus::Waiting || task.failedAttempts == 0) continue;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(task.notBefore - now);
        const int seconds = left.count() > 0 ? static_cast<int>((left.count() + 999) / 1000) : 0;
        if (seconds == task.shownWaitSeconds || (seconds == 0 && MayRetryNow(task, now))) continue;
        task.shownWaitSeconds = seconds;
        reports.emplace_back(task, seconds > 0 ? AwaitingNetworkText(task.failedAttempts + 1, left)
                                               : AwaitingServiceText(task.failedAttempts + 1));
    }
    if (reports.empty()) return;
    lock.unlock();  // the receiver never runs while the queue is held
    for (const auto& [task, status] : reports) PostProgress(task, status);
    lock.lock();
}

void TaskManager::WorkerLoop(bool imageWorker) {
    while (!m_stop.load()) {
        std::optional<DownloadTask> task;
        {
            std::unique_lock<std::mutex> lock(m_queueLock);
            // Every change that can free a task notifies: an idle worker sleeps until then, or
            // looks again now and then while a task waits for the network.
            while (!m_stop.load() && !(task = TakeNextTaskLocked(imageWorker))) {
                if (AnyAwaitsNetworkLocked()) {
                    m_queueChanged.wait_for(lock, kRetryPoll);
                    if (!imageWorker) PostCountdowns(lock);
                } else {
                    m_queueChanged.wait(lock);
                }
            }
        }
        if (!task || m_stop.load()) {
            continue;
        }
        try {
            RunTask(*task);
        } catch (const std::exception& error) {
            // The worker stays; the task leaves the queue so it can be started again.
            TS_WRITE_LOG(std::string("download task failed:") + error.what());
            RemoveTask(*task);
        }
    }
}

TaskManager::PictureOutcome TaskManager::FetchPicture(DownloadTask& task) {
    TaskFileSlot& slot = task.Slot();
    CLibcurl& curl = *task.transfer;
    curl.SetUserAgent(kUserAgent);
    curl.SetConnectTimeout(kDownloadConnectTimeoutSeconds);
    slot.totalSize = task.url.rfind("http", 0) == 0 ? curl.QueryRemoteSize(task.url) : 0;
    if (slot.totalSize > 0 && slot.localSize >= slot.totalSize) {
        TS_WRITE_LOG("file:" + slot.path + " already downloaded");
        return PictureOutcome::InPlace;
    }
    const std::string part = slot.path + kPicturePartEnding;
    if (slot.totalSize > kMaxPictureBytes) {
        TS_WRITE_LOG("picture too large, not fetched:" + task.url + " (" +
                     std::to_string(slot.totalSize) + " bytes)");
        RemovePath(part);
        return PictureOutcome::Refused;
    }
    curl.SetResume(slot.resume);
    curl.SetMaxFileSize(kMaxPictureBytes);
    const bool fetched = curl.DownloadFile(task.url, part);
    if (curl.IsTooLarge()) {
        TS_WRITE_LOG("picture larger than " + std::to_string(kMaxPictureBytes) +
                     " bytes, discarded:" + task.url);
        RemovePath(part);
        return PictureOutcome::Refused;
    }
    if (!fetched) {
        // Nothing half-written stays behind; the next request for the picture starts it anew.
        TS_WRITE_LOG("picture not fetched:" + task.url + " (" +
                     std::to_string(curl.GetLastResult()) + " after " +
                     std::to_string(std::max<std::int64_t>(GetFileSize(part), 0)) + " bytes)");
        RemovePath(part);
        return curl.GetLastResult() == CURLE_UNSUPPORTED_PROTOCOL ? PictureOutcome::Refused
                                                                  : PictureOutcome::Failed;
    }
    std::error_code error;
    std::filesystem::rename(part, slot.path, error);
    if (error) {
        TS_WRITE_LOG("fail to move picture:" + part + " to " + slot.path + " (" + error.message() +
                     ")");
        return PictureOutcome::Failed;
    }
    return PictureOutcome::InPlace;
}

void TaskManager::LearnFileSize(DownloadTask& task) {
    TaskFileSlot& slot = task.Slot();
    CLibcurl& curl = *task.transfer;
    curl.SetUserAgent(kUserAgent);
    curl.SetConnectTimeout(kDownloadConnectTimeoutSeconds);
    const std::int64_t asked = task.url.rfind("http", 0) == 0 ? curl.QueryRemoteSize(task.url) : 0;
    // A failed query says nothing about the file: a total learnt by an earlier try stays.
    if (asked > 0) {
        slot.totalSize = asked;
    }
    slot.percent = DownloadPercent(slot.localSize, slot.totalSize);
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        const auto found = std::find_if(m_queue.begin(), m_queue.end(), [&](const DownloadTask& t) {
            return t.taskNo == task.taskNo;
        });
        if (found != m_queue.end()) {
            found->Slot().totalSize = slot.totalSize;
            found->Slot().percent = DownloadPercent(found->Slot().localSize, slot.totalSize);
            known = slot.totalSize > 0;
        }
    }
    // The row learns the size now, not only at the 50th progress report.
    if (known && curl.GetRunState() != stopRequested) {
        PostProgress(task, kStatusReady);
    }
}

bool TaskManager::PrepareFileTransfer(DownloadTask& task, bool& diskFull) {
    TaskFileSlot& slot = task.Slot();
    if (task.transfer->GetRunState() == stopRequested) {
        return false;  // paused, removed or quitting while the size was asked for
    }
    if (slot.totalSize > 0) {
        if (slot.localSize > slot.totalSize) {
            // No beginning of this file: start it over.
            TS_WRITE_LOG("file:" + slot.path + " larger than announced (" +
                         std::to_string(slot.localSize) + " > " + std::to_string(slot.totalSize) +
                         "), downloading it anew");
            RemovePath(slot.path);
            slot.localSize = 0;
        }
        // Complete already (by an earlier start, or a task stopped meanwhile): nothing to fetch.
        if (slot.localSize == slot.totalSize) {
            TS_WRITE_LOG("file:" + slot.path + " already downloaded");
            return false;
        }
    }
    // With the size unknown, only a disk without a single free byte is known to be full.
    const std::int64_t needed = slot.totalSize > 0 ? slot.totalSize - slot.localSize : 1;
    const std::int64_t free = FreeDiskSpace(slot.path);
    if (free >= 0 && free < needed) {
        TS_WRITE_LOG("no room for file:" + slot.path + " (" + std::to_string(needed) +
                     " bytes to come, " + std::to_string(free) + " free)");
        diskFull = true;
        return false;
    }
    return true;
}

bool TaskManager::TransferFile(DownloadTask& task, bool& diskFull) {
    TaskFileSlot& slot = task.Slot();
    auto param = std::make_shared<CallBackParam>();
    param->taskNo = task.taskNo;
    param->type = static_cast<std::int32_t>(task.type);
    param->totalSize = slot.totalSize;
    param->startSize = slot.localSize;
    CLibcurlCallbackEx callback(this);
    CLibcurl& curl = *task.transfer;
    curl.SetResume(slot.resume);
    curl.SetCallbackParam(param);
    curl.SetCallback(&callback);
    const bool succeeded = curl.DownloadFile(task.url, slot.path);
    curl.SetCallback(nullptr);
    diskFull = curl.IsDiskFull();
    return succeeded;
}

void TaskManager::RunTask(const DownloadTask& queued) {
    DownloadTask task = queued;
    bool succeeded = false;
    bool diskFull = false;
    if (task.type == TaskType::Image) {
        const PictureOutcome outcome = FetchPicture(task);
        succeeded = outcome == PictureOutcome::InPlace;
        if (outcome == PictureOutcome::Refused) {
            AddFinishedImage(task.url);  // asking again would only be refused again
        }
    } else if (IsFileTask(task)) {
        LearnFileSize(task);
        if (PrepareFileTransfer(task, diskFull)) {
            succeeded = TransferFile(task, diskFull);
        }
    }
    Finish(task, succeeded, diskFull);
    RemoveUnlessRetried(task);
}

void TaskManager::RemoveUnlessRetried(const DownloadTask& copy) {
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        const auto found = std::find_if(m_queue.begin(), m_queue.end(), [&](const DownloadTask& t) {
            return t.taskNo == copy.taskNo;
        });
        if (found != m_queue.end() && found->status == TaskStatus::Waiting &&
            found->retries > copy.retries) {
            return;  // queued again to wait for the network
        }
    }
    RemoveTask(copy);
}

}  // namespace ts
