// Whether the service answers, learnt from the outcome of every request, and when to look
// again while it does not. A failed connection or a time-out makes the service unreachable;
// any reply, a refusal included, makes it reachable again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace ts {

// The probe schedule while the service does not answer.
struct ProbeBackoff {
    std::chrono::milliseconds first{2000};
    std::chrono::milliseconds longest{60000};
    double jitter = 0.2;  // each delay is stretched or shrunk by up to this share
};

class ConnectionState {
  public:
    using Backoff = ProbeBackoff;
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    // A number in [0, 1) for the jitter of the probe schedule.
    using Random = std::function<double()>;
    // Told every change of reachability (on the reporting thread, outside the lock).
    using Listener = std::function<void(bool reachable)>;

    explicit ConnectionState(Now now = &Clock::now, Random random = {}, Backoff backoff = {});

    void ReportReachable();
    // `reason`: one line for the user (why the last request could not reach the service).
    void ReportUnreachable(const std::string& reason);

    // Reachable until a request fails for want of a connection.
    bool IsReachable() const;
    std::string GetReason() const;
    // Rounds of the probe schedule since the service was last reachable: the first failure,
    // then each failure from the time a probe was due on.
    int GetFailures() const;
    // Every report of an unreachable service so far: a caller compares two readings to learn
    // whether anything it did in between failed for want of a connection.
    std::uint64_t GetUnreachableReports() const;

    // While unreachable, when the next probe is due; nothing while reachable.
    std::optional<Clock::time_point> NextProbeAt() const;
    // The next probe is due at once ("重试").
    void ProbeNow();
    // The delay after `failures` failures in a row, before jitter: first, doubling to longest.
    static std::chrono::milliseconds DelayAfter(int failures, const Backoff& backoff);

    void SetListener(Listener listener);

    // Blocks until a probe is due (the service unreachable and its time come) and returns
    // true, or returns false once Interrupt() was called. Waits in real time for the
    // clock's distance to the next probe.
    bool WaitForProbe();
    void Interrupt();

    // The instance the request layer reports to; null when none is installed (then nothing
    // is reported).
    static void SetInstance(ConnectionState* instance);
    static ConnectionState* Find();

  private:
    void Schedule();  // under m_lock

    Now m_now;
    Random m_random;
    Backoff m_backoff;
    mutable std::mutex m_lock;
    bool m_reachable = true;
    std::string m_reason;
    int m_failures = 0;
    std::uint64_t m_unreachableReports = 0;
    Clock::time_point m_nextProbe{};
    Listener m_listener;
    std::condition_variable m_changed;
    bool m_interrupted = false;
};

}  // namespace ts
