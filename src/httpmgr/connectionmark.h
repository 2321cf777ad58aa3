// The caption's mark of a service that does not answer: when the next probe goes, or that
// one is out. Empty while the service answers.
#pragma once

#include <string>

#include "httpmgr/connectionstate.h"

namespace ts {

// "离线（12秒后重试）" (whole seconds, rounded up), "正在连接…" while a probe is out or due.
std::string ConnectionMarkText(const ConnectionState::Reading& reading,
                               ConnectionState::Clock::time_point now);

}  // namespace ts
