// Short H.264/AAC clips for the player's tests, made with ffmpeg.
#pragma once

#include <cstdlib>
#include <string>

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

}  // namespace ts::test
