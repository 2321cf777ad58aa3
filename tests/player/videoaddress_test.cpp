#include "player/videoaddress.h"

#include <gtest/gtest.h>

#include "core/testenv.h"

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

}  // namespace
}  // namespace ts
