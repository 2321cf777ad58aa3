// Whether the service answers, learnt from the outcome of every interface request and of the
// probe, and when to look again while it does not. A failed connection or a time-out makes the
// service unreachable; any reply makes it reachable again, but only an interface request that
// succeeds starts the probe schedule over: a service that answers while its interfaces fail is
// asked ever less often.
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
    // Told that something changed (on the reporting thread, outside the lock); it reads the
    // state itself, so calls that arrive late or out of order tell nothing stale.
    using Listener = std::function<void()>;

    // One consistent reading of the state.
    struct Reading {
        bool reachable = true;
        std::string reason;                          // why not, while unreachable
        std::optional<Clock::time_point> nextProbe;  // while unreachable and no probe is out
        bool probing = false;                        // a probe is out now
        int failures = 0;
        // How often the service became reachable again: a reader that saw the last value
        // has handled that return already.
        std::uint64_t recoveries = 0;
    };

    explicit ConnectionState(Now now = &Clock::now, Random random = {}, Backoff backoff = {});

    // An interface request succeeded: reachable, and the schedule starts over.
    void ReportSucceeded();
    // The service answered without success (an error page): reachable; failures stay.
    void ReportAnswered();
    // `reason`: one line for the user (why the last request could not reach the service).
    void ReportUnreachable(const std::string& reason);

    // Reachable until a request fails for want of a connection.
    bool IsReachable() const;
    std::string GetReason() const;
    // Rounds of the probe schedule since an interface request last succeeded.
    int GetFailures() const;
    Reading Read() const;

    // While unreachable, when the next probe is due; nothing while reachable.
    std::optional<Clock::time_point> NextProbeAt() const;
    // While unreachable, a probe goes at once ("重试", the network came back), or right after
    // the one that is out now.
    void ProbeNow();
    // The delay after `failures` failures in a row, before jitter: first, doubling to longest.
    static std::chrono::milliseconds DelayAfter(int failures, const Backoff& backoff);

    void SetListener(Listener listener);

    // Blocks until a probe is due (the service unreachable and its time come, or asked for)
    // and returns true with the probe marked as out; false once Interrupt() was called.
    // Waits in real time for the clock's distance to the next probe.
    bool WaitForProbe();
    // The probe that WaitForProbe let out has ended: the service answered it, or not (with
    // the reason; also when it was broken off, so that no probe follows at once).
    void EndProbe(bool answered, const std::string& reason);
    void Interrupt();

    // The instance the request layer reports to; null when none is installed (then nothing
    // is reported).
    static void SetInstance(ConnectionState* instance);
    static ConnectionState* Find();

  private:
    void Schedule();  // under m_lock
    // Under m_lock; true when the listener is to be told.
    bool BecomeReachable(bool succeeded);
    bool CountFailure(const std::string& reason, bool probeRound);
    void Tell(bool changed);  // outside m_lock

    Now m_now;
    Random m_random;
    Backoff m_backoff;
    mutable std::mutex m_lock;
    bool m_reachable = true;
    std::string m_reason;
    int m_failures = 0;
    std::uint64_t m_recoveries = 0;
    Clock::time_point m_nextProbe{};
    bool m_probing = false;
    bool m_probeAsked = false;  // "重试" while a probe was out: another goes after it
    Listener m_listener;
    std::condition_variable m_changed;
    bool m_interrupted = false;
};

}  // namespace ts
