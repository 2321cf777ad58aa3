// Status texts of a downloading row, and the notices of downloads that ended.
#pragma once

#include <string>

namespace ts {

inline constexpr const char* kDownloadPaused = "暂停";
inline constexpr const char* kDownloadReady = "准备下载";
inline constexpr const char* kDownloadFailed = "下载失败";
inline constexpr const char* kDownloadNoSpace = "磁盘空间不足";

// How a download that ended is told (the tray's notice, a screen reader): "下载完成：<name>",
// and "<status>：<name>" with the status the row shows ("下载失败", "磁盘空间不足").
inline std::string DownloadFinishedText(const std::string& name) {
    return "下载完成：" + name;
}
inline std::string DownloadFailedText(const std::string& name, const std::string& status) {
    return status + "：" + name;
}

// A row that transfers nothing now and that a continue resumes: paused by the user or at
// start, failed, or stopped for lack of disk space.
inline bool IsHaltedStatus(const std::string& status) {
    return status == kDownloadPaused || status == kDownloadFailed || status == kDownloadNoSpace;
}

}  // namespace ts
