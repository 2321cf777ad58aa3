#include "httpmgr/connectionstate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>

namespace ts {

namespace {

std::atomic<ConnectionState*> g_connectionState{nullptr};

double DefaultRandom() {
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
    for (int i = 1; i < failures && delay < backoff.longest; ++i) {
        delay *= 2;
    }
    return std::min(delay, backoff.longest);
}

void ConnectionState::Schedule() {
    const auto base = DelayAfter(m_failures, m_backoff);
    const double stretch = 1.0 + m_backoff.jitter * (2.0 * m_random() - 1.0);
    m_nextProbe =
        m_now() + std::chrono::milliseconds(std::llround(base.count() * std::max(stretch, 0.0)));
}

void ConnectionState::ReportReachable() {
    Listener listener;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_failures = 0;
        m_reason.clear();
        if (m_reachable) return;
        m_reachable = true;
        listener = m_listener;
    }
    if (listener) listener(true);
}

void ConnectionState::ReportUnreachable(const std::string& reason) {
    Listener listener;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_unreachableReports;
        m_reason = reason;
        // Requests failing while a probe is still ahead say nothing new: only the first
        // failure and each one from the probe's time on (the probe's own) push it further out.
        if (m_reachable || m_now() >= m_nextProbe) {
            ++m_failures;
            Schedule();
            m_changed.notify_all();
        }
        if (!m_reachable) return;
        m_reachable = false;
        listener = m_listener;
    }
    if (listener) listener(false);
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

std::uint64_t ConnectionState::GetUnreachableReports() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_unreachableReports;
}

std::optional<ConnectionState::Clock::time_point> ConnectionState::NextProbeAt() const {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_reachable) return std::nullopt;
    return m_nextProbe;
}

void ConnectionState::ProbeNow() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nextProbe = m_now();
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
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_interrupted) {
        if (m_reachable) {
            m_changed.wait(lock);
            continue;
        }
        const auto left = m_nextProbe - m_now();
        if (left <= Clock::duration::zero()) return true;
        m_changed.wait_for(lock, left);
    }
    return false;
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
