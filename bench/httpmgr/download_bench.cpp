// N parallel downloads of one size each from the loopback file server: the task manager
// (HTTPMgr::GetVideoFromServer, finished messages counted) against
// `curl --parallel --parallel-max N` and `aria2c -j N -x 1` fetching the same files, turning
// which goes first, in one run. Reports wall-clock and CPU time of each and the ratios.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/fileutil.h"
#include "core/mainwindowpost.h"
#include "httpmgr/downloadlistitems.h"
#include "httpmgr/httpmgr.h"

namespace {

// Settings read from the command line by Parse; the defaults hold where a key is not given.
struct Options {
    std::string server;
    std::string curl = "curl";
    std::string aria2c = "aria2c";
    std::string dir;
    // Number of parallel downloads per tool; main accepts only 1 to 5.
    int files = 5;
    // Size of each file in megabytes; it is passed to the server and used for the size check.
    int sizeMb = 200;
    // Timed rounds after the untimed warm-up; main requires at least one.
    int rounds = 3;
};

struct Measure {
    double wall = 0;    // seconds
    double cpu = 0;     // user + system seconds
    // Only the task manager run fills this; RunChild leaves it at zero.
    double starts = 0;  // seconds the start calls took (their size queries)
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
}

double CpuOf(const rusage& r) {
    return Seconds(r.ru_utime) + Seconds(r.ru_stime);
}

// Takes a copy so the caller's order is kept. It returns the element at size/2, so with 3 values
// it is the middle one and with 4 the upper of the two middle ones. main calls it only after at
// least one round, so the vector is never empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The file server as a child process; its port is read from its first output line.
struct ServerProcess {
    pid_t pid = -1;
    int input = -1;
    int port = 0;

    // Runs the server with its stdin and stdout on two pipes and blocks until it prints "port N".
    // It returns false if a pipe cannot be made or that first line does not parse.
    bool Start(const Options& options) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            return false;
        }
        pid = fork();
        // Child side: the pipe ends replace stdin and stdout before exec. Exit code 127 is left
        // only if exec fails.
        if (pid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            const std::string size = std::to_string(options.sizeMb);
            execl(options.server.c_str(), options.server.c_str(), "--size-mb", size.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent closes the child's ends, so the server sees end of input once `input` is
        // closed.
        close(toChild[0]);
        close(fromChild[1]);
        input = toChild[1];
        FILE* out = fdopen(fromChild[0], "r");
        return out != nullptr && std::fscanf(out, "port %d", &port) == 1;
    }
    // The order matters: closing input first lets the server leave its read loop, and waitpid then
    // reaps it. Waiting first would block forever.
    ~ServerProcess() {
        if (input >= 0) {
            close(input);  // the server ends when its input closes
        }
        if (pid > 0) {
            waitpid(pid, nullptr, 0);
        }
    }
};

// Counts the finished and failed messages the task manager posts to the main window. The poster is
// installed for the object's lifetime, so the counter must exist before any download starts.
class FinishedCounter {
  public:
    FinishedCounter() {
        // The poster may be called from download threads, so counts change only under m_lock.
        // Every message wakes the waiters.
        ts::SetMainWindowPoster([this](unsigned message, std::unique_ptr<ts::PostedRecord> record) {
            const auto* progress = dynamic_cast<const ts::DownloadingListItemInfo*>(record.get());
            std::lock_guard<std::mutex> lock(m_lock);
            if (message == ts::WM_DOWNLOAD_FINISHED) {
                ++m_finished;
            } else if (progress != nullptr && progress->status == "下载失败") {
                ++m_failed;
            }
            m_changed.notify_all();
            return true;
        });
    }
    // Clears the poster. main declares the counter before the HTTPMgr, so the manager is destroyed
    // first and the callback is still installed while it shuts down.
    ~FinishedCounter() { ts::SetMainWindowPoster(nullptr); }
    // Must run before each batch, because WaitFor compares the totals with that batch's count.
    void Reset() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_finished = 0;
        m_failed = 0;
    }
    // False when a download failed.
    bool WaitFor(int count) {
        std::unique_lock<std::mutex> lock(m_lock);
        // Returns once every download has either finished or failed, so a failure cannot leave it
        // waiting forever.
        m_changed.wait(lock, [&] { return m_finished + m_failed >= count; });
        return m_failed == 0;
    }

  private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_finished = 0;
    int m_failed = 0;
};

std::string Url(int port, int i) {
    return "http://127.0.0.1:" + std::to_string(port) + "/files/" + std::to_string(i);
}

// Every path is removed even after a mismatch: the && skips only the later size checks, not
// RemovePath. This leaves the folder empty for the next tool.
bool CheckAndRemove(const std::vector<std::string>& paths, std::int64_t size) {
    bool ok = true;
    for (const std::string& path : paths) {
        ok = ok && ts::GetFileSize(path) == size;
        ts::RemovePath(path);
    }
    return ok;
}

// CPU time comes from RUSAGE_SELF, so it covers every thread of this process, including the
// manager's workers. The timer starts before the first start call, so the wall time includes the
// start calls, which `starts` also reports alone.
Measure RunTaskManager(ts::HTTPMgr& http, FinishedCounter& counter, const Options& o, int port) {
    counter.Reset();
    std::vector<std::string> finals;
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < o.files; ++i) {
        finals.push_back(o.dir + "/ours" + std::to_string(i) + ".bin");
        // The manager is given the final name plus ".vdownloading". The check below looks for the
        // name without that suffix.
        http.GetVideoFromServer(Url(port, i), finals.back() + ".vdownloading");
    }
    const auto started = std::chrono::steady_clock::now();
    const bool ok = counter.WaitFor(o.files);
    const auto end = std::chrono::steady_clock::now();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // The size is cast to 64 bits before the shift; for example, 200 << 20 gives 209,715,200
    // bytes. Any failure ends the whole program, so no round reports a partial download.
    if (!ok || !CheckAndRemove(finals, static_cast<std::int64_t>(o.sizeMb) << 20)) {
        std::fprintf(stderr, "task manager downloads incomplete\n");
        std::exit(1);
    }
    return {std::chrono::duration<double>(end - start).count(), CpuOf(after) - CpuOf(before),
            std::chrono::duration<double>(started - start).count()};
}

// A downloader as a child process; wall time from its start to its exit, CPU time its own.
Measure RunChild(const char* name, std::vector<std::string> args,
                 const std::vector<std::string>& outputs, const Options& o) {
    // The argv pointers point into `args`, which this function owns by value, so they stay valid
    // until exec.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // The clock starts before fork, so the child's wall time includes fork and exec.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // curl's parallel progress meter ignores --silent, aria2c prints a summary; failures
        // still show in the exit code.
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the rusage of this child alone, so the benchmark's own CPU time is not
    // included.
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    // A failed exec exits with 127 and a failed transfer gives a nonzero code; both stop the run
    // just as wrong file sizes do.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !CheckAndRemove(outputs, static_cast<std::int64_t>(o.sizeMb) << 20)) {
        std::fprintf(stderr, "%s downloads incomplete\n", name);
        std::exit(1);
    }
    return {std::chrono::duration<double>(end - start).count(), CpuOf(usage)};
}

Measure RunCurl(const Options& o, int port) {
    // Setting --parallel-max to the file count lets every transfer run at once; --fail makes HTTP
    // errors show in the exit code.
    std::vector<std::string> args = {o.curl,       "--silent",       "--fail",
                                     "--parallel", "--parallel-max", std::to_string(o.files)};
    std::vector<std::string> outputs;
    for (int i = 0; i < o.files; ++i) {
        outputs.push_back(o.dir + "/curl" + std::to_string(i) + ".bin");
        // Each file takes an "-o path URL" pair in the order given.
        args.insert(args.end(), {"-o", outputs.back(), Url(port, i)});
    }
    return RunChild("curl", std::move(args), outputs, o);
}

// aria2c takes several URIs on its command line as mirrors of one file, so the files and
// their names come from an input list. One connection per file (-x 1 -s 1) like the others,
// and no pre-allocation, which would write every file once more.
Measure RunAria2c(const Options& o, int port) {
    const std::string list = o.dir + "/aria2c-input.txt";
    std::vector<std::string> outputs;
    {
        std::FILE* out = std::fopen(list.c_str(), "w");
        if (out == nullptr) {
            std::fprintf(stderr, "cannot write %s\n", list.c_str());
            std::exit(1);
        }
        for (int i = 0; i < o.files; ++i) {
            const std::string name = "aria2c" + std::to_string(i) + ".bin";
            outputs.push_back(o.dir + "/" + name);
            // In aria2c's input format, a URI line is followed by indented option lines; `out`
            // names the file inside the -d folder.
            std::fprintf(out, "%s\n  out=%s\n", Url(port, i).c_str(), name.c_str());
        }
        std::fclose(out);
    }
    std::vector<std::string> args = {o.aria2c, "--no-conf", "--quiet"};
    args.insert(args.end(), {"-j", std::to_string(o.files), "-x", "1", "-s", "1"});
    args.insert(args.end(), {"--file-allocation=none", "--allow-overwrite=true"});
    // With auto-renaming off, aria2c keeps the listed names, which CheckAndRemove expects.
    args.insert(args.end(), {"--auto-file-renaming=false", "-d", o.dir, "-i", list});
    const Measure measure = RunChild("aria2c", std::move(args), outputs, o);
    std::remove(list.c_str());
    return measure;
}

Options Parse(int argc, char** argv) {
    Options o;
    // Reads the arguments as key/value pairs; unknown keys are skipped, and a lone last argument
    // is ignored. atoi gives 0 for text that is not a number, which main rejects for --files and
    // --rounds.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--server") {
            o.server = value;
        } else if (key == "--curl") {
            o.curl = value;
        } else if (key == "--aria2c") {
            o.aria2c = value;
        } else if (key == "--dir") {
            o.dir = value;
        } else if (key == "--files") {
            o.files = std::atoi(value.c_str());
        } else if (key == "--size-mb") {
            o.sizeMb = std::atoi(value.c_str());
        } else if (key == "--rounds") {
            o.rounds = std::atoi(value.c_str());
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    if (o.server.empty() || o.dir.empty() || o.files < 1 || o.files > 5 || o.rounds < 1) {
        std::fprintf(stderr,
                     "usage: %s --server FILESERVER --dir FOLDER [--files 1..5] [--size-mb 200] "
                     "[--rounds 3] [--curl curl] [--aria2c aria2c]\n",
                     argv[0]);
        return 2;
    }
    // The directory must exist before the XDG folders and the downloads go inside it.
    std::filesystem::create_directories(o.dir);
    // The client's log and per-user folders stay inside the scratch folder.
    setenv("XDG_CACHE_HOME", (o.dir + "/cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (o.dir + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (o.dir + "/config").c_str(), 1);

    // Started before the counter and the manager, so it is destroyed after them, once no download
    // is still using it.
    ServerProcess server;
    if (!server.Start(o)) {
        std::fprintf(stderr, "file server did not start\n");
        return 1;
    }
    FinishedCounter counter;
    ts::HTTPMgr http;

    // One untimed round of each first: the server process, connections and page cache warm up.
    RunTaskManager(http, counter, o, server.port);
    RunCurl(o, server.port);
    RunAria2c(o, server.port);

    const char* names[] = {"ours", "curl", "aria2c"};
    std::vector<double> wall[3], cpu[3], wallCurl, wallAria, cpuCurl, cpuAria, starts;
    std::printf("%d x %d MB from 127.0.0.1:%d, %d rounds\n", o.files, o.sizeMb, server.port,
                o.rounds);
    std::printf(
        "round  first   wall: ours    curl  aria2c  /curl /aria2c    cpu: ours    curl  "
        "aria2c  /curl /aria2c  starts\n");
    for (int round = 0; round < o.rounds; ++round) {
        // Each takes each place in turn, so none always runs on a cache the others warmed.
        Measure m[3];
        for (int k = 0; k < 3; ++k) {
            // Round r runs tool (r+k)%3 in place k. Round 0 runs ours, curl, aria2c; round 1 runs
            // curl, aria2c, ours; round 2 runs aria2c, ours, curl. names[round % 3] is therefore
            // the tool that went first.
            const int which = (round + k) % 3;
            m[which] = which == 0   ? RunTaskManager(http, counter, o, server.port)
                       : which == 1 ? RunCurl(o, server.port)
                                    : RunAria2c(o, server.port);
        }
        for (int k = 0; k < 3; ++k) {
            wall[k].push_back(m[k].wall);
            cpu[k].push_back(m[k].cpu);
        }
        // Each ratio is ours divided by the other tool within one round, so a value above 1 means
        // ours was slower. The median row takes the median of these per-round ratios, not the
        // ratio of the medians.
        wallCurl.push_back(m[0].wall / m[1].wall);
        wallAria.push_back(m[0].wall / m[2].wall);
        cpuCurl.push_back(m[0].cpu / m[1].cpu);
        cpuAria.push_back(m[0].cpu / m[2].cpu);
        starts.push_back(m[0].starts);
        std::printf(
            "%5d  %-6s  %8.2fs %6.2fs %6.2fs  %5.2f  %5.2f   %8.2fs %6.2fs %6.2fs  %5.2f  "
            "%5.2f  %5.3fs\n",
            round + 1, names[round % 3], m[0].wall, m[1].wall, m[2].wall, wallCurl.back(),
            wallAria.back(), m[0].cpu, m[1].cpu, m[2].cpu, cpuCurl.back(), cpuAria.back(),
            m[0].starts);
    }
    std::printf(
        "median         %8.2fs %6.2fs %6.2fs  %5.2f  %5.2f   %8.2fs %6.2fs %6.2fs  %5.2f  "
        "%5.2f  %5.3fs\n",
        Median(wall[0]), Median(wall[1]), Median(wall[2]), Median(wallCurl), Median(wallAria),
        Median(cpu[0]), Median(cpu[1]), Median(cpu[2]), Median(cpuCurl), Median(cpuAria),
        Median(starts));
    // Only the client's XDG folders are removed; CheckAndRemove has already deleted the downloaded
    // files.
    std::filesystem::remove_all(o.dir + "/cache");
    std::filesystem::remove_all(o.dir + "/data");
    std::filesystem::remove_all(o.dir + "/config");
    return 0;
}
