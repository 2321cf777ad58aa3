// The executable itself: free port announced on standard output, generated videos,
// clean stop on SIGTERM, cached media and --reset across restarts, bad options.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>

#include "servicetestkit.h"

namespace demo::test {
namespace {

class Child {
  public:
    explicit Child(std::vector<std::string> args) {
        const char* binary = std::getenv("TESSALY_DEMO_SERVICE");
        if (!binary) throw std::runtime_error("TESSALY_DEMO_SERVICE is not set");
        args.insert(args.begin(), binary);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            // The service must not outlive a test that fails half way.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(fds[1], 1);
            execv(binary, argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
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
        for (;;) {
            size_t start = 0;
            for (size_t end; (end = output_.find('\n', start)) != std::string::npos;
                 start = end + 1) {
                const std::string line = output_.substr(start, end - start);
                std::smatch m;
                if (std::regex_search(line, m, pattern)) {
                    if (groups) groups->assign(m.begin(), m.end());
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
        }
    }
    int Wait(int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                while (ReadSome(10)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ReadSome(50);
        }
        return -2;
    }
    void Signal(int sig) { kill(pid_, sig); }
    const std::string& Output() const { return output_; }

  private:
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

const std::regex kListening(R"(listening on 127\.0\.0\.1:(\d+))");

TEST(ProcessTest, StartsOnAFreePortServesVideosAndStopsOnSigterm) {
    TempDir dir;
    const std::string data = dir.Path() + "/data";
    {
        Child child({"--port", "0", "--data-dir", data, "--video-seconds", "1"});
        std::vector<std::string> match;
        ASSERT_TRUE(child.WaitForLine(kListening, 120, &match)) << child.Output();
        const int port = std::stoi(match[1]);
        EXPECT_NE(child.Output().find("sample data seeded"), std::string::npos);
        httplib::Client client("127.0.0.1", port);
        auto video = client.Get("/files/video/lesson-1.mp4");
        ASSERT_TRUE(video);
        EXPECT_EQ(video->status, 200);
        ASSERT_GT(video->body.size(), 1000u);
        EXPECT_EQ(video->body.substr(4, 4), "ftyp");  // an MP4 file
        // Coded at a constant rate, so that even one second is long enough to pause a
        // throttled download of it.
        EXPECT_GT(video->body.size(), 300000u);
        // A course ware's own address serves the same bytes as the video it shares.
        auto own = client.Get("/files/video/cw-200101.mp4");
        ASSERT_TRUE(own);
        EXPECT_EQ(own->status, 200);
        EXPECT_TRUE(own->body == client.Get("/files/video/lesson-2.mp4")->body);
        auto api = client.Get(ServiceTestKit::ApiTarget("getHomePageData", {{"version", "1.0.0"}}));
        ASSERT_TRUE(api);
        EXPECT_NE(api->body.find("\"hotNetCourseList\""), std::string::npos);
        // A texted code appears on standard output.
        client.Get(
            ServiceTestKit::ApiTarget("getCode", {{"phoneNum", "13800000002"}, {"flag", "2"}}));
        EXPECT_TRUE(
            child.WaitForLine(std::regex(R"(texted code for 13800000002 \(sign-in\): \d{6})"), 10));
        child.Signal(SIGTERM);
        EXPECT_EQ(child.Wait(20), 0);
    }
    {
        // A restart reuses the database and the generated files.
        Child child({"--port", "0", "--data-dir", data, "--video-seconds", "1"});
        ASSERT_TRUE(child.WaitForLine(kListening, 60)) << child.Output();
        EXPECT_EQ(child.Output().find("sample data seeded"), std::string::npos);
        EXPECT_EQ(child.Output().find("generated"), std::string::npos);
        child.Signal(SIGINT);
        EXPECT_EQ(child.Wait(20), 0);
    }
    {
        Child child({"--port", "0", "--data-dir", data, "--video-seconds", "1", "--reset"});
        ASSERT_TRUE(child.WaitForLine(kListening, 60)) << child.Output();
        EXPECT_NE(child.Output().find("sample data seeded"), std::string::npos);
        child.Signal(SIGTERM);
        EXPECT_EQ(child.Wait(20), 0);
    }
}

TEST(ProcessTest, BadOptionsAndABusyPortEndWithAnError) {
    TempDir dir;
    {
        Child child({"--port", "not-a-port"});
        EXPECT_EQ(child.Wait(10), 2);
    }
    Child first({"--port", "0", "--data-dir", dir.Path() + "/a", "--video-seconds", "0"});
    std::vector<std::string> match;
    ASSERT_TRUE(first.WaitForLine(kListening, 60, &match));
    Child second({"--port", match[1], "--data-dir", dir.Path() + "/b", "--video-seconds", "0"});
    EXPECT_EQ(second.Wait(60), 1);
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(20), 0);
}

}  // namespace
}  // namespace demo::test
