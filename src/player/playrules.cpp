/*
 * Holds the player's pure rules as plain functions without state: volume steps, 5-second seeks,
 * mapping between the slider and the position, time labels, wrapping through the list, the speed
 * rows and when to offer a resume.
 */
#include "player/playrules.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace ts::play {

// Integer arithmetic: 10 × 1.1 in binary floating point is a hair above 11, and its ceiling
// would be 12. A negative step (no audio output yet) is ignored.
std::optional<int> VolumeAfterUp(int volume) {
    if (volume < 0) return std::nullopt;
    if (volume >= kVolumeMax) return volume;
    // Rounds 1.1 × volume up: 5 becomes (55 + 9) / 10 = 6, and the result is capped at kVolumeMax.
    const std::int64_t up = (static_cast<std::int64_t>(volume) * 11 + 9) / 10;
    return static_cast<int>(std::min<std::int64_t>(up, kVolumeMax));
}

std::optional<int> VolumeAfterDown(int volume) {
    if (volume < 0) return std::nullopt;
    // Rounds 0.9 × volume down: 5 becomes 4, and 1 becomes 0.
    return static_cast<int>(static_cast<std::int64_t>(volume) * 9 / 10);
}

std::int64_t TimeAfterForward(std::int64_t timeMs, std::int64_t lengthMs) {
    const std::int64_t ahead = timeMs + 5000;
    // Clamps to the length only when the length is known, so 58000 with a length of 60000 gives
    // 60000, and with a length of 0 it gives 63000.
    return lengthMs > 0 && ahead > lengthMs ? lengthMs : ahead;
}

std::int64_t TimeAfterBack(std::int64_t timeMs) {
    return timeMs - 5000 < 0 ? 0 : timeMs - 5000;
}

int PositionThousandths(float position) {
    return static_cast<int>(position * 1000);
}

std::optional<float> PositionFromSlider(int value) {
    // Slider values 0 to 999 map to 0.001 to 1.0; a value of 1000 or more is rejected.
    if (value < 0 || value + 1 > 1000) return std::nullopt;
    return static_cast<float>(value + 1) / 1000.0f;
}

int SliderFromPosition(float position) {
    if (!(position > 0)) return 0;  // also NaN
    return position >= 1 ? 1000 : static_cast<int>(position * 1000);
}

bool PauseNeedsReopen(std::int64_t pausedAtSeconds, std::int64_t nowSeconds) {
    return nowSeconds - pausedAtSeconds >= kReopenAfterPauseSeconds;
}

std::string FormatPlayClock(std::int64_t ms) {
    // A negative time shows as zero; time is converted with gmtime_r so the time zone does not
    // shift it, and the result is printed in the locale's %X time format.
    const std::time_t seconds = static_cast<std::time_t>(ms < 0 ? 0 : ms / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64] = {};
    std::strftime(text, sizeof text, "%X", &parts);
    return text;
}

std::string FormatPlayTime(std::int64_t timeMs, std::int64_t lengthMs) {
    return FormatPlayClock(timeMs) + " / " + FormatPlayClock(lengthMs);
}

std::int32_t NextIndex(std::int32_t current, std::int32_t last) {
    // Wraps at both ends: next after the last entry is 1, and previous from 1 is the last entry.
    return current >= last ? 1 : current + 1;
}

std::int32_t PreviousIndex(std::int32_t current, std::int32_t last) {
    return current <= 1 ? last : current - 1;
}

const std::vector<SpeedRow>& SpeedRows() {
    static const std::vector<SpeedRow> rows = {
        {"lce200SpeedUpInPlayer", "2.0倍", 2.0f},   {"lce150SpeedUpInPlayer", "1.5倍", 1.5f},
        {"lce125SpeedUpInPlayer", "1.25倍", 1.25f}, {"lce100SpeedUpInPlayer", "正常", 1.0f},
        {"lce080SpeedUpInPlayer", "0.8倍", 0.8f},
    };
    return rows;
}

bool IsSpeedRow(const std::string& name) {
    for (const SpeedRow& row : SpeedRows()) {
        if (name == row.name) return true;
    }
    return false;
}

float RateOfSpeedRow(const std::string& name) {
    for (const SpeedRow& row : SpeedRows()) {
        if (name == row.name) return row.rate;
    }
    // An unknown row name plays at normal speed.
    return 1.0f;
}

bool IsWatchedToEnd(std::int64_t timeMs, std::int64_t lengthMs) {
    return lengthMs > 0 && timeMs >= lengthMs - kWatchedToEndMarginMs;
}

std::optional<std::int64_t> ResumePoint(std::int64_t savedMs, std::int64_t lengthMs) {
    if (savedMs < kResumeMinimumMs) return std::nullopt;
    // A position that is too early, or too close to the end of a known length, is not offered for
    // resuming.
    if (lengthMs > 0 && IsWatchedToEnd(savedMs, lengthMs)) return std::nullopt;
    return savedMs;
}

}  // namespace ts::play
