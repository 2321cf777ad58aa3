// libvlc playing a real clip without video or audio output.
#include "player/vlcplayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/testenv.h"
#include "player/testclip.h"

namespace ts {
namespace {

using test::WaitUntil;

// Handlers run on libvlc's thread; the player replaces them whenever a window opens another
// video over the one playing. Once they are replaced, the old video's events (a late "end"
// would advance the play list) must reach neither the old handlers nor the new ones.
TEST(VlcPlayerTest, EventsOfAPlayingVideoNeverReachHandlersSetAfterIt) {
    test::TempHome folder;
    const std::string clip = test::MakeClip(folder.Root(), "clip.mp4", 30);
    if (clip.empty()) GTEST_SKIP() << "ffmpeg is needed for the clip";
    VlcPlayer::SetExtraArguments({"--aout=dummy"});
    VlcPlayer player;
    std::atomic<int> oldEvents{0};
    std::atomic<int> newEvents{0};
    const auto count = [](std::atomic<int>& counter) { return [&counter] { ++counter; }; };
    player.SetHandlers(count(oldEvents), count(oldEvents), count(oldEvents));
    ASSERT_TRUE(player.Open(clip));
    ASSERT_TRUE(WaitUntil([&] { return oldEvents > 2; }, 10000)) << "the clip does not play";

    player.SetHandlers(count(newEvents), count(newEvents), count(newEvents));
    const int oldAtSwap = oldEvents;
    EXPECT_FALSE(player.HasPlayer());
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_EQ(newEvents, 0);
    EXPECT_EQ(oldEvents, oldAtSwap);

    // The next opening reports to the new handlers only.
    ASSERT_TRUE(player.Open(clip));
    EXPECT_TRUE(WaitUntil([&] { return newEvents > 0; }, 10000));
    EXPECT_EQ(oldEvents, oldAtSwap);
    player.Close();
}

}  // namespace
}  // namespace ts
