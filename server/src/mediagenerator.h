// Generates the files listed in the media table (pictures, documents, videos) into the
// data folder once; later starts reuse them unless their description changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace demo {

class Database;

class MediaGenerator {
  public:
    using Say = std::function<void(const std::string&)>;

    // videoSeconds 0 skips the videos (their addresses then answer 404).
    // Returns false only when a file could not be written.
    static bool Generate(Database& db, const std::string& mediaDir, int videoSeconds,
                         const Say& say, std::string* error);

    // The ffmpeg command line for one test-pattern video; pattern and tone come from the
    // seed and are checked to be plain words and numbers.
    static std::vector<std::string> VideoCommand(const std::string& pattern, int toneHz, int width,
                                                 int height, int seconds,
                                                 const std::string& outputPath);
};

}  // namespace demo
