// The caption's mark of a service that does not answer: when the next probe goes, or that
// one is out. Empty while the service answers.
#pragma once

#include <cstdint>
#include <string>

#include "httpmgr/connectionstate.h"

namespace ts {

// "离线（12秒后重试）" (whole seconds, rounded up), "正在连接…" while a probe is out or due.
std::string ConnectionMarkText(const ConnectionState::Reading& reading,
                               ConnectionState::Clock::time_point now);

// The bar over a page filled from replies kept earlier: "离线浏览 · 显示的是 12月7日 09:05 的内容",
// the local time when the oldest of them came (ms since 1970).
std::string OfflineBrowsingText(std::int64_t receivedMs);

// What an action that must reach the service says while the installed connection state knows
// it cannot: "离线时无法收藏，联网后再试" for "收藏"; "" while it can (or nobody knows).
std::string OfflineRefusal(const std::string& action);

}  // namespace ts
