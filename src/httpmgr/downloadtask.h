// One queued download: copied by value between the queue and the workers; every copy shares
// the one transfer object.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "httpmgr/libcurl.h"

namespace ts {

enum class TaskType : std::int32_t { Empty = 0, Image = 2, Video = 3, Document = 4 };
enum class TaskStatus : std::int32_t { Waiting = 1, Running = 2, Finished = 3 };

struct TaskFileSlot {
    std::string path;            // file being written (videos and documents: temporary name)
    std::int64_t totalSize = 0;  // remote size; 0 unknown, -1 size query failed
    std::int64_t localSize = 0;  // bytes on disk
    double percent = 0.0;
    bool resume = false;
    std::string remainingText = "00:00:00";
    std::string speedText = "0B/s";
};

struct DownloadTask {
    // A fresh task number and transfer object.
    explicit DownloadTask(TaskType taskType);

    TaskFileSlot& Slot() { return SlotOf(type); }
    const TaskFileSlot& Slot() const { return SlotOf(type); }
    TaskFileSlot& SlotOf(TaskType slotType);
    const TaskFileSlot& SlotOf(TaskType slotType) const;

    std::string taskNo;
    std::string url;
    TaskType type;
    TaskStatus status = TaskStatus::Waiting;
    std::shared_ptr<CLibcurl> transfer;
    // Tries of this task that failed for want of a connection in a row without writing a
    // byte (a try that wrote some counts as the first); while above 0 the task waits for
    // notBefore (and the service) before it is tried again.
    int failedAttempts = 0;
    // Times the task was queued again after a lost connection.
    int retries = 0;
    // The seconds to the next try its row shows now (0: waiting for the service).
    int shownWaitSeconds = -1;
    std::chrono::steady_clock::time_point notBefore{};
    TaskFileSlot imageSlot;
    TaskFileSlot videoSlot;
    TaskFileSlot documentSlot;
};

// Same task number, or same address and the same path in the slot of `b`'s type.
bool operator==(const DownloadTask& a, const DownloadTask& b);

// localSize * 100 / totalSize; 0 while the size is unknown.
double DownloadPercent(std::int64_t localSize, std::int64_t totalSize);

}  // namespace ts
