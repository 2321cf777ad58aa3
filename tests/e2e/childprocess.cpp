/*
 * Starts a test's child process with posix_spawnp, an edited environment and optional log
 * redirection, then tracks it by pid. Wait polls waitpid without blocking. Once the child is
 * reaped, Wait clears m_pid and keeps the exit code in m_exitCode. Running, Stop and the
 * destructor go through it, so after reaping each of them sees the stored code.
 */
#include "e2e/childprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace ts::e2e {

namespace {

// Inherited variables named in changes are dropped, then each non-empty change is appended;
// {"DISPLAY":":5","LANG":""} replaces DISPLAY and removes LANG. An entry without '=' is keyed by
// its whole text.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string key = text.substr(0, text.find('='));
        if (changes.count(key) == 0) merged.push_back(text);
    }
    for (const auto& [key, value] : changes) {
        if (!value.empty()) merged.push_back(key + "=" + value);
    }
    return merged;
}

}  // namespace

ChildProcess::~ChildProcess() {
    Stop(1000);
}

bool ChildProcess::Start(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& logFile,
                         std::string* error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!logFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // stderr becomes a duplicate of the opened log, so both streams share one file.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    // posix_spawnp takes non-const char pointers, so copies are kept alive until the spawn
    // returns. args must not be empty, since argv[0] names the program.
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    for (std::string& arg : argStore) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = MergedEnvironment(env);
    std::vector<char*> envp;
    for (std::string& entry : envStore) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const int result = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        m_pid = -1;
        if (error) *error = "cannot start " + args[0] + ": " + std::strerror(result);
        return false;
    }
    m_exitCode.reset();
    return true;
}

bool ChildProcess::Running() {
    return m_pid > 0 && !Wait(0).has_value();
}

std::optional<int> ChildProcess::Wait(int timeoutMs) {
    if (m_pid <= 0) return m_exitCode;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_pid = -1;
            // A child ended by a signal reports 128 plus the signal number, e.g. 137 for SIGKILL.
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_exitCode;
        }
        // A time-out of zero checks once; a child that is still running is left unreaped.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string ChildProcess::ThreadStacks() {
    if (!Running()) return "not running";
    // gdb runs through the shell, capped at 60 s, with its error output kept in the text and no
    // input.
    const std::string command = "timeout 60 gdb -p " + std::to_string(m_pid) +
                                " -batch -nx -ex 'thread apply all bt' 2>&1 </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "cannot run gdb";
    std::string text;
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, n);
    pclose(pipe);
    return text;
}

std::optional<int> ChildProcess::Stop(int graceMs) {
    if (m_pid <= 0) return m_exitCode;
    kill(m_pid, SIGTERM);
    // If the child has not exited within the grace period, SIGKILL follows and the reap is awaited
    // for up to 5 s.
    if (auto code = Wait(graceMs)) return code;
    kill(m_pid, SIGKILL);
    return Wait(5000);
}

}  // namespace ts::e2e
