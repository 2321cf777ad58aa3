/*
 * Keeps a paper's time limit in seconds. Start sets the limit from minutes, each OnTick takes one
 * second off until zero, and the texts and used time are read from the limit and what remains.
 */
#include "pages/exam/countdown.h"

#include <limits>

#include "pages/exam/examrules.h"

namespace ts::exam {

namespace {
// Keeps minutes × 60 inside the int range.
constexpr std::int32_t kMaxMinutes = std::numeric_limits<std::int32_t>::max() / 60;
}  // namespace

void Countdown::Start(std::int32_t minutes) {
    if (minutes <= 0) {
        m_minutes = 0;
        m_remaining = 0;
        m_running = false;
        return;
    }
    // Minutes are capped at kMaxMinutes (2147483647 / 60 = 35791394), so the seconds always fit.
    // For example, 90 minutes gives 5400 seconds.
    m_minutes = minutes > kMaxMinutes ? kMaxMinutes : minutes;
    m_remaining = m_minutes * 60;
    m_running = true;
}

Countdown::Tick Countdown::OnTick() {
    if (!m_running) return Tick::Idle;
    if (--m_remaining > 0) return Tick::Running;
    m_remaining = 0;
    m_running = false;
    return Tick::ReachedZero;
}

bool Countdown::EnteredLastMinute() const {
    constexpr std::int32_t kLastMinute = 60;
    // The entry point is the smaller of 60 and the first tick's remainder. A 30-minute limit
    // enters at 60 seconds left. A 1-minute limit enters at 59, on its first tick.
    const std::int32_t entry = m_minutes * 60 - 1 < kLastMinute ? m_minutes * 60 - 1 : kLastMinute;
    return m_running && m_remaining == entry;
}

void Countdown::Stop() {
    m_running = false;
}

std::int32_t Countdown::UsedSeconds() const {
    return m_minutes * 60 - m_remaining;
}

std::string Countdown::RemainingText() const {
    return HasLimit() ? ClockText(m_remaining) : kNoClockText;
}

std::string Countdown::UsedText() const {
    return HasLimit() ? ClockText(UsedSeconds()) : kNoClockText;
}

}  // namespace ts::exam
