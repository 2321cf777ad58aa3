#include "player/displayplatform.h"

#include <gtest/gtest.h>

namespace ts::play {
namespace {

// Pictures are drawn by our own control: every platform with a screen shows video.
TEST(DisplayPlatformTest, EveryPlatformWithAScreenShowsVideo) {
    for (const char* platform : {"xcb", "wayland", "eglfs", "linuxfb", "vnc"})
        EXPECT_EQ(VideoOutputOf(platform), VideoOutput::Embedded) << platform;
    EXPECT_EQ(VideoOutputOf("offscreen"), VideoOutput::Nowhere);
    EXPECT_EQ(VideoOutputOf("minimal"), VideoOutput::Nowhere);
}

}  // namespace
}  // namespace ts::play
