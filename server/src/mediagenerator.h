// Generates the files listed in the media table (pictures, documents, videos) into the
// data folder once; later starts reuse them unless their description changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace demo {

class Database;

// One generated test-pattern video.
struct VideoDesign {
    std::string pattern;  // an ffmpeg test source: testsrc, testsrc2, smptebars, ...
    int toneHz = 440;
    int width = 320;
    int height = 180;
    int seconds = 6;
    // Coded at a constant rate (filler where the pattern needs fewer bits), so that the
    // size follows the length: a throttled download can be paused and resumed half way.
    int bitrateKbit = 3000;
    bool clock = true;  // burn in an mm:ss clock (needs a font for ffmpeg's drawtext)
};

class MediaGenerator {
  public:
    using Say = std::function<void(const std::string&)>;

    // Longest video made, whatever --video-seconds times a video's length factor gives.
    static constexpr int kMaxVideoSeconds = 3600;

    // videoSeconds 0 skips the videos (their addresses then answer 404); otherwise a
    // video lasts its length factor times videoSeconds.
    // Returns false only when a file could not be written.
    static bool Generate(Database& db, const std::string& mediaDir, int videoSeconds,
                         const Say& say, std::string* error);

    // The ffmpeg command line for one test-pattern video. Over the pattern a white square
    // crosses the picture once a second, back and forth, and a red bar along the bottom
    // grows with the position, so that frames apart in time differ; the clock, when asked
    // for, stands at the top. The pattern is reduced to letters and digits.
    static std::vector<std::string> VideoCommand(const VideoDesign& design,
                                                 const std::string& outputPath);
};

}  // namespace demo
