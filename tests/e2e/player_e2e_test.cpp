// Watching a course as a user does, under a real X display: a tile of the course pages opens
// the player, the video shows moving pictures, pause and play, full screen and back, close.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "e2e/clientfixture.h"

namespace ts::e2e {

namespace {

// The standard deviation of a picture's grey levels in a rectangle (ImageMagick): about 0
// for a black or one-coloured area, clearly above for a test pattern.
double Spread(const std::string& png, const Json::Value& geometry) {
    const std::string crop =
        std::to_string(geometry["w"].asInt()) + "x" + std::to_string(geometry["h"].asInt()) + "+" +
        std::to_string(geometry["x"].asInt()) + "+" + std::to_string(geometry["y"].asInt());
    const std::string command = "convert '" + png + "' -crop " + crop +
                                " -colorspace Gray -format '%[fx:standard_deviation]' info:";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char text[64] = {};
    const bool read = std::fgets(text, sizeof text, pipe) != nullptr;
    pclose(pipe);
    return read ? std::atof(text) : -1;
}

}  // namespace

class PlayerE2E : public ClientE2E {
  protected:
    void SetUp() override {
        ClientE2E::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(m_service.Post("/control/settings?sessionCheck=false").empty());
        SignInAsDemo();
    }
    void GrabWindows(const std::string& base) override {
        ClientE2E::GrabWindows(base);
        Ui().Grab(kPlayer, base + "-player.png", true);
        Ui().Grab(kBox, base + "-box.png");
    }
    std::string PlayTime() {
        return Ui().Control(kPlayer, "lblPlayTimeInPlayer")["text"].asString();
    }
};

TEST_F(PlayerE2E, TileStreamsPausesGoesFullScreenAndCloses) {
    ASSERT_NO_FATAL_FAILURE(OpenSecondLessonInPlayer());
    ASSERT_TRUE(Ui().WaitUntil(
        [&] {
            return PlayTime().rfind("00:00:01", 0) == 0 || PlayTime().rfind("00:00:02", 0) == 0;
        },
        20000))
        << PlayTime();
    const std::string screen = ArtifactFolder() + "/player-screen.png";
    ASSERT_TRUE(m_display.Screenshot(screen));
    EXPECT_GT(Spread(screen, Ui().Control(kPlayer, "wmdVideoInPlayer")), 0.05)
        << "the video area shows no picture";
    ASSERT_TRUE(Ui().Grab(kPlayer, ArtifactFolder() + "/player-playing.png", true));
    EXPECT_EQ(Ui().Control(kPlayer, "lcePlayItemInPlayer", 1)["selected"].asBool(), true);

    // Pause: the time stands still; play: it moves on.
    ASSERT_TRUE(Ui().Click(kPlayer, "btnPlayOrPauseInPlayer"));
    ASSERT_TRUE(Ui().Idle());
    EXPECT_EQ(Ui().Control(kPlayer, "btnPlayOrPauseInPlayer")["tooltip"].asString(), "播放");
    const std::string paused = PlayTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(PlayTime(), paused);
    ASSERT_TRUE(Ui().Click(kPlayer, "btnPlayOrPauseInPlayer"));
    EXPECT_TRUE(Ui().WaitUntil([&] { return PlayTime() != paused; }, 10000));

    // Full screen covers the display; Escape comes back to the window as it was.
    ASSERT_TRUE(Ui().Click(kPlayer, "btnFullScreenInPlayer"));
    ASSERT_TRUE(Ui().WaitUntil([&] {
        return Ui().Control(kPlayer, "btnFullScreenInPlayer")["userdata"].asString() == "full" &&
               Ui().Control(kPlayer, "wmdVideoInPlayer")["w"].asInt() > 1500;
    }));
    EXPECT_FALSE(Ui().Control(kPlayer, "hlyTitleInPlayer")["visible"].asBool());
    EXPECT_FALSE(Ui().Control(kPlayer, "vlyCourseInfoPanelInPlayer")["visible"].asBool());
    ASSERT_TRUE(m_display.Screenshot(screen));
    EXPECT_GT(Spread(screen, Ui().Control(kPlayer, "wmdVideoInPlayer")), 0.05);
    ASSERT_TRUE(Ui().Grab(kPlayer, ArtifactFolder() + "/player-fullscreen.png", true));
    Json::Value escape;
    escape["cmd"] = "key";
    escape["window"] = kPlayer;
    escape["key"] = "escape";
    ASSERT_TRUE(Ui().Call(escape)["ok"].asBool());
    ASSERT_TRUE(Ui().WaitUntil([&] {
        return Ui().Control(kPlayer, "btnFullScreenInPlayer")["userdata"].asString() == "normal";
    }));
    EXPECT_TRUE(Ui().Control(kPlayer, "hlyTitleInPlayer")["visible"].asBool());
    EXPECT_TRUE(Ui().Control(kPlayer, "vlyCourseInfoPanelInPlayer")["visible"].asBool());
    EXPECT_TRUE(Ui().WindowVisible(kPlayer));  // Escape does not close it

    ASSERT_TRUE(Ui().Click(kPlayer, "closebtn"));
    EXPECT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kPlayer); }));
    EXPECT_TRUE(Ui().WindowVisible(kMain));
}

}  // namespace ts::e2e
