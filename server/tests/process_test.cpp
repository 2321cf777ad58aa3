// The executable itself: free port announced on standard output, generated videos (their
// lengths, motion and clock), clean stop on SIGTERM, cached media and --reset across
// restarts, bad options.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "processrunner.h"
#include "servicetestkit.h"

namespace demo::test {
namespace {

class Child {
  public:
    // env: variables set (NAME=value) on top of this process's environment.
    explicit Child(std::vector<std::string> args, std::vector<std::string> env = {}) {
        // The path of the executable under test comes from this variable; without it the
        // constructor throws before anything is forked.
        const char* binary = std::getenv("TESSALY_DEMO_SERVICE");
        if (!binary) throw std::runtime_error("TESSALY_DEMO_SERVICE is not set");
        args.insert(args.begin(), binary);
        std::vector<char*> argv;
        // The argv pointers point into the strings of args, which lives until the end of the
        // constructor and so outlasts execve.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const size_t overrides = env.size();
        // Each inherited variable is kept unless an override begins with its name and '='. So an
        // override replaces the inherited value instead of adding a second entry. When there are
        // any overrides, an entry without '=' gets an empty name, which every override begins
        // with, so that entry is dropped.
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('=') + 1);
            bool overridden = false;
            for (size_t i = 0; i < overrides; ++i) overridden |= env[i].rfind(name, 0) == 0;
            if (!overridden) env.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        int fds[2];
        // Both ends are close-on-exec, so the child keeps only descriptor 1 after execve, because
        // dup2 clears the flag on the descriptor it creates.
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            // The service must not outlive a test that fails half way.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Standard output of the child goes into the pipe; standard error stays shared with
            // the test.
            dup2(fds[1], 1);
            execve(binary, argv.data(), envp.data());
            // Reached only when execve fails; Wait then reports exit status 127.
            _exit(127);
        }
        // The parent closes its copy of the write end so that read returns 0 once the child's side
        // is closed, as when it exits.
        close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        // pid_ stays -1 when fork failed, and exited_ is set once Wait has reaped the child, so
        // only a child still running or unreaped is killed and waited for here.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }

    // Reads output until a line matches; the groups are copied out, since a match only
    // points into the line it was found in.
    bool WaitForLine(const std::regex& pattern, int seconds,
                     std::vector<std::string>* groups = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // Every pass rescans the whole buffer from its start, so a line read before this call,
        // even one an earlier call matched, matches again. Text after the last newline waits until
        // its line is complete.
        for (;;) {
            size_t start = 0;
            for (size_t end; (end = output_.find('\n', start)) != std::string::npos;
                 start = end + 1) {
                const std::string line = output_.substr(start, end - start);
                std::smatch m;
                if (std::regex_search(line, m, pattern)) {
                    // Element 0 is the whole match and the groups follow, so with kListening
                    // groups[1] holds the port digits.
                    if (groups) groups->assign(m.begin(), m.end());
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Gives up at the deadline, when nothing arrives in the time left, or at end of output
            // after the child has closed its standard output.
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
        }
    }
    int Wait(int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // Polls without blocking and reads output between polls, so a child that writes much is
        // not stalled by a full pipe.
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // Collects what the child wrote before it exited, in 10 ms slices until a read
                // yields nothing.
                while (ReadSome(10)) {
                }
                // The exit code, or -1 when the child ended by a signal; -2 below means it was
                // still running at the deadline.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ReadSome(50);
        }
        return -2;
    }
    void Signal(int sig) { kill(pid_, sig); }
    const std::string& Output() const { return output_; }

  private:
    // Waits up to ms milliseconds, then appends one read of at most 4096 bytes. Returns false on a
    // timeout, on a poll or read error, or at end of file.
    bool ReadSome(int ms) {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<size_t>(n));
        return true;
    }
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
    std::string output_;
};

// Group 1 captures the port the service chose when started with --port 0.
const std::regex kListening(R"(listening on 127\.0\.0\.1:(\d+))");

// Standard output of a command line; the paths in it are the test's own folders.
std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[65536];
    // Reads until end of file, so the call lasts as long as the command runs; a failed popen
    // yields an empty string.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    return out;
}

double VideoSeconds(const std::string& file) {
    // ffprobe prints only the container duration in seconds; atof gives 0 when that output is
    // empty or not a number.
    return std::atof(
        CommandOutput("ffprobe -v error -show_entries format=duration -of csv=p=0 '" + file + "'")
            .c_str());
}

constexpr int kVideoWidth = 320, kVideoHeight = 180;

// One decoded frame in 8-bit grey, row by row.
std::string GreyFrame(const std::string& file, double at) {
    // With -ss before -i the input is seeked to the given time, and one 320 by 180 grey frame
    // comes out as 57600 bytes.
    return CommandOutput("ffmpeg -v error -ss " + std::to_string(at) + " -i '" + file +
                         "' -frames:v 1 -f rawvideo -pix_fmt gray -");
}

// Share of the pixels of rows [top, bottom) that differ by more than coding noise.
double ChangedShare(const std::string& a, const std::string& b, int top, int bottom) {
    // 320 × 180 = 57600 one-byte pixels. A frame of any other size, such as the empty output of a
    // failed ffmpeg, is reported as a failure and counts as no change.
    const size_t size = static_cast<size_t>(kVideoWidth) * kVideoHeight;
    if (a.size() != size || b.size() != size) {
        ADD_FAILURE() << "frames of " << a.size() << " and " << b.size() << " bytes";
        return 0;
    }
    int changed = 0;
    // The pixels of the rows lie contiguously from top × 320 up to bottom × 320. A difference
    // above 40 grey levels counts as change.
    for (size_t i = static_cast<size_t>(top) * kVideoWidth;
         i < static_cast<size_t>(bottom) * kVideoWidth; ++i)
        changed += std::abs(static_cast<std::uint8_t>(a[i]) - static_cast<std::uint8_t>(b[i])) > 40;
    // The bottom 40 rows hold 12800 pixels, so a share of 0.01 means more than 128 changed pixels.
    // The top 60 rows hold 19200, so 0.003 is about 58 pixels.
    return static_cast<double>(changed) / ((bottom - top) * kVideoWidth);
}

// The moving square and bar run along the bottom rows; the clock stands in the top ones.
double BottomChange(const std::string& file, double from, double to) {
    return ChangedShare(GreyFrame(file, from), GreyFrame(file, to), kVideoHeight - 40,
                        kVideoHeight);
}
double TopChange(const std::string& file, double from, double to) {
    return ChangedShare(GreyFrame(file, from), GreyFrame(file, to), 0, 60);
}

// The test starts the service three times on one data folder. The first start seeds the data and
// generates the media, the second must reuse both, and a start with --reset must seed again.
TEST(ProcessTest, StartsOnAFreePortServesVideosAndStopsOnSigterm) {
    TempDir dir;
    const std::string data = dir.Path() + "/data";
    {
        // With port 0 the service picks a free port, which is read back from its announcement; the
        // long wait leaves time for generating the videos.
        Child child({"--port", "0", "--data-dir", data, "--video-seconds", "1"});
        std::vector<std::string> match;
        ASSERT_TRUE(child.WaitForLine(kListening, 120, &match)) << child.Output();
        const int port = std::stoi(match[1]);
        EXPECT_NE(child.Output().find("sample data seeded"), std::string::npos);
        httplib::Client client("127.0.0.1", port);
        auto video = client.Get("/files/video/lesson-1.mp4");
        ASSERT_TRUE(video);
        EXPECT_EQ(video->status, 200);
        // lesson-1 lasts one second at 3000 kbit/s, which is 375000 bytes; the check below demands
        // at least 80 percent of that.
        ASSERT_GT(video->body.size(), 1000u);
        // An MP4 file begins with a box whose type, at bytes 4 to 7, is ftyp.
        EXPECT_EQ(video->body.substr(4, 4), "ftyp");  // an MP4 file
        // Coded at a constant rate, so that even one second is long enough to pause a
        // throttled download of it.
        EXPECT_GT(video->body.size(), 300000u);
        // A course ware's own address serves the same bytes as the video it shares.
        auto own = client.Get("/files/video/cw-200101.mp4");
        ASSERT_TRUE(own);
        EXPECT_EQ(own->status, 200);
        // The whole bodies of the two files are compared.
        EXPECT_TRUE(own->body == client.Get("/files/video/lesson-2.mp4")->body);
        auto api = client.Get(ServiceTestKit::ApiTarget("getHomePageData", {{"version", "1.0.0"}}));
        ASSERT_TRUE(api);
        EXPECT_NE(api->body.find("\"hotNetCourseList\""), std::string::npos);
        // A texted code appears on standard output.
        client.Get(
            ServiceTestKit::ApiTarget("getCode", {{"phoneNum", "13800000002"}, {"flag", "2"}}));
        // The pattern expects flag 2 to be reported as sign-in, followed by a six-digit code.
        EXPECT_TRUE(
            child.WaitForLine(std::regex(R"(texted code for 13800000002 \(sign-in\): \d{6})"), 10));
        child.Signal(SIGTERM);
        // Exit status 0 shows a clean stop; Wait returns -2 if the process still runs after 20
        // seconds.
        EXPECT_EQ(child.Wait(20), 0);
    }
    {
        // A restart reuses the database and the generated files.
        Child child({"--port", "0", "--data-dir", data, "--video-seconds", "1"});
        ASSERT_TRUE(child.WaitForLine(kListening, 60)) << child.Output();
        // Neither message may appear when the database and the videos are already in the data
        // folder.
        EXPECT_EQ(child.Output().find("sample data seeded"), std::string::npos);
        EXPECT_EQ(child.Output().find("generated"), std::string::npos);
        // SIGINT must stop the service as cleanly as SIGTERM does.
        child.Signal(SIGINT);
        EXPECT_EQ(child.Wait(20), 0);
    }
    {
        Child child({"--port", "0", "--data-dir", data, "--video-seconds", "1", "--reset"});
        ASSERT_TRUE(child.WaitForLine(kListening, 60)) << child.Output();
        // --reset seeds the sample data again even though the database exists.
        EXPECT_NE(child.Output().find("sample data seeded"), std::string::npos);
        child.Signal(SIGTERM);
        EXPECT_EQ(child.Wait(20), 0);
    }
}

TEST(ProcessTest, VideosLastTheirMultipleOfTheBaseLengthMoveAndAreTheOnesTheTextsEmbed) {
    if (!ProcessRunner::Available("ffprobe")) GTEST_SKIP() << "ffprobe is needed";
    TempDir dir;
    Child child({"--port", "0", "--data-dir", dir.Path(), "--video-seconds", "1"});
    std::vector<std::string> match;
    ASSERT_TRUE(child.WaitForLine(kListening, 120, &match)) << child.Output();
    // When the service cannot draw the clock it prints a message containing "without it", as the
    // font test shows, and the clock check is then skipped.
    const bool clock = child.Output().find("without it") == std::string::npos;
    struct Expected {
        const char* name;
        int seconds;
        int kbit;
    };
    for (const Expected& v :
         {Expected{"lesson-1.mp4", 1, 3000}, Expected{"lesson-2.mp4", 5, 3000},
          Expected{"lesson-3.mp4", 20, 1000}, Expected{"lesson-4.mp4", 30, 1000}}) {
        const std::string file = dir.Path() + "/media/video/" + v.name;
        EXPECT_NEAR(VideoSeconds(file), v.seconds, 0.1) << v.name;
        // A constant rate: the size follows the length, as throttled downloads expect.
        const double bytesPerSecond =
            static_cast<double>(std::filesystem::file_size(file)) / v.seconds;
        // kbit × 125 gives bytes per second. For lesson-3, 1000 kbit/s is 125000 B/s, so its
        // 20-second file must average between 100000 and 162500 bytes per second.
        EXPECT_GT(bytesPerSecond, 0.8 * v.kbit * 125) << v.name;
        EXPECT_LT(bytesPerSecond, 1.3 * v.kbit * 125) << v.name;
        // Frames half a second apart must differ in more than 1 percent of the bottom 40 rows,
        // that is, over 128 pixels.
        EXPECT_GT(BottomChange(file, 0.2, 0.7), 0.01) << v.name << " does not move";
    }
    // Colour bars stand still but for the square, the bar and the clock.
    const std::string bars = dir.Path() + "/media/video/lesson-3.mp4";
    if (clock) {
        // Frames one second apart must differ in more than 0.3 percent of the top 60 rows, where
        // the clock stands.
        EXPECT_GT(TopChange(bars, 0.5, 1.5), 0.003) << "the clock does not tick";
    }

    // The videos the exam analyses embed are served.
    httplib::Client client("127.0.0.1", std::stoi(match[1]));
    int embedded = 0;
    for (const char* question : {"60101", "60102"}) {
        const Json::Value q = ServiceTestKit::ParseJson(
            client.Get(ServiceTestKit::ApiTarget("getQuestionInfo", {{"id", question}}))->body);
        const std::string html = q["questionAnalysis"].asString();
        // Each src="..." value in the analysis HTML is an embedded video address; the value runs
        // to the next double quote.
        for (size_t at = html.find("src=\""); at != std::string::npos;
             at = html.find("src=\"", at + 1)) {
            const std::string url = html.substr(at + 5, html.find('"', at + 5) - at - 5);
            const std::string base = "http://127.0.0.1:" + match[1];
            // The address must be absolute and name this very port, so the part after the base is
            // the path to request.
            ASSERT_EQ(url.rfind(base + "/files/video/", 0), 0u) << url;
            auto video = client.Get(url.substr(base.size()));
            ASSERT_TRUE(video);
            EXPECT_EQ(video->status, 200) << url;
            EXPECT_EQ(video->body.substr(4, 4), "ftyp") << url;
            ++embedded;
        }
    }
    // Together the two questions must embed exactly two videos.
    EXPECT_EQ(embedded, 2);
    child.Signal(SIGTERM);
    EXPECT_EQ(child.Wait(20), 0);
}

TEST(ProcessTest, WithoutAFontTheVideosAreMadeWithoutTheClock) {
    if (!ProcessRunner::Available("ffprobe")) GTEST_SKIP() << "ffprobe is needed";
    TempDir dir;
    const std::string fonts = dir.Path() + "/fonts.conf";
    // The fontconfig configuration names no fonts, so the service finds none and must make its
    // videos without the clock.
    std::ofstream(fonts) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    Child child({"--port", "0", "--data-dir", dir.Path() + "/data", "--video-seconds", "1"},
                {"FONTCONFIG_FILE=" + fonts});
    ASSERT_TRUE(child.WaitForLine(kListening, 120)) << child.Output();
    EXPECT_NE(child.Output().find("videos are made without it"), std::string::npos);
    const std::string bars = dir.Path() + "/data/media/video/lesson-3.mp4";
    EXPECT_NEAR(VideoSeconds(bars), 20, 0.1);
    // Without the clock the top 60 rows stay all but still: fewer than 0.1 percent, about 19
    // pixels, may change, while the bottom rows still move.
    EXPECT_LT(TopChange(bars, 0.5, 1.5), 0.001);
    EXPECT_GT(BottomChange(bars, 0.2, 0.7), 0.01);
    child.Signal(SIGTERM);
    EXPECT_EQ(child.Wait(20), 0);
}

TEST(ProcessTest, BadOptionsAndABusyPortEndWithAnError) {
    TempDir dir;
    {
        Child child({"--port", "not-a-port"});
        // A port that is not a number must end the process with exit status 2.
        EXPECT_EQ(child.Wait(10), 2);
    }
    Child first({"--port", "0", "--data-dir", dir.Path() + "/a", "--video-seconds", "0"});
    std::vector<std::string> match;
    ASSERT_TRUE(first.WaitForLine(kListening, 60, &match));
    // The first instance still listens on this port, so the second must end with status 1.
    // Separate data folders keep the two from sharing files.
    Child second({"--port", match[1], "--data-dir", dir.Path() + "/b", "--video-seconds", "0"});
    EXPECT_EQ(second.Wait(60), 1);
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(20), 0);
}

}  // namespace
}  // namespace demo::test
