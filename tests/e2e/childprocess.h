// A child process of a test: started with its own arguments and environment, its output
// written to a file, stopped (SIGTERM, then SIGKILL) when the object goes.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ts::e2e {

class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs `args[0]` with the environment of this process changed by `env` (an empty value
    // removes the variable); stdout and stderr go to `logFile` ("" keeps them).
    bool Start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
               const std::string& logFile, std::string* error);
    bool Running();
    pid_t Pid() const { return m_pid; }
    // Waits for the exit; the exit code, or nothing after the time-out (still running).
    std::optional<int> Wait(int timeoutMs);
    // Every thread's stack of the running process (gdb attached for a moment), or why not.
    std::string ThreadStacks();
    // SIGTERM, a grace period, then SIGKILL; returns the exit code when it had one.
    std::optional<int> Stop(int graceMs = 3000);

  private:
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
};

}  // namespace ts::e2e
