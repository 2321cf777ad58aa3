// Tests the file logger: line layout, literal text, folder recreation, one file per day, refusal
// of planted symlinks, whole lines under threads, and the name helpers behind TS_WRITE_LOG.
// TS_LOG_MODULE is defined before the header so the macro tags lines with that module. The fixture
// forces UTC and replaces the logger's clock with one reading g_fakeSeconds, so each test chooses
// the timestamp and the dated file name; TearDown restores the real clock. Logs land in
// tscaches/log under the temp folder as debug-YYYY.MM.DD.log, inside a fresh TempHome.
#define TS_LOG_MODULE "httpmgr/tsurlmgr"

#include "core/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "core/paths.h"
#include "core/testenv.h"

namespace ts {

// Stands in for a class of the client that logs from a member function.
class UrlMgrProbe {
  public:
    // Returns the line of the macro call, which the log line must quote, so the macro must stay
    // directly above the return.
    int Write(const std::string& text) {
        TS_WRITE_LOG(text);
        return __LINE__ - 1;
    }
};

namespace {

using Clock = std::chrono::system_clock;

// Builds a UTC time point from calendar parts with timegm, so the result does not depend on the
// local zone.
Clock::time_point Utc(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return Clock::from_time_t(timegm(&parts));
}

// Atomic because the clock lambda is called from the logging threads of the concurrency test.
std::atomic<std::int64_t> g_fakeSeconds{0};

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TZ", "UTC0", 1);
        tzset();
        // The lambda reads the atomic on every call, so SetTime changes later lines without
        // reinstalling the clock.
        SetLogClock([] { return Clock::time_point(std::chrono::seconds(g_fakeSeconds.load())); });
        SetTime(Utc(2026, 3, 1, 14, 3, 7));
    }
    void TearDown() override { SetLogClock(nullptr); }

    static void SetTime(Clock::time_point when) {
        g_fakeSeconds =
            std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    }
    std::string LogFolder() const { return GetTempFolder() + "tscaches/log/"; }
    std::string ReadLog(const std::string& date) const {
        return test::ReadWholeFile(LogFolder() + "debug-" + date + ".log");
    }
    // The process and thread ids that every line carries after its time.
    static std::string Ids() {
        return "[" + std::to_string(getpid()) + "][" + std::to_string(gettid()) + "]";
    }

    test::TempHome home;
};

TEST_F(LogTest, LineLayoutFromTheMacro) {
    const int line = UrlMgrProbe().Write("interface:doPwdLogin");
    EXPECT_EQ(ReadLog("2026.03.01"), "[14:03:07]" + Ids() +
                                         "[httpmgr/tsurlmgr(ts::UrlMgrProbe::Write)(" +
                                         std::to_string(line) + ")]-interface:doPwdLogin\n");
}

TEST_F(LogTest, TextIsLiteralAndLinesAppend) {
    // Format specifiers are written as typed, never expanded. An empty text still makes a line,
    // and embedded newlines are kept with one terminating newline added.
    WriteLog("100% %s %d %n", "m", "f", 1);
    WriteLog("", "m", "f", -2);
    WriteLog("two\nlines", "m", "f", 3);
    EXPECT_EQ(ReadLog("2026.03.01"), "[14:03:07]" + Ids() + "[m(f)(1)]-100% %s %d %n\n" +
                                         "[14:03:07]" + Ids() + "[m(f)(-2)]-\n" + "[14:03:07]" +
                                         Ids() + "[m(f)(3)]-two\nlines\n");
}

TEST_F(LogTest, DeletedFolderIsRecreatedPrivately) {
    WriteLog("before", "m", "f", 1);
    // Removing the whole tree between writes checks that the next write rebuilds the folder and
    // the file, with modes 0700 and 0600.
    std::filesystem::remove_all(GetTempFolder() + "tscaches");
    WriteLog("after", "m", "f", 2);
    EXPECT_EQ(ReadLog("2026.03.01"), "[14:03:07]" + Ids() + "[m(f)(2)]-after\n");
    struct stat info {};
    ASSERT_EQ(stat(LogFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((LogFolder() + "debug-2026.03.01.log").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LogTest, MidnightStartsANewFile) {
    // Two lines one second apart across midnight must each go to the file of its own date.
    SetTime(Utc(2026, 2, 28, 23, 59, 59));
    WriteLog("late", "m", "f", 1);
    SetTime(Utc(2026, 3, 1, 0, 0, 0));
    WriteLog("early", "m", "f", 2);
    EXPECT_EQ(ReadLog("2026.02.28"), "[23:59:59]" + Ids() + "[m(f)(1)]-late\n");
    EXPECT_EQ(ReadLog("2026.03.01"), "[00:00:00]" + Ids() + "[m(f)(2)]-early\n");
}

TEST_F(LogTest, PlantedSymlinkIsNotWrittenThrough) {
    WriteLog("create folder", "m", "f", 1);
    const std::string target = home.Root() + "/victim";
    test::WriteWholeFile(target, "untouched");
    SetTime(Utc(2026, 3, 2, 8, 0, 0));
    // A symlink planted where the next day's file will be must not be followed, so its target
    // stays unchanged.
    ASSERT_EQ(symlink(target.c_str(), (LogFolder() + "debug-2026.03.02.log").c_str()), 0);
    WriteLog("secret", "m", "f", 2);
    EXPECT_EQ(test::ReadWholeFile(target), "untouched");
}

// Four threads each write 200 lines of over 100 characters. Every line must parse whole, and each
// thread's numbers must run 0, 1, 2 and so on, so no line is split, merged or reordered.
TEST_F(LogTest, ConcurrentLinesStayWholeAndInOrder) {
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                WriteLog("thread " + std::to_string(t) + " line " + std::to_string(i) +
                             std::string(100, 'x'),
                         "m", "f", t);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::istringstream lines(ReadLog("2026.03.01"));
    const std::regex shape(
        R"(\[14:03:07\]\[\d+\]\[\d+\]\[m\(f\)\((\d)\)\]-thread (\d) line (\d+)x{100})");
    std::vector<int> next(kThreads, 0);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, shape)) << line;
        const int t = std::stoi(match[2]);
        EXPECT_EQ(std::stoi(match[3]), next[t]++);
    }
    EXPECT_EQ(count, kThreads * kLines);
}

TEST(LogNamesTest, ModuleAndFunctionNames) {
    // The module is the path after the last "src/" with its extension removed.
    EXPECT_EQ(log_detail::ModuleFromPath("/home/u/tessaly/src/httpmgr/tsurlmgr.cpp"),
              "httpmgr/tsurlmgr");
    EXPECT_EQ(log_detail::ModuleFromPath("/x/src/app/src/tsuimgr/playerframe.cpp"),
              "tsuimgr/playerframe");
    const struct {
        const char* pretty;
        const char* name;
    } cases[] = {
        {"bool ts::UrlMgr::ExecAccess(const string&, std::string&)", "ts::UrlMgr::ExecAccess"},
        {"static ts::XmlMgr& ts::XmlMgr::Instance()", "ts::XmlMgr::Instance"},
        {"ts::LocalDBMgr::LocalDBMgr(std::string, std::string)", "ts::LocalDBMgr::LocalDBMgr"},
        {"std::map<std::__cxx11::basic_string<char>, int> ts::Parse(const string&)", "ts::Parse"},
        {"void ts::uimgr::CDuiFrameWnd::RunTask(int) const", "ts::uimgr::CDuiFrameWnd::RunTask"},
        {"void ts::Reader<T>::Read(T) [with T = int]", "ts::Reader<T>::Read"},
        {"ts::uimgr::CDuiFrameWnd::RunTask(int)::<lambda()>", "ts::uimgr::CDuiFrameWnd::RunTask"},
    };
    for (const auto& c : cases) {
        // QualifiedFunction drops return type, parameters, qualifiers, template "with" clauses and
        // lambda suffixes. It keeps the qualified name, including class template arguments, up to
        // the function's own parameter list.
        EXPECT_EQ(log_detail::QualifiedFunction(c.pretty), c.name) << c.pretty;
    }
}

}  // namespace
}  // namespace ts
