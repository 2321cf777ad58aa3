// Status texts of a downloading row.
#pragma once

#include <string>

namespace ts {

inline constexpr const char* kDownloadPaused = "暂停";
inline constexpr const char* kDownloadReady = "准备下载";
inline constexpr const char* kDownloadFailed = "下载失败";
inline constexpr const char* kDownloadNoSpace = "磁盘空间不足";

// A row that transfers nothing now and that a continue resumes: paused by the user or at
// start, failed, or stopped for lack of disk space.
inline bool IsHaltedStatus(const std::string& status) {
    return status == kDownloadPaused || status == kDownloadFailed || status == kDownloadNoSpace;
}

}  // namespace ts
