#include "httpmgr/connectionmark.h"

#include <chrono>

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
    const long long seconds = (left.count() + 999) / 1000;
    return "离线（" + std::to_string(seconds) + "秒后重试）";
}

}  // namespace ts
