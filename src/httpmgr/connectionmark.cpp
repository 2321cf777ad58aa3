/*
 * Turns connection-state readings into caption texts: nothing while the service is reachable, a
 * countdown or "connecting" while it is not, the offline-browsing bar, and the refusal line for
 * actions that need the service.
 */
#include "httpmgr/connectionmark.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace ts {

std::string ConnectionMarkText(const ConnectionState::Reading& reading,
                               ConnectionState::Clock::time_point now) {
    if (reading.reachable) {
        return {};
    }
    if (reading.probing || !reading.nextProbe || *reading.nextProbe <= now) {
        return "正在连接…";
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*reading.nextProbe - now);
    // Rounds up, so 1 ms left shows 1 second, 12000 ms shows 12 and 12001 ms shows 13.
    const long long seconds = (left.count() + 999) / 1000;
    return "离线（" + std::to_string(seconds) + "秒后重试）";
}

std::string OfflineBrowsingText(std::int64_t receivedMs) {
    const std::time_t seconds = static_cast<std::time_t>(receivedMs / 1000);
    std::tm local{};
    // If the time cannot be converted to local time, the bar leaves out the date.
    if (localtime_r(&seconds, &local) == nullptr) return "离线浏览";
    char text[96];
    std::snprintf(text, sizeof text, "离线浏览 · 显示的是 %d月%d日 %02d:%02d 的内容",
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

std::string OfflineRefusal(const std::string& action) {
    const ConnectionState* state = ConnectionState::Find();
    // With no installed state, the action is not refused.
    if (state == nullptr || state->IsReachable()) return {};
    return "离线时无法" + action + "，联网后再试";
}

}  // namespace ts
