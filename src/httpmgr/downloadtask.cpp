/*
 * Creates tasks with a fresh number and transfer object, maps a task type to one of its three file
 * slots, compares tasks and turns byte counts into a percentage.
 */
#include "httpmgr/downloadtask.h"

#include <utility>

#include "core/format.h"

namespace ts {

DownloadTask::DownloadTask(TaskType taskType)
    : taskNo(NewUniqueId()), type(taskType), transfer(std::make_shared<CLibcurl>()) {}

TaskFileSlot& DownloadTask::SlotOf(TaskType slotType) {
    // Goes through the const overload so the mapping from type to slot is written once.
    return const_cast<TaskFileSlot&>(std::as_const(*this).SlotOf(slotType));
}

const TaskFileSlot& DownloadTask::SlotOf(TaskType slotType) const {
    switch (slotType) {
        case TaskType::Video:
            return videoSlot;
        case TaskType::Document:
            return documentSlot;
        default:
            return imageSlot;
    }
}

bool operator==(const DownloadTask& a, const DownloadTask& b) {
    return a.taskNo == b.taskNo ||
           (a.url == b.url && a.SlotOf(b.type).path == b.SlotOf(b.type).path);
}

double DownloadPercent(std::int64_t localSize, std::int64_t totalSize) {
    // For example, 50 of 200 bytes gives 25.0, while a total of 0 (unknown) or -1 (failed size
    // query) gives 0.
    if (totalSize <= 0) {
        return 0.0;
    }
    return static_cast<double>(localSize) * 100.0 / static_cast<double>(totalSize);
}

}  // namespace ts
