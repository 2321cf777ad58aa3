// Runs an external program (ffmpeg) with an argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace demo {

class ProcessRunner {
  public:
    // Runs argv[0] found on PATH with its output discarded; true when it exited with 0
    // within the time limit (it is killed otherwise).
    static bool Run(const std::vector<std::string>& argv, int timeoutSeconds);
    static bool Available(const std::string& program);
};

}  // namespace demo
