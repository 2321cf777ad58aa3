// AnnounceLimiter: when a changing text may be told to a screen reader. The first change is
// told at once; changes within the interval after that are held back and the latest of them
// is told once the interval is over, so a reader hears the current value without a flood.
// Times are milliseconds of any monotonic clock. Internal.
#pragma once

#include <cstdint>

namespace ts {

class AnnounceLimiter {
  public:
    explicit AnnounceLimiter(int64_t intervalMs = 0) : m_interval(intervalMs) {}

    void SetInterval(int64_t intervalMs) { m_interval = intervalMs; }

    // A change happened at `now`. Returns 0 when it is to be told now, else the delay after
    // which the held-back change is due (the caller then calls Due at that time). A change
    // while one is already held back returns −1: the scheduled telling covers it.
    int64_t Changed(int64_t now) {
        if (m_pending) return -1;
        if (!m_told || now - m_last >= m_interval) {
            Told(now);
            return 0;
        }
        m_pending = true;
        return m_interval - (now - m_last);
    }

    // The held-back change is told at `now`.
    void Due(int64_t now) {
        m_pending = false;
        Told(now);
    }

    bool Pending() const { return m_pending; }

  private:
    void Told(int64_t now) {
        m_told = true;
        m_last = now;
    }

    int64_t m_interval;
    int64_t m_last = 0;
    bool m_told = false;
    bool m_pending = false;
};

}  // namespace ts
