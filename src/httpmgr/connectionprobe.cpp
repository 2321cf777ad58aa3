#include "httpmgr/connectionprobe.h"

namespace ts {

ConnectionProbe::ConnectionProbe(ConnectionState& state, std::function<void()> probe)
    : m_state(state), m_probe(std::move(probe)) {
    m_thread = std::thread([this] {
        while (m_state.WaitForProbe()) {
            m_probe();
        }
    });
}

ConnectionProbe::~ConnectionProbe() {
    m_state.Interrupt();
    m_thread.join();
}

}  // namespace ts
