/*
 * Fills a shared CallBackParam from each progress report. It always updates the byte counts and
 * the call count. When libcurl gives a nonzero average speed for the param's handle, it also sets
 * a speed text and a remaining-time text, and passes params of type 3 or 4 on to the task manager.
 * Both formatters are static and depend only on their arguments.
 */
#include "httpmgr/libcurlcallbackex.h"

#include <cmath>
#include <cstdio>

#include <curl/curl.h>

#include "httpmgr/taskmanager.h"

namespace ts {

// The unit is picked by strict comparison and the value scaled by its reciprocal power of 1024:
// 1536 is above 1024, so 1536 × 0.0009765625 = 1.5 gives "1.50KB/s", while exactly 1024 stays
// "1024.00B/s".
std::string CLibcurlCallbackEx::FormatSpeedText(double x) {
    const char* unit = "B";
    double value = x;
    if (x > 1073741824.0) {
        unit = "GB";
        value = x * 9.313226e-10;
    } else if (x > 1048576.0) {
        unit = "MB";
        value = x * 9.536743e-7;
    } else if (x > 1024.0) {
        unit = "KB";
        value = x * 0.0009765625;
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f%s/s", value, unit);
    return text;
}

std::string CLibcurlCallbackEx::FormatRemainingText(std::int64_t total, std::int64_t start,
                                                    std::int64_t received, double speed) {
    double seconds = static_cast<double>(total - start - received) / speed;
    // An unknown total or a transfer past its expected end has nothing left to wait for.
    if (!std::isfinite(seconds) || seconds < 0) {
        seconds = 0;
    }
    // Whole hours come off first, then minutes, then truncated seconds: 3725 s gives 1 h with 125
    // s left, then 2 min and 5 s, so "01:02:05".
    const auto hours = static_cast<long long>(seconds / 3600);
    seconds -= static_cast<double>(hours) * 3600;
    const auto minutes = static_cast<int>(seconds / 60);
    seconds -= minutes * 60;
    char text[64];
    std::snprintf(text, sizeof(text), "%02lld:%02d:%02d", hours, minutes,
                  static_cast<int>(seconds));
    return text;
}

void CLibcurlCallbackEx::Progress(const std::shared_ptr<CallBackParam>& param, double total,
                                  double received) {
    if (!param) {
        return;
    }
    param->dlTotal = static_cast<std::int64_t>(total);
    param->dlNow = static_cast<std::int64_t>(received);
    ++param->calls;
    curl_off_t speed = 0;
    // A missing handle, a failed query or a zero speed leaves the texts of the last report in
    // place; the counters above are updated anyway.
    if (param->handle == nullptr ||
        curl_easy_getinfo(static_cast<CURL*>(param->handle), CURLINFO_SPEED_DOWNLOAD_T, &speed) !=
            CURLE_OK ||
        speed == 0) {
        return;
    }
    param->speedText = FormatSpeedText(static_cast<double>(speed));
    if (total != 0) {
        // The time left is computed from the param's totalSize and startSize; the reported total
        // only decides whether it is computed at all.
        param->remainingText = FormatRemainingText(param->totalSize, param->startSize, param->dlNow,
                                                   static_cast<double>(speed));
    }
    if ((param->type == 3 || param->type == 4) && m_manager != nullptr) {
        m_manager->Update(param->taskNo, param);
    }
}

}  // namespace ts
