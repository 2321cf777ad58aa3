// Idle CPU: user + system time of a process over a quiet window (60 s by default) as a share
// of one core, for (a) the client showing its home page, (b) a bare Qt window on the same
// virtual display and (c) the client with the player open and paused; (d), for comparison, the
// client while that video plays (a shorter window, the video lasts 10 s). Per thread, the run
// time and the number of context switches (each one a wake-up) say what keeps it busy.
//
//   tessaly_idle_bench [--seconds S] [--settle S] [--runs N] [--install DIR] [--service EXE]
//                      [--bare EXE] [--diagnose DIR] [--play-seconds S]
//
// --diagnose writes, after each window of the client, every thread's stack (gdb), its system
// calls (strace) and its libraries into DIR, to name what wakes it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "benchargs.h"
#include "e2e/childprocess.h"
#include "e2e/clientsession.h"
#include "e2e/virtualdisplay.h"
#include "windows/login_demoservice.h"

namespace {

using ts::bench::Median;
using ts::bench::Option;

using Clock = std::chrono::steady_clock;
using ts::e2e::AutomationClient;
using ts::e2e::ChildProcess;

constexpr const char* kMain = "岚拓教育";
constexpr const char* kLogin = "UILoginFrame";
constexpr const char* kPlayer = "播放器";
constexpr double kGoalPercent = 0.5;

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// utime + stime (fields 14 and 15) of a /proc stat line, in seconds. The command name may
// hold spaces, so the fields are counted from its closing parenthesis.
double StatCpuSeconds(const std::string& stat) {
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream in(stat.substr(close + 1));
    std::string field;
    unsigned long long ticks = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i >= 14) ticks += std::stoull(field);
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long StatusNumber(const std::string& status, const std::string& key) {
    const std::size_t at = status.find(key + ":");
    return at == std::string::npos ? 0 : std::atol(status.c_str() + at + key.size() + 1);
}

struct ThreadUse {
    std::string name;
    std::string waitsIn;    // the kernel function it sleeps in
    double runSeconds = 0;  // schedstat: nanosecond run time, finer than the stat ticks
    long switches = 0;      // voluntary + involuntary
};

struct Usage {
    Clock::time_point at;
    double cpuSeconds = 0;  // the whole process, threads that ended included
    std::map<long, ThreadUse> threads;
};

Usage Sample(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    Usage usage;
    usage.at = Clock::now();
    usage.cpuSeconds = StatCpuSeconds(ReadText(proc + "/stat"));
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(proc + "/task", failed)) {
        const std::string task = entry.path().string();
        ThreadUse use;
        use.name = ReadText(task + "/comm");
        if (!use.name.empty() && use.name.back() == '\n') use.name.pop_back();
        use.waitsIn = ReadText(task + "/wchan");
        use.runSeconds = std::atof(ReadText(task + "/schedstat").c_str()) / 1e9;
        const std::string status = ReadText(task + "/status");
        use.switches = StatusNumber(status, "voluntary_ctxt_switches") +
                       StatusNumber(status, "nonvoluntary_ctxt_switches");
        usage.threads[std::atol(entry.path().filename().c_str())] = use;
    }
    return usage;
}

struct Window {
    double seconds = 0;
    double percent = 0;  // of one core
    long wakeups = 0;
};

// Sleeps through the window without touching the process, then reports its use and the
// threads that woke up in it.
Window Measure(const char* label, pid_t pid, int seconds) {
    const Usage before = Sample(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const Usage after = Sample(pid);
    Window window;
    window.seconds = std::chrono::duration<double>(after.at - before.at).count();
    window.percent = 100.0 * (after.cpuSeconds - before.cpuSeconds) / window.seconds;
    struct Row {
        long tid;
        ThreadUse delta;
    };
    std::vector<Row> rows;
    for (const auto& [tid, now] : after.threads) {
        ThreadUse delta = now;
        if (auto was = before.threads.find(tid); was != before.threads.end()) {
            delta.runSeconds -= was->second.runSeconds;
            delta.switches -= was->second.switches;
        }
        window.wakeups += delta.switches;
        if (delta.switches > 0 || delta.runSeconds > 0) rows.push_back({tid, delta});
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.delta.switches > b.delta.switches; });
    std::printf(
        "%s: %.3f %% of a core over %.1f s (%.0f ms CPU), %ld wake-ups (%.1f/s), %zu of "
        "%zu threads woke\n",
        label, window.percent, window.seconds, (after.cpuSeconds - before.cpuSeconds) * 1000,
        window.wakeups, window.wakeups / window.seconds, rows.size(), after.threads.size());
    for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
        std::printf("    %-16s tid %-7ld%-6s %7.1f wake-ups/s %8.2f ms run  waits in %s\n",
                    rows[i].delta.name.c_str(), rows[i].tid, rows[i].tid == pid ? " main" : "",
                    rows[i].delta.switches / window.seconds, rows[i].delta.runSeconds * 1000,
                    rows[i].delta.waitsIn.c_str());
    }
    std::fflush(stdout);
    return window;
}

// Stacks first (a moment's stop), then the system calls of every thread: counted over 10 s,
// and each one with its thread and time over 3 s.
void Diagnose(const std::string& dir, const std::string& label, pid_t pid) {
    if (dir.empty()) return;
    std::filesystem::create_directories(dir);
    const std::string base = dir + "/" + label + "-" + std::to_string(pid);
    const std::string id = std::to_string(pid);
    const std::string commands[] = {
        "gdb -p " + id + " -batch -ex 'thread apply all bt' >'" + base + "-stacks.txt' 2>&1",
        "timeout -s INT 10 strace -c -f -p " + id + " -o '" + base + "-strace.txt' >/dev/null 2>&1",
        "timeout -s INT 3 strace -f -tt -p " + id + " -o '" + base + "-trace.txt' >/dev/null 2>&1"};
    for (const std::string& command : commands) {
        if (std::system(command.c_str()) == -1)
            std::fprintf(stderr, "cannot run %s\n", command.c_str());
    }
    // The libraries it loaded name the modules (a video output, say) behind unnamed threads.
    std::ifstream maps("/proc/" + id + "/maps");
    std::vector<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos)
            libraries.push_back(line.substr(path));
    }
    std::sort(libraries.begin(), libraries.end());
    libraries.erase(std::unique(libraries.begin(), libraries.end()), libraries.end());
    std::ofstream list(base + "-libraries.txt");
    for (const std::string& library : libraries) list << library << "\n";
    std::printf("    stacks, system calls, libraries: %s-{stacks,strace,trace,libraries}.txt\n",
                base.c_str());
}

bool WaitForLine(const std::string& file, const std::string& text, ChildProcess& process) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (ReadText(file).find(text) == std::string::npos) {
        if (Clock::now() > deadline || !process.Running()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool RunBare(const std::string& exe, const std::string& display, int settle, int seconds,
             Window& out) {
    const std::string log = "/tmp/tessaly-bench-idle-bare-" + std::to_string(getpid()) + ".txt";
    ChildProcess process;
    std::string error;
    if (!process.Start({exe}, {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}}, log, &error) ||
        !WaitForLine(log, "ready", process)) {
        std::fprintf(stderr, "bare window did not start %s\n", error.c_str());
        return false;
    }
    std::this_thread::sleep_for(std::chrono::seconds(settle));
    out = Measure("(b) bare window", process.Pid(), seconds);
    const bool alive = process.Running();
    process.Stop();
    std::remove(log.c_str());
    return alive;
}

int Count(AutomationClient& ui, const char* window, const char* name) {
    return ui.Control(window, name)["count"].asInt();
}

bool SetText(AutomationClient& ui, const char* window, const char* name, const char* text) {
    Json::Value command;
    command["cmd"] = "settext";
    command["window"] = window;
    command["name"] = name;
    command["text"] = text;
    return ui.Call(command)["ok"].asBool();
}

bool SignIn(AutomationClient& ui) {
    return ui.Click(kMain, "btnLoginInCaption") &&
           ui.WaitUntil([&] { return ui.WindowVisible(kLogin); }) &&
           SetText(ui, kLogin, "edt_login_user_accountlogon", "demo") &&
           SetText(ui, kLogin, "edt_login_password_accountlogon", "demo123") &&
           ui.Click(kLogin, "btn_login_logon_accountlogon") && ui.WaitUntil([&] {
               return ui.Control(kMain, "btnLoginInCaption")["text"].asString().rfind("欢迎您，",
                                                                                      0) == 0;
           });
}

std::string PlayTime(AutomationClient& ui) {
    return ui.Control(kPlayer, "lblPlayTimeInPlayer")["text"].asString();
}

// Course page, first subject, second lesson (a free one of 5 × the base length), as the
// player's end-to-end test opens it; measured while playing once its time has moved, then
// paused.
bool OpenPausedPlayer(AutomationClient& ui, pid_t pid, int playSeconds, Window& playing) {
    if (!ui.Click(kMain, "optCourseInCaption") ||
        !ui.WaitUntil([&] { return Count(ui, kMain, "cbcCourseInfoInMainContent") > 0; }) ||
        !ui.Click(kMain, "btnSubjectNameInMainContent", 0) ||
        !ui.WaitUntil([&] { return Count(ui, kMain, "cbcCourseVideo") >= 2; }) ||
        !ui.Click(kMain, "btnCoursePageInMainByImage", 1) ||
        !ui.WaitUntil([&] { return ui.WindowVisible(kPlayer); }, 20000)) {
        return false;
    }
    if (!ui.WaitUntil([&] { return PlayTime(ui).rfind("00:00:01", 0) == 0; }, 20000)) {
        std::fprintf(stderr, "the video did not play: %s\n", PlayTime(ui).c_str());
        return false;
    }
    playing = Measure("(d) client, player playing", pid, playSeconds);
    return ui.Click(kPlayer, "btnPlayOrPauseInPlayer") && ui.Idle() &&
           ui.Control(kPlayer, "btnPlayOrPauseInPlayer")["tooltip"].asString() == "播放";
}

bool RunClient(const std::string& install, ts::test::DemoServiceProcess& service,
               const std::string& display, int settle, int seconds, const std::string& diagnose,
               int playSeconds, Window& home, Window& player, Window& playing) {
    ts::e2e::ClientSession client;
    std::string error;
    if (!client.Start(install, service.Port(), display, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    AutomationClient& ui = client.Automation();
    if (!ui.WaitUntil([&] { return Count(ui, kMain, "cbcHotCourseHomepage") > 0; }, 60000)) {
        std::fprintf(stderr, "the home page was not filled\n");
        return false;
    }
    // Start-up work (pictures, helper threads) ends before the window opens.
    std::this_thread::sleep_for(std::chrono::seconds(settle));
    const pid_t pid = client.Process().Pid();
    home = Measure("(a) client, home page", pid, seconds);
    Diagnose(diagnose, "home", pid);
    if (!client.Process().Running() || !ui.WindowVisible(kMain)) {
        std::fprintf(stderr, "the client's home page is gone after the window\n");
        return false;
    }

    if (!SignIn(ui) || !OpenPausedPlayer(ui, pid, playSeconds, playing)) {
        std::fprintf(stderr, "could not open and pause the player\n%s\n",
                     client.ConsoleText().c_str());
        return false;
    }
    std::this_thread::sleep_for(std::chrono::seconds(settle));
    const std::string paused = PlayTime(ui);
    player = Measure("(c) client, player paused", pid, seconds);
    Diagnose(diagnose, "player", pid);
    if (!ui.WindowVisible(kPlayer) || PlayTime(ui) != paused) {
        std::fprintf(stderr, "the player did not stay open and paused (%s, then %s)\n",
                     paused.c_str(), PlayTime(ui).c_str());
        return false;
    }
    client.Stop();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = std::max(1, std::atoi(Option(argc, argv, "--seconds", "60").c_str()));
    const int settle = std::max(0, std::atoi(Option(argc, argv, "--settle", "10").c_str()));
    const int runs = std::max(1, std::atoi(Option(argc, argv, "--runs", "1").c_str()));
    const std::string install = Option(argc, argv, "--install", TESSALY_BENCH_INSTALL);
    const std::string bare = Option(argc, argv, "--bare", TESSALY_BENCH_BARE);
    const std::string diagnose = Option(argc, argv, "--diagnose", "");
    const int playSeconds =
        std::max(1, std::atoi(Option(argc, argv, "--play-seconds", "5").c_str()));
    // Videos for the player (an ffmpeg run each at the service's start), as its test has them.
    setenv("TESSALY_DEMO_VIDEO_SECONDS", "2", 0);
    setenv("TESSALY_DEMO_SERVICE", Option(argc, argv, "--service", TESSALY_BENCH_SERVICE).c_str(),
           1);

    ts::e2e::VirtualDisplay display;
    ts::test::DemoServiceProcess service;
    std::string error;
    if (!display.Start(1600, 1000, &error) || !display.ProvideTray(&error) ||
        !service.Start(&error) || service.Post("/control/settings?sessionCheck=false").empty()) {
        std::fprintf(stderr, "setup failed: %s\n", error.c_str());
        return 1;
    }
    std::printf("Xvfb %s, %d s windows after %d s of settling, %d run(s)\n", display.Name().c_str(),
                seconds, settle, runs);
    std::vector<double> homes, bares, players, playings;
    for (int i = 0; i < runs; ++i) {
        Window home, floor, player, playing;
        if (!RunBare(bare, display.Name(), settle, seconds, floor) ||
            !RunClient(install, service, display.Name(), settle, seconds, diagnose, playSeconds,
                       home, player, playing)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        homes.push_back(home.percent);
        bares.push_back(floor.percent);
        players.push_back(player.percent);
        playings.push_back(playing.percent);
    }
    std::printf(
        "\nmedian of %d run(s), %% of one core: (a) home page %.3f, (b) bare window %.3f, "
        "(c) player paused %.3f (goal for (a) and (c): < %.1f); (d) playing %.3f\n",
        runs, Median(homes), Median(bares), Median(players), kGoalPercent, Median(playings));
    return 0;
}
