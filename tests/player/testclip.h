// Short H.264/AAC clips for the player's tests, made with ffmpeg, and waiting for what
// libvlc's thread does with them.
#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace ts::test {

// The path of a new clip of the given length in folder; "" when ffmpeg is missing.
inline std::string MakeClip(const std::string& folder, const std::string& name, int seconds = 1) {
    const std::string path = folder + "/" + name;
    const std::string command =
        "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=10 -f lavfi -i "
        "sine=frequency=440 -t " +
        std::to_string(seconds) + " -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" + path +
        "' </dev/null";
    return std::system(command.c_str()) == 0 ? path : "";
}

// Polls `done` every 20 ms until it holds (true) or `timeoutMs` passed (false).
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace ts::test
