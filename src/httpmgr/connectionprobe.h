// Looks again, on a thread of its own, whether the service answers while it is known not
// to, at the times the connection state schedules.
#pragma once

#include <functional>
#include <thread>

#include "httpmgr/connectionstate.h"

namespace ts {

class ConnectionProbe {
  public:
    // `probe` asks the service once and reports the outcome to `state` (HTTPMgr::Probe does).
    ConnectionProbe(ConnectionState& state, std::function<void()> probe);
    ~ConnectionProbe();  // interrupts the state's wait and joins the thread
    ConnectionProbe(const ConnectionProbe&) = delete;
    ConnectionProbe& operator=(const ConnectionProbe&) = delete;

  private:
    ConnectionState& m_state;
    std::function<void()> m_probe;
    std::thread m_thread;
};

}  // namespace ts
