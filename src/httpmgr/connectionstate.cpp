/*
 * Keeps reachability, failure count, recovery count and the next probe time under one mutex, and
 * wakes the probe thread through one condition variable. Requests call the Report methods and the
 * probe thread calls EndProbe; each changes the state under the lock, then Tell calls the listener
 * outside it so that the listener can call Read without deadlocking. WaitForProbe sleeps until the
 * service is unreachable and either the scheduled time has come or ProbeNow asked for a probe.
 * Interrupt ends that wait for good.
 */
#include "httpmgr/connectionstate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>

namespace ts {

namespace {

// SetInstance stores with release and Find loads with acquire, so a thread that finds the instance
// also sees what was written before it was installed.
std::atomic<ConnectionState*> g_connectionState{nullptr};

double DefaultRandom() {
    // One engine per thread, so concurrent calls to the default random source share no state.
    thread_local std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

}  // namespace

ConnectionState::ConnectionState(Now now, Random random, Backoff backoff)
    : m_now(std::move(now)),
      m_random(random ? std::move(random) : Random(&DefaultRandom)),
      m_backoff(backoff) {}

std::chrono::milliseconds ConnectionState::DelayAfter(int failures, const Backoff& backoff) {
    std::chrono::milliseconds delay = backoff.first;
    // With the defaults, failures 0 or 1 give 2 s, 3 give 8 s, and 6 give 64 s, capped to 60 s.
    // Doubling stops once the cap is reached, so large counts cannot overflow.
    for (int i = 1; i < failures && delay < backoff.longest; ++i) {
        delay *= 2;
    }
    return std::min(delay, backoff.longest);
}

void ConnectionState::Schedule() {
    const auto base = DelayAfter(m_failures, m_backoff);
    // With jitter 0.2 and a random value of 0.75 the stretch is 1.1, so an 8 s base becomes 8.8 s;
    // the clamp at zero keeps a jitter above 1 from giving a negative delay.
    const double stretch = 1.0 + m_backoff.jitter * (2.0 * m_random() - 1.0);
    m_nextProbe =
        m_now() + std::chrono::milliseconds(std::llround(base.count() * std::max(stretch, 0.0)));
}

bool ConnectionState::BecomeReachable(bool succeeded) {
    if (succeeded) {
        m_failures = 0;
    }
    // Failures reset only on success, so an answered probe or an error page leaves the schedule at
    // its longer delays.
    if (m_reachable) return false;
    m_reachable = true;
    m_reason.clear();
    ++m_recoveries;
    m_changed.notify_all();
    return true;
}

bool ConnectionState::CountFailure(const std::string& reason, bool probeRound) {
    if (!reason.empty()) m_reason = reason;
    // Requests that were under way when the service went away fail after it; they say nothing
    // new. Only the first failure and each probe's push the next probe further out.
    if (!m_reachable && !probeRound) return false;
    ++m_failures;
    Schedule();
    m_changed.notify_all();
    // Tells the listener on the first failure after being reachable and after every probe round;
    // later request failures while unreachable have already returned false above.
    const bool changed = m_reachable || probeRound;
    m_reachable = false;
    return changed;
}

void ConnectionState::Tell(bool changed) {
    if (!changed) return;
    Listener listener;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        listener = m_listener;
    }
    if (listener) listener();
}

void ConnectionState::ReportSucceeded() {
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        changed = BecomeReachable(true);
    }
    Tell(changed);
}

void ConnectionState::ReportAnswered() {
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        changed = BecomeReachable(false);
    }
    Tell(changed);
}

void ConnectionState::ReportUnreachable(const std::string& reason) {
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        changed = CountFailure(reason, false);
    }
    Tell(changed);
}

void ConnectionState::EndProbe(bool answered, const std::string& reason) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_probing = false;
        if (answered) {
            BecomeReachable(false);
        } else {
            CountFailure(reason, true);
        }
        m_changed.notify_all();
    }
    // Tells the listener even when nothing else changed, because m_probing was cleared.
    Tell(true);  // the mark shows the probe is no longer out
}

bool ConnectionState::IsReachable() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_reachable;
}

std::string ConnectionState::GetReason() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_reason;
}

int ConnectionState::GetFailures() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_failures;
}

ConnectionState::Reading ConnectionState::Read() const {
    std::lock_guard<std::mutex> lock(m_lock);
    Reading reading;
    reading.reachable = m_reachable;
    reading.reason = m_reason;
    reading.probing = m_probing;
    reading.failures = m_failures;
    reading.recoveries = m_recoveries;
    if (!m_reachable && !m_probing) {
        // A requested probe shows as due now, which the mark renders as "connecting".
        reading.nextProbe = m_probeAsked ? m_now() : m_nextProbe;
    }
    return reading;
}

std::optional<ConnectionState::Clock::time_point> ConnectionState::NextProbeAt() const {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_reachable) return std::nullopt;
    return m_probeAsked ? m_now() : m_nextProbe;
}

void ConnectionState::ProbeNow() {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_reachable) return;  // nothing to find out
    // Asked while a probe is out, it is not lost when that one fails: another follows.
    m_probeAsked = true;
    m_changed.notify_all();
}

void ConnectionState::SetListener(Listener listener) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_listener = std::move(listener);
}

void ConnectionState::SetInstance(ConnectionState* instance) {
    g_connectionState.store(instance, std::memory_order_release);
}

bool ConnectionState::WaitForProbe() {
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (true) {
            if (m_interrupted) return false;
            if (m_reachable) {
                m_probeAsked = false;
                // While reachable, a pending request is dropped and the thread sleeps with no time
                // limit until some change notifies it.
                m_changed.wait(lock);
                continue;
            }
            if (m_probeAsked || m_now() >= m_nextProbe) break;
            // Wakes at the scheduled time, or sooner on a notify; the loop checks everything again
            // because the wake may be spurious or the schedule may have moved.
            m_changed.wait_for(lock, m_nextProbe - m_now());
        }
        m_probing = true;
        m_probeAsked = false;
    }
    // Called after the lock is released, like every other call to Tell.
    Tell(true);  // the mark shows the probe is out
    return true;
}

void ConnectionState::Interrupt() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_interrupted = true;
    m_changed.notify_all();
}

ConnectionState* ConnectionState::Find() {
    return g_connectionState.load(std::memory_order_acquire);
}

}  // namespace ts
