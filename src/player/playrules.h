// The arithmetic of the player's controls, apart from libvlc and widgets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ts::play {

// The top of the volume sliders (player/volume.xml, system/volume.xml): the arrow keys stop
// there too, so the slider can always show and take back the volume.
constexpr int kVolumeMax = 100;
// Volume steps of the arrow keys, exact: 10 → 11, 95 → 100 (at most kVolumeMax) up; 10 → 9
// down. A negative volume (no audio output yet) gives nullopt; one at or above the top (set
// by other means) is not raised.
std::optional<int> VolumeAfterUp(int volume);    // ceiling of volume × 11 / 10
std::optional<int> VolumeAfterDown(int volume);  // floor of volume × 9 / 10

// Five-second jumps, kept inside 0 … length (an unknown length, 0 or less, bounds nothing).
std::int64_t TimeAfterForward(std::int64_t timeMs, std::int64_t lengthMs);
std::int64_t TimeAfterBack(std::int64_t timeMs);

// A stream reopened after a long pause goes back to its position in whole thousandths.
int PositionThousandths(float position);
// The slider (0 … 1000) asks for (value + 1) / 1000, never beyond the end.
std::optional<float> PositionFromSlider(int value);
int SliderFromPosition(float position);

// Pauses of this many seconds or more reopen a stream instead of just playing on.
constexpr std::int64_t kReopenAfterPauseSeconds = 181;
bool PauseNeedsReopen(std::int64_t pausedAtSeconds, std::int64_t nowSeconds);

// "%X" of whole seconds taken as a time of day: 65 s → "00:01:05" in the C locale.
std::string FormatPlayClock(std::int64_t ms);
std::string FormatPlayTime(std::int64_t timeMs, std::int64_t lengthMs);  // "%s / %s"

// Previous and next wrap around the list.
std::int32_t NextIndex(std::int32_t current, std::int32_t last);
std::int32_t PreviousIndex(std::int32_t current, std::int32_t last);

// The rows of the speed popup, fastest first.
struct SpeedRow {
    const char* name;
    const char* text;
    float rate;
};
const std::vector<SpeedRow>& SpeedRows();
constexpr const char* kNormalSpeedRow = "lce100SpeedUpInPlayer";
bool IsSpeedRow(const std::string& name);
// The rate of a row name; 1.0 for a name that is not a row.
float RateOfSpeedRow(const std::string& name);

// Where a course ware may continue: a remembered point is offered when it is past the first
// seconds and not within the end's last seconds (then it counts as watched to the end).
constexpr std::int64_t kResumeMinimumMs = 5000;
constexpr std::int64_t kWatchedToEndMarginMs = 10000;
bool IsWatchedToEnd(std::int64_t timeMs, std::int64_t lengthMs);
std::optional<std::int64_t> ResumePoint(std::int64_t savedMs, std::int64_t lengthMs);

}  // namespace ts::play
