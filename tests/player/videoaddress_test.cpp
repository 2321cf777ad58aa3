/*
 * Tests which addresses PlayableVideoAddress lets through to playback, and what it returns for
 * them. It also checks that the address check and VlcPlayer::IsNetworkAddress agree on which
 * addresses are streams, so that no stream address gets opened as a local path.
 */
#include "player/videoaddress.h"

#include <gtest/gtest.h>

#include "core/testenv.h"
#include "player/vlcplayer.h"

namespace ts {
namespace {

TEST(VideoAddressTest, StreamsAndLocalMediaOnly) {
    test::TempHome home;
    const std::string video = home.Root() + "/clip.MP4";
    const std::string document = home.Root() + "/notes.pdf";
    test::WriteWholeFile(video, "x");
    test::WriteWholeFile(document, "x");
    const struct {
        std::string address;
        std::optional<std::string> played;
    } cases[] = {
        {"http://127.0.0.1/files/video/a.mp4", "http://127.0.0.1/files/video/a.mp4"},
        {"HTTPS://example.org/v", "HTTPS://example.org/v"},
        {"rtsp://cam/live", "rtsp://cam/live"},
        {"ftp://host/a.flv", "ftp://host/a.flv"},
        {video, video},
        {"file://" + video, video},
        {"FILE://" + video, video},
        {"file://" + document, std::nullopt},  // not a media file
        {document, std::nullopt},
        {home.Root() + "/missing.mp4", std::nullopt},
        {"javascript:alert(1)//.mp4", std::nullopt},
        {"smb://host/share/a.mp4", std::nullopt},
        {"relative/a.mp4", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayableVideoAddress(c.address), c.played) << c.address;
    }
}

// The check and the player must agree on what is a stream: an address the check passes as
// one and the player then opens as a local path would reach the file system.
TEST(VideoAddressTest, SchemeCaseDoesNotMatterToTheCheckOrThePlayer) {
    const struct {
        const char* address;
        bool network;
    } cases[] = {
        {"http://h/a.mp4", true},
        {"HTTP://h/a.mp4", true},
        {"Https://h/a.mp4", true},
        {"RTSP://cam/live", true},
        {"fTp://h/a.flv", true},
        {"file:///tmp/a.mp4", false},
        {"/tmp/http/a.mp4", false},
        {"httpx://h/a.mp4", false},
        {"http:/h/a.mp4", false},
        {"ftp", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNetworkVideoAddress(c.address), c.network) << c.address;
        EXPECT_EQ(VlcPlayer::IsNetworkAddress(c.address), c.network) << c.address;
        // Every address both sides treat as a stream is also returned unchanged by
        // PlayableVideoAddress.
        if (c.network) {
            EXPECT_EQ(PlayableVideoAddress(c.address), c.address) << c.address;
        }
    }
}

}  // namespace
}  // namespace ts
