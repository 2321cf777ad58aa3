#include "httpmgr/connectionprobe.h"

namespace ts {

ConnectionProbe::ConnectionProbe(ConnectionState& state, Probe probe)
    : m_state(state), m_probe(std::move(probe)) {
    m_thread = std::thread([this] {
        while (m_state.WaitForProbe()) {
            std::string reason;
            const bool answered = m_probe(reason, m_cancel);
            // Every probe ends in the state, even one that learnt nothing: the next one waits
            // its turn instead of following at once.
            m_state.EndProbe(answered, reason);
        }
    });
}

ConnectionProbe::~ConnectionProbe() {
    m_cancel.store(true);
    m_state.Interrupt();
    m_thread.join();
}

}  // namespace ts
