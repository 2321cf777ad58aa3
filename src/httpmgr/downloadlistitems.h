// Rows of the downloading and downloaded lists; also the payloads of the download messages
// the task manager posts to the main window (the receiver owns them).
#pragma once

#include <cstdint>
#include <string>

#include "core/mainwindowpost.h"

namespace ts {

constexpr unsigned WM_DOWNLOAD_PROGRESS = 1125;  // DownloadingListItemInfo
constexpr unsigned WM_DOWNLOAD_FINISHED = 1126;  // DownloadedListItemInfo

struct DownloadingListItemInfo : PostedRecord {
    std::string cwname;
    std::string cwid;
    std::int32_t cworder = 0;
    std::string subjectname;
    std::string subjectid;
    std::string subjectlitimg;
    std::string handoutname;
    std::int32_t downloadtype = 0;  // 0 video, 1 document
    std::string taskno;
    std::string url;
    std::string path;  // final name + ".vdownloading" or ".ddownloading"
    std::string taskname;
    std::int64_t totalfilesize = 0;
    std::int64_t localfilesize = 0;
    double downloadpercent = 0.0;
    std::string status;
    // Transferring (not paused by the user, not failed) when the list was last saved: such a
    // row continues at start when the member asked for it ("autodownforunfinish").
    bool resume = false;
};

struct DownloadedListItemInfo : PostedRecord {
    std::string cwname;
    std::string cwid;
    std::int32_t cworder = 0;
    std::string subjectname;
    std::string subjectid;
    std::string subjectlitimg;
    std::string handoutname;
    std::int32_t downloadtype = 0;
    std::string taskno;
    std::string url;
    std::string taskname;
    std::string path;           // final local file
    std::string downloadstamp;  // "%d-%02d-%02d %02d:%02d:%02d\n"
    std::int64_t totalfilesize = 0;
    std::string viewtime;
    std::string status;
};

}  // namespace ts
