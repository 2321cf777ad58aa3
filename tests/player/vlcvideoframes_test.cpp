// Pictures taken through libvlc's video callbacks: the colour conversion, and a real clip's
// pictures reaching the handler while it plays and not while it is paused.
#include "player/vlcvideoframes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "core/testenv.h"
#include "player/testclip.h"
#include "player/vlcplayer.h"

namespace ts {
namespace {

using test::WaitUntil;

// Studio-range BT.601: Y 16 is black, 235 white; R = 1.164(Y-16) + 1.596(V-128), and so on,
// in 8.8 fixed point (298, 409, 100, 208, 516), rounded and clamped.
TEST(VlcVideoFramesTest, ConvertsStudioRangeYuvWithSharedChromaAndClamping) {
    struct Case {
        const char* what;
        std::uint8_t y, u, v;
        std::uint32_t rgb;
    };
    const Case cases[] = {
        {"black", 16, 128, 128, 0xff000000u},
        {"white", 235, 128, 128, 0xffffffffu},
        {"mid grey", 126, 128, 128, 0xff808080u},
        {"red", 81, 90, 240, 0xffff0000u},
        {"all 255: red and blue clamp", 255, 255, 255, 0xffff7dffu},
    };
    for (const Case& c : cases) {
        std::uint32_t out = 0;
        ConvertI420ToRgb32(&c.y, 1, &c.u, &c.v, 1, 1, 1, &out);
        EXPECT_EQ(out, c.rgb) << c.what;
    }

    // 3 × 2 pixels: chroma is 2 × 1, the third column takes the second chroma sample, both rows
    // share it; pitches wider than the rows are skipped.
    const std::uint8_t y[] = {126, 126, 126, 0, 126, 126, 126, 0};
    const std::uint8_t u[] = {128, 90, 0, 0};
    const std::uint8_t v[] = {128, 240, 0, 0};
    std::uint32_t out[6] = {};
    ConvertI420ToRgb32(y, 4, u, v, 4, 3, 2, out);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(out[row * 3 + 0], 0xff808080u) << row;
        EXPECT_EQ(out[row * 3 + 1], 0xff808080u) << row;
        // Y 126 with U 90, V 240: R 307 → 255, G 13412 >> 8 = 52, B 13300 >> 8 = 51.
        EXPECT_EQ(out[row * 3 + 2], 0xffff3433u) << row;
    }
}

// libvlc shows a paused picture again several times a second; none of those repeats may reach
// the handler (each would repaint the window), while playing again hands on new pictures.
TEST(VlcVideoFramesTest, PlayingHandsOnPicturesOfTheClipAndAPausedVideoNone) {
    test::TempHome folder;
    const std::string clip = test::MakeClip(folder.Root(), "clip.mp4", 30);
    if (clip.empty()) GTEST_SKIP() << "ffmpeg is needed for the clip";
    VlcPlayer::SetExtraArguments({"--aout=dummy"});
    VlcPlayer player;
    std::mutex lock;
    int width = 0;
    int height = 0;
    std::size_t colours = 0;
    std::atomic<int> handled{0};
    player.SetFrameHandler([&](const VideoFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        width = frame.width;
        height = frame.height;
        const std::set<std::uint32_t> distinct(frame.pixels,
                                               frame.pixels + frame.width * frame.height);
        colours = distinct.size();
        ++handled;
    });
    ASSERT_TRUE(player.Open(clip));
    ASSERT_TRUE(WaitUntil([&] { return handled > 3; }, 10000)) << "no pictures";
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(width, 160);  // the clip's visible size, not the decoder's padded one
        EXPECT_EQ(height, 120);
        EXPECT_GT(colours, 8u) << "the test pattern has bars of many colours";
    }
    EXPECT_EQ(player.HandedFrames(), static_cast<std::uint64_t>(handled.load()));

    player.Pause();
    // Paused once libvlc says so and shows its picture again; from then on it shows only
    // that picture, several times a second, and none of those showings is handed on.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return player.GetState() == VlcPlayer::State::Paused && player.RepeatedFrames() > 0;
        },
        10000))
        << "the paused picture was never shown again as a repeat (handed on instead?)";
    const int atPause = handled;
    const std::uint64_t repeated = player.RepeatedFrames();
    ASSERT_TRUE(WaitUntil([&] { return player.RepeatedFrames() >= repeated + 3; }, 10000))
        << "a paused picture is shown again: the test needs those showings";
    EXPECT_EQ(handled, atPause) << "a paused picture was handed on again";

    player.Play();
    EXPECT_TRUE(WaitUntil([&] { return handled > atPause + 3; }, 10000));
    player.Close();
}

}  // namespace
}  // namespace ts
