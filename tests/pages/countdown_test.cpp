/*
 * Tests the exam Countdown. Start takes a limit in minutes. Each OnTick moves one second from
 * remaining to used and reports Running, ReachedZero on the tick that ends the time, or Idle when
 * the clock is not running. Stop freezes both times, a new Start resets them, and a limit of zero
 * or less means there is no clock, shown as dashes.
 */
#include "pages/exam/countdown.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ts::exam {
namespace {

TEST(CountdownTest, OneMinuteRunsOutOnTheSixtiethTick) {
    Countdown clock;
    clock.Start(1);
    EXPECT_TRUE(clock.IsRunning());
    EXPECT_EQ(clock.RemainingText(), "00:01:00");
    // The first tick already counts: remaining drops from 60 to 59 and used becomes 1.
    EXPECT_EQ(clock.OnTick(), Countdown::Tick::Running);
    EXPECT_EQ(clock.RemainingText(), "00:00:59");
    EXPECT_EQ(clock.UsedText(), "00:00:01");
    for (int i = 2; i < 60; ++i) ASSERT_EQ(clock.OnTick(), Countdown::Tick::Running) << i;
    EXPECT_EQ(clock.Remaining(), 1);
    // Tick 60 takes the last second, reports ReachedZero once, and the clock stops by itself.
    EXPECT_EQ(clock.OnTick(), Countdown::Tick::ReachedZero);
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_EQ(clock.OnTick(), Countdown::Tick::Idle);  // stands still at zero
    EXPECT_EQ(clock.Remaining(), 0);
    EXPECT_EQ(clock.UsedSeconds(), 60);
}

TEST(CountdownTest, TheLastMinuteIsEnteredOnceOnItsFirstTick) {
    struct Case {
        std::int32_t minutes;
        int enteringTick;  // counted from 1
    };
    // EnteredLastMinute is true only on the first tick that leaves at most 60 seconds: tick 60 of
    // 2 minutes (120 - 60) and tick 1740 of 30 minutes, while a 1-minute clock is at 59 after tick
    // 1.
    for (const Case c : {Case{1, 1}, Case{2, 60}, Case{30, 29 * 60}}) {
        Countdown clock;
        clock.Start(c.minutes);
        EXPECT_FALSE(clock.EnteredLastMinute()) << c.minutes;
        std::vector<int> entered;
        // The loop ends at the ReachedZero tick, so that tick is never checked here.
        for (int tick = 1; clock.OnTick() == Countdown::Tick::Running; ++tick) {
            if (clock.EnteredLastMinute()) entered.push_back(tick);
        }
        EXPECT_EQ(entered, std::vector<int>{c.enteringTick}) << c.minutes;
        EXPECT_FALSE(clock.EnteredLastMinute()) << c.minutes;  // at zero
    }
}

TEST(CountdownTest, StopKeepsTheTimeAndStartBeginsAgain) {
    Countdown clock;
    clock.Start(90);
    for (int i = 0; i < 125; ++i) clock.OnTick();
    clock.Stop();
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_EQ(clock.OnTick(), Countdown::Tick::Idle);
    // 90 * 60 - 125 = 5275 seconds, shown as 01:27:55; the 125 used seconds show as 00:02:05.
    EXPECT_EQ(clock.Remaining(), 90 * 60 - 125);
    EXPECT_EQ(clock.UsedText(), "00:02:05");
    EXPECT_EQ(clock.RemainingText(), "01:27:55");
    clock.Start(2);
    EXPECT_TRUE(clock.IsRunning());
    EXPECT_EQ(clock.Remaining(), 120);
    EXPECT_EQ(clock.UsedSeconds(), 0);
}

TEST(CountdownTest, NoLimitNeverRuns) {
    for (const std::int32_t minutes : {0, -5}) {
        Countdown clock;
        clock.Start(3);
        clock.OnTick();
        clock.Start(minutes);  // also clears an earlier limit
        EXPECT_FALSE(clock.HasLimit()) << minutes;
        EXPECT_FALSE(clock.IsRunning()) << minutes;
        EXPECT_EQ(clock.Remaining(), 0) << minutes;
        EXPECT_EQ(clock.OnTick(), Countdown::Tick::Idle) << minutes;
        EXPECT_EQ(clock.UsedSeconds(), 0) << minutes;
        EXPECT_EQ(clock.RemainingText(), "--:--:--") << minutes;
        EXPECT_EQ(clock.UsedText(), "--:--:--") << minutes;
    }
}

TEST(CountdownTest, HugeLimitDoesNotOverflow) {
    Countdown clock;
    // The int32 maximum in minutes, times 60, does not fit in int32, so only a positive remaining
    // time and a working first tick are required.
    clock.Start(std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(clock.IsRunning());
    EXPECT_GT(clock.Remaining(), 0);
    EXPECT_EQ(clock.OnTick(), Countdown::Tick::Running);
    EXPECT_EQ(clock.UsedSeconds(), 1);
}

}  // namespace
}  // namespace ts::exam
