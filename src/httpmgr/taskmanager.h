// Background downloads of images, videos and documents on a fixed pool of workers: 2 for
// images, 5 for videos and documents. Progress and completion of videos and documents are
// posted to the main window as WM_DOWNLOAD_PROGRESS / WM_DOWNLOAD_FINISHED.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "httpmgr/callbackparam.h"
#include "httpmgr/connectionstate.h"
#include "httpmgr/downloadtask.h"

namespace ts {

class TaskManager {
  public:
    static constexpr int kImageWorkers = 2;
    static constexpr int kFileWorkers = 5;
    // A picture larger than this, announced or as it arrives, is not kept.
    static constexpr std::int64_t kMaxPictureBytes = std::int64_t{20} << 20;

    TaskManager();   // starts the workers
    ~TaskManager();  // Shutdown()
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Task number, or "" when nothing needs downloading. Only a picture already fetched in
    // this run is known to need nothing: every size is asked for by the worker, so a start
    // never waits for the network.
    std::string StartTaskForImage(const std::string& url, const std::string& path);
    std::string StartTaskForVideo(const std::string& url, const std::string& path);
    std::string StartTaskForDocument(const std::string& url, const std::string& path);

    // False (and `task` replaced by the queued one) when an equal task is queued already. A
    // task that is finishing or was asked to stop is no such task: a new start of its file is
    // queued and waits until the old one has left the queue.
    bool AddTask(DownloadTask& task);
    // Stops a running task at its next progress report; withdraws a waiting one.
    bool StopTask(const std::string& taskNo);
    void StopAllTasks();
    bool Update(const std::string& taskNo, const std::shared_ptr<CallBackParam>& param);
    // After each transfer: completes, reports or drops the queued task `copy` stands for. A
    // video or document is complete when its file has the announced size (or, with the size
    // unknown, when the transfer succeeded); otherwise, unless a stop was asked for, a lost
    // connection queues it again ("等待网络") a few times, and after that, or for any
    // other failure, the main window hears "磁盘空间不足" (`diskFull`) or "下载失败". A
    // file larger than announced is deleted, so the next start begins anew.
    bool Finish(const DownloadTask& copy, bool transferSucceeded, bool diskFull = false);
    void RemoveTask(const DownloadTask& copy);

    // Stops every task, ends the workers and waits for them. Idempotent.
    void Shutdown();

    // The delays between tries of a transfer that lost its connection (tests shorten them).
    void SetRetryBackoff(const ProbeBackoff& backoff);

    bool IsImageFinished(const std::string& url) const;
    std::size_t GetTaskCount() const;
    // The remote and local sizes a queued task knows (from its start); false when no task
    // has that number.
    bool GetTaskSizes(const std::string& taskNo, std::int64_t& totalSize,
                      std::int64_t& localSize) const;

  private:
    std::string StartTask(TaskType type, const std::string& url, const std::string& path,
                          const char* function);
    std::optional<DownloadTask> TakeNextTaskLocked(bool imageWorker);
    void WorkerLoop(bool imageWorker);
    void RunTask(const DownloadTask& task);
    // Before each try of a video or document: asks the file's size and gives it to the queued
    // task; a size known from an earlier try stays when the answer is none.
    void LearnFileSize(DownloadTask& task);
    // False when there is nothing to transfer: stopped, complete already, or no room.
    bool PrepareFileTransfer(DownloadTask& task, bool& diskFull);
    bool TransferFile(DownloadTask& task, bool& diskFull);
    // Asks for the picture's size, then downloads it under a temporary name and puts it in
    // place when complete, so that no page draws half a picture. A picture that failed
    // leaves no part and is fetched again when next asked for; one refused for good (too
    // large, an address of another kind) is not.
    enum class PictureOutcome { InPlace, Failed, Refused };
    PictureOutcome FetchPicture(DownloadTask& task);
    void AddFinishedImage(const std::string& url);
    // `startSize`: the file's length when this try began.
    void FinishFile(DownloadTask& finished, bool transferSucceeded, bool diskFull,
                    bool successorWaits, std::int64_t startSize);
    void CompleteFile(const DownloadTask& task);
    // A file transfer that lost its connection goes back into the queue to wait for the
    // network ("等待网络（第2次，4秒后重试）"), up to kMaxTransferAttempts tries in a row that
    // wrote nothing; after that, or for any other failure, it is reported failed. A task
    // stopped meanwhile gets neither.
    void RetryOrFail(const DownloadTask& failed, bool diskFull, bool wroteBytes);
    void RemoveUnlessRetried(const DownloadTask& copy);
    // Called with the queue lock held by `lock`; releases it while posting.
    void PostCountdowns(std::unique_lock<std::mutex>& lock);
    bool AnyAwaitsNetworkLocked() const;

    mutable std::mutex m_queueLock;
    std::condition_variable m_queueChanged;
    std::list<DownloadTask> m_queue;
    mutable std::mutex m_imagesLock;
    std::unordered_set<std::string> m_finishedImages;
    ProbeBackoff m_retryBackoff;  // guarded by m_queueLock
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_workers;
};

}  // namespace ts
