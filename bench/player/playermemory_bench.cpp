// Peak memory of the player while it streams a course video from the demo service: the
// process's high-water mark (VmHWM) before the first open and after playing for a while, with
// libvlc decoding into its dummy video output (the picture is decoded, not shown) and no sound
// device. Prints one line per figure.
//
//   TESSALY_DEMO_SERVICE=build/server/tessaly-demo-service tessaly_player_memory_bench [seconds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "player/vlcplayer.h"
#include "windows/login_demoservice.h"

namespace {

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    // Videos of 4 s × 1, 5, 20, 30: the third (80 s) is the one streamed.
    setenv("TESSALY_DEMO_VIDEO_SECONDS", "4", 0);
    ts::test::DemoServiceProcess service;
    std::string error;
    if (!service.Start(&error)) {
        std::fprintf(stderr, "the demo service did not start: %s\n", error.c_str());
        return 1;
    }
    const std::string url = service.BaseUrl() + "/files/video/lesson-3.mp4";
    const long before = StatusKb("VmHWM");
    ts::VlcPlayer::SetExtraArguments({"--aout=dummy"});
    ts::VlcPlayer player;
    if (!player.Open(url)) {
        std::fprintf(stderr, "libvlc could not open %s\n", url.c_str());
        return 1;
    }
    std::int64_t played = 0;
    for (int i = 0; i < seconds * 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        played = player.GetTime();
    }
    const long peak = StatusKb("VmHWM");
    const std::int64_t length = player.GetLength();
    player.Close();
    std::printf("stream: %s\n", url.c_str());
    std::printf("played: %.1f s of %.1f s\n", played / 1000.0, length / 1000.0);
    std::printf("VmHWM before the first open: %.1f MB\n", before / 1024.0);
    std::printf("VmHWM after playing %d s: %.1f MB (player: +%.1f MB)\n", seconds, peak / 1024.0,
                (peak - before) / 1024.0);
    return played > 0 ? 0 : 1;
}
