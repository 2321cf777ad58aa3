#include "player/playrules.h"

#include <gtest/gtest.h>

namespace ts::play {
namespace {

// Up is the ceiling of volume × 1.1, down the floor of volume × 0.9, worked out exactly:
// 10 × 1.1 is 11, not the 12 that floating point's 11.000000000000002 rounds up to.
TEST(PlayRulesTest, VolumeStepsAreExactAndNeverGoNegative) {
    const struct {
        int volume;
        std::optional<int> up, down;
    } cases[] = {
        {0, 0, 0},   // silence stays silent on volume up
        {1, 2, 0},   // 1.1 → 2, 0.9 → 0
        {9, 10, 8},  // 9.9 → 10, 8.1 → 8
        {10, 11, 9},
        {20, 22, 18},
        {50, 55, 45},
        {90, 99, 81},
        {91, 100, 81},  // 100.1 → 101, held at the sliders' top
        {95, 100, 85},  // 104.5 → 105, held at the top
        {100, 100, 90},
        {-1, std::nullopt, std::nullopt},  // no audio output yet
        // Above the top (set otherwise): up leaves it, down lowers it without overflowing.
        {150, 150, 135},
        {2147483647, 2147483647, 1932735282},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeAfterUp(c.volume), c.up) << c.volume;
        EXPECT_EQ(VolumeAfterDown(c.volume), c.down) << c.volume;
    }
}

TEST(PlayRulesTest, FiveSecondJumpsStayInsideTheVideo) {
    EXPECT_EQ(TimeAfterBack(3000), 0);
    EXPECT_EQ(TimeAfterBack(12000), 7000);
    EXPECT_EQ(TimeAfterForward(57000, 60000), 60000);  // within 5 s of the end: the end
    EXPECT_EQ(TimeAfterForward(10000, 60000), 15000);
    EXPECT_EQ(TimeAfterForward(10000, -1), 15000);  // length not known yet
}

TEST(PlayRulesTest, SliderAndPositionArithmetic) {
    EXPECT_EQ(PositionFromSlider(0), 0.001f);
    EXPECT_EQ(PositionFromSlider(998), 0.999f);
    EXPECT_EQ(PositionFromSlider(999), 1.0f);
    EXPECT_EQ(PositionFromSlider(1000), std::nullopt);
    EXPECT_EQ(PositionFromSlider(-5), std::nullopt);
    EXPECT_EQ(SliderFromPosition(0.5f), 500);
    EXPECT_EQ(SliderFromPosition(-1.0f), 0);  // no player
    EXPECT_EQ(SliderFromPosition(1.2f), 1000);
    EXPECT_EQ(PositionThousandths(0.4567f), 456);  // truncated
}

TEST(PlayRulesTest, OnlyLongPausesReopenTheStream) {
    EXPECT_FALSE(PauseNeedsReopen(1000, 1100));  // 100 s: just continue
    EXPECT_FALSE(PauseNeedsReopen(1000, 1180));
    EXPECT_TRUE(PauseNeedsReopen(1000, 1181));
    EXPECT_TRUE(PauseNeedsReopen(0, 100000));  // never paused yet counts as long ago
}

TEST(PlayRulesTest, PlayTimeReadsAsATimeOfDay) {
    EXPECT_EQ(FormatPlayTime(65000, 2710000), "00:01:05 / 00:45:10");
    EXPECT_EQ(FormatPlayClock(-1), "00:00:00");   // no player: length -1
    EXPECT_EQ(FormatPlayClock(999), "00:00:00");  // whole seconds
}

TEST(PlayRulesTest, PreviousAndNextWrapAround) {
    EXPECT_EQ(NextIndex(3, 3), 1);
    EXPECT_EQ(NextIndex(1, 3), 2);
    EXPECT_EQ(PreviousIndex(1, 3), 3);
    EXPECT_EQ(PreviousIndex(2, 3), 1);
}

TEST(PlayRulesTest, SpeedRowsAndTheirRates) {
    ASSERT_EQ(SpeedRows().size(), 5u);
    EXPECT_STREQ(SpeedRows().front().name, "lce200SpeedUpInPlayer");
    EXPECT_STREQ(SpeedRows()[3].text, "正常");
    EXPECT_EQ(RateOfSpeedRow("lce125SpeedUpInPlayer"), 1.25f);
    EXPECT_EQ(RateOfSpeedRow("lce080SpeedUpInPlayer"), 0.8f);
    EXPECT_EQ(RateOfSpeedRow("btnSomethingElse"), 1.0f);
}

TEST(PlayRulesTest, ResumeOnlyFromTheMiddle) {
    EXPECT_EQ(ResumePoint(-1, -1), std::nullopt);    // nothing kept
    EXPECT_EQ(ResumePoint(3000, -1), std::nullopt);  // the first seconds: from the start
    EXPECT_EQ(ResumePoint(65000, -1), 65000);
    EXPECT_EQ(ResumePoint(65000, 70000), std::nullopt);  // within the end's margin
    EXPECT_TRUE(IsWatchedToEnd(59000, 60000));
    EXPECT_FALSE(IsWatchedToEnd(30000, 60000));
    EXPECT_FALSE(IsWatchedToEnd(30000, -1));
}

}  // namespace
}  // namespace ts::play
