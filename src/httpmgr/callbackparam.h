// Progress figures of one running transfer, shared between the transfer and the task manager.
#pragma once

#include <cstdint>
#include <string>

namespace ts {

struct CallBackParam {
    void* handle = nullptr;  // the transfer's libcurl easy handle, refreshed before each report
    std::string taskNo;
    std::int32_t type = 0;       // task type: 2 image, 3 video, 4 document
    std::int64_t totalSize = 0;  // full remote size
    std::int64_t startSize = 0;  // bytes on disk the transfer continues from
    std::int32_t calls = 0;      // progress reports in this run
    std::int64_t dlTotal = 0;    // bytes this transfer expects
    std::int64_t dlNow = 0;      // bytes this transfer has received
    std::string speedText = "0B/s";
    std::string remainingText = "00:00:00";
};

}  // namespace ts
