// Start-up to a filled home page against the demo service, next to the start-up of a bare Qt
// window on the same (virtual) display, each the median of repeated runs, with the peak
// resident memory of each process.
//
//   tessaly_startup_bench [--runs N] [--install DIR] [--service EXE] [--bare EXE]
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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
using ts::e2e::ChildProcess;

struct Sample {
    double ms = 0;
    long peakKb = 0;
};

long PeakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

double ElapsedMs(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// One start of the bare window: until it prints "ready".
bool RunBare(const std::string& exe, const std::string& display, Sample& sample) {
    const std::string out = "/tmp/tessaly-bench-bare-" + std::to_string(getpid()) + ".txt";
    ChildProcess process;
    std::string error;
    const auto start = Clock::now();
    if (!process.Start({exe}, {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}}, out, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    for (;;) {
        std::ifstream in(out);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("ready") != std::string::npos) break;
        if (ElapsedMs(start) > 30000 || !process.Running()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sample.ms = ElapsedMs(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sample.peakKb = PeakResidentKb(process.Pid());
    process.Stop();
    std::remove(out.c_str());
    return true;
}

// One start of the client: until the home page's hot courses are filled.
bool RunClient(const std::string& install, int port, const std::string& display, Sample& sample) {
    ts::e2e::ClientSession client;
    std::string error;
    const auto start = Clock::now();
    if (!client.Start(install, port, display, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    Json::Value query;
    query["cmd"] = "control";
    query["window"] = "岚拓教育";
    query["name"] = "cbcHotCourseHomepage";
    for (;;) {
        if (client.Automation().Call(query)["count"].asInt() > 0) break;
        if (ElapsedMs(start) > 60000) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sample.ms = ElapsedMs(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // pictures arrive
    sample.peakKb = PeakResidentKb(client.Process().Pid());
    client.Stop();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = std::max(1, std::atoi(Option(argc, argv, "--runs", "9").c_str()));
    const std::string install = Option(argc, argv, "--install", TESSALY_BENCH_INSTALL);
    const std::string bare = Option(argc, argv, "--bare", TESSALY_BENCH_BARE);
    setenv("TESSALY_DEMO_SERVICE", Option(argc, argv, "--service", TESSALY_BENCH_SERVICE).c_str(),
           1);

    ts::e2e::VirtualDisplay display;
    ts::test::DemoServiceProcess service;
    std::string error;
    if (!display.Start(1600, 1000, &error) || !service.Start(&error)) {
        std::fprintf(stderr, "setup failed: %s\n", error.c_str());
        return 1;
    }
    // Each run's own ratio as well: the floor and the client run back to back, so a load that
    // changes over the series moves both sides of a run together.
    std::vector<double> bareMs, clientMs, runRatios;
    long barePeak = 0, clientPeak = 0;
    for (int i = 0; i < runs; ++i) {
        Sample b, c;
        if (!RunBare(bare, display.Name(), b) ||
            !RunClient(install, service.Port(), display.Name(), c)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        bareMs.push_back(b.ms);
        clientMs.push_back(c.ms);
        runRatios.push_back(c.ms / b.ms);
        barePeak = std::max(barePeak, b.peakKb);
        clientPeak = std::max(clientPeak, c.peakKb);
        std::printf("run %d: bare window %.1f ms (%ld KB), client home page %.1f ms (%ld KB)\n",
                    i + 1, b.ms, b.peakKb, c.ms, c.peakKb);
    }
    const double floor = Median(bareMs), client = Median(clientMs);
    std::printf("\nmedian of %d runs: bare window %.1f ms, client to a filled home page %.1f ms\n",
                runs, floor, client);
    std::printf("ratio client / floor: %.2f (goal <= 2.0); median of the runs' own ratios %.2f\n",
                client / floor, Median(runRatios));
    std::printf("peak resident: client %.1f MB (goal <= 60), bare window %.1f MB\n",
                clientPeak / 1024.0, barePeak / 1024.0);
    return 0;
}
