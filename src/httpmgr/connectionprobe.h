// Looks again, on a thread of its own, whether the service answers while it is known not
// to, at the times the connection state schedules (or at once when asked).
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "httpmgr/connectionstate.h"

namespace ts {

class ConnectionProbe {
  public:
    // Asks the service once: true when it answered; otherwise `reason` says why not. It ends
    // soon once `cancel` is set (HTTPMgr::Probe does both).
    using Probe = std::function<bool(std::string& reason, const std::atomic<bool>& cancel)>;

    ConnectionProbe(ConnectionState& state, Probe probe);
    // Breaks off a probe that is out, interrupts the state's wait and joins the thread.
    ~ConnectionProbe();
    ConnectionProbe(const ConnectionProbe&) = delete;
    ConnectionProbe& operator=(const ConnectionProbe&) = delete;

  private:
    ConnectionState& m_state;
    Probe m_probe;
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};

}  // namespace ts
