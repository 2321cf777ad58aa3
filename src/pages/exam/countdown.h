// Countdown: the time limit of the running paper, ticked once a second. A limit of 0 minutes
// is no limit: nothing runs and the clock texts are "--:--:--".
#pragma once

#include <cstdint>
#include <string>

namespace ts::exam {

class Countdown {
  public:
    enum class Tick { Idle, Running, ReachedZero };

    // Starts again with `minutes` (0 or less: no limit, not running).
    void Start(std::int32_t minutes);
    // One second less; ReachedZero on the tick that takes the last second, after which the
    // countdown stands still. Idle when not running.
    Tick OnTick();
    // Whether the last tick (a running one) entered the last minute: it left 60 seconds, or,
    // with a limit of one minute, which starts inside it, it was the first tick.
    bool EnteredLastMinute() const;
    // Stops it where it stands (submitting).
    void Stop();

    bool IsRunning() const { return m_running; }
    bool HasLimit() const { return m_minutes > 0; }
    std::int32_t Minutes() const { return m_minutes; }
    std::int32_t Remaining() const { return m_remaining; }
    // minutes × 60 − remaining.
    std::int32_t UsedSeconds() const;
    // The remaining time and the used time as shown ("--:--:--" without a limit).
    std::string RemainingText() const;
    std::string UsedText() const;

  private:
    std::int32_t m_minutes = 0;
    std::int32_t m_remaining = 0;
    bool m_running = false;
};

}  // namespace ts::exam
