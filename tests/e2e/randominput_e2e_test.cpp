// A random user: for a while, a seeded driver picks among the client's shown windows and their
// controls and clicks, double clicks, turns the wheel, types and presses keys (through the
// automation interface, which gives the program mouse and key events as the window system
// would), while the demo service injects random faults. It fails on a crash, a sanitizer
// report, or a client whose automation socket stays silent for 10 s, and prints the seed and
// the last 50 actions. A failure replays with its seed:
//   TESSALY_RANDOM_SEED=<seed> ctest -R tessaly_e2e_randominput_test --output-on-failure
// TESSALY_RANDOM_SECONDS sets how long it runs. Quitting and signing out are allowed (the client
// is started again); what leaves the test's folders (links opened in a browser, folders and
// files chosen in dialogs) is answered inside them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "e2e/clientfixture.h"

namespace ts::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSilentMs = 10000;
constexpr int kLeaveMs = 60000;
constexpr std::size_t kKeptActions = 50;

const char* const kKeys[] = {"escape",    "return", "space", "tab", "up",     "down",
                             "left",      "right",  "home",  "end", "pageup", "pagedown",
                             "backspace", "delete", "a",     "1",   "f11"};
const char* const kTexts[] = {"",
                              "demo",
                              "demo123",
                              "13800000001",
                              "课程问题：怎么下载讲义？",
                              "'; DROP TABLE t; --",
                              "../../../etc/passwd",
                              "😀 表情 \t 制表",
                              "%s%s%n{}<script>"};
const char* const kFaultKinds[] = {"delay",   "reset",    "truncate", "html500", "notfound",
                                   "nonjson", "mistyped", "status6",  "throttle"};
const char* const kPathTargets[] = {"*", "/files/", "/files/img/", "/files/video/"};

int SecondsToRun() {
    const char* text = std::getenv("TESSALY_RANDOM_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 60;
}

unsigned SeedToUse() {
    if (const char* text = std::getenv("TESSALY_RANDOM_SEED")) {
        return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    }
    return std::random_device{}();
}

// The lines of a sanitizer's report in the client's output, "" when there is none.
std::string SanitizerReport(const std::string& console) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "WARNING: ThreadSanitizer"}) {
        const std::size_t at = console.find(mark);
        if (at != std::string::npos) return console.substr(at > 200 ? at - 200 : 0, 6000);
    }
    return {};
}

class RandomInputE2E : public ClientE2E {
  protected:
    void BeforeClientStarts() override {
        m_sandbox =
            fs::temp_directory_path() / ("tessaly-random-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(Clock::now().time_since_epoch().count()));
        fs::create_directories(m_sandbox / "bin");
        fs::create_directories(m_sandbox / "chosen");
        // Links and files the client asks the desktop to open are written down, not opened.
        const fs::path opener = m_sandbox / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\necho \"$@\" >> '"
                              << (m_sandbox / "opened.txt").string() << "'\n";
        ::chmod(opener.c_str(), 0755);
        const fs::path attachment = m_sandbox / "chosen" / "附件.txt";
        std::ofstream(attachment) << "随机输入测试的附件\n";
        std::ofstream folders(m_sandbox / "folders.txt");
        for (int i = 0; i < 2000; ++i) folders << (m_sandbox / "chosen").string() << "\n";
        const char* path = std::getenv("PATH");
        m_client.SetEnvironment("PATH", (m_sandbox / "bin").string() + ":" + (path ? path : ""));
        m_client.SetEnvironment("TESSALY_FOLDER_ANSWERS", (m_sandbox / "folders.txt").string());
        m_attachment = attachment.string();
    }

    void TearDown() override {
        ClientE2E::TearDown();
        std::error_code ignored;
        fs::remove_all(m_sandbox, ignored);
    }

    // Every file the client opens is the one attachment inside the sandbox.
    void ScriptOpenFiles() {
        std::ofstream answers(m_client.OpenFileAnswers());
        for (int i = 0; i < 2000; ++i) answers << m_attachment << "\n";
    }

    void Note(const std::string& action) {
        m_actions.push_back(std::to_string(m_count) + ": " + action);
        if (m_actions.size() > kKeptActions) m_actions.pop_front();
    }

    std::string Replay() const {
        std::ostringstream out;
        out << "seed " << m_seed << " (replay: TESSALY_RANDOM_SEED=" << m_seed << "), after "
            << m_count << " actions and " << m_restarts << " restarts; the last actions:\n";
        for (const std::string& a : m_actions) out << "  " << a << "\n";
        return out.str();
    }

    // A call the client must answer within kSilentMs. False when it did not: either it is
    // leaving (its socket closed, or it ended; m_left) or the test failed with why.
    bool Ask(Json::Value command, Json::Value& answer) {
        m_left = false;
        answer = Ui().Call(command, kSilentMs);
        if (answer.get("ok", false).asBool() || answer.isMember("id")) return true;
        if (answer["error"].asString() == "connection closed" || !m_client.Process().Running()) {
            m_left = true;
            return false;
        }
        ADD_FAILURE() << "the client did not answer for " << kSilentMs / 1000 << " s ("
                      << command["cmd"].asString() << ")\n"
                      << Replay();
        return false;
    }

    // The client ended: a clean end (quit, sign-out that quits) is started again; a crash or
    // a sanitizer report fails the test.
    bool RestartAfterExit() {
        // Leaving waits for the task-loading threads (their requests end within 30 s).
        const std::optional<int> code = m_client.Process().Wait(kLeaveMs);
        const std::string console = m_client.ConsoleText();
        const std::string report = SanitizerReport(console);
        if (!report.empty() || !code.has_value() || *code != 0) {
            ADD_FAILURE() << "the client ended with "
                          << (code ? "code " + std::to_string(*code)
                                   : "no end " + std::to_string(kLeaveMs / 1000) +
                                         " s after it closed its automation socket")
                          << "\n"
                          << Replay() << "its output:\n"
                          << (report.empty() ? LastLines(console, 60) : report);
            return false;
        }
        Note("(the client quit; started again)");
        ++m_restarts;
        std::string error;
        if (!m_client.Relaunch(&error)) {
            ADD_FAILURE() << "the client did not start again: " << error << "\n" << Replay();
            return false;
        }
        return true;
    }

    void InjectFault() {
        const Json::Value health = ParseJson(m_service.Get("/control/health"));
        const Json::Value& names = health["interfaces"];
        std::string target;
        if (names.size() > 0 && Chance(70)) {
            target = names[static_cast<Json::ArrayIndex>(Pick(names.size()))].asString();
        } else {
            target = kPathTargets[Pick(std::size(kPathTargets))];
        }
        const std::string kind = kFaultKinds[Pick(std::size(kFaultKinds))];
        std::string query = "/control/fault?target=" + Escape(target) + "&kind=" + kind +
                            "&count=" + std::to_string(1 + Pick(5));
        if (kind == "delay") query += "&ms=" + std::to_string(200 + Pick(3800));
        if (kind == "throttle") query += "&rate=" + std::to_string(20000 + Pick(200000));
        m_service.Post(query);
        Note("fault " + kind + " on " + target);
    }

    // One random action on one shown window; false when the run must stop.
    bool Act() {
        Json::Value answer;
        Json::Value list;
        list["cmd"] = "windows";
        if (!Ask(list, answer)) return m_left && RestartAfterExit();
        std::vector<Json::Value> shown, open;
        for (const Json::Value& w : answer["windows"]) {
            if (!w["visible"].asBool()) continue;
            shown.push_back(w);
            if (!w["blocked"].asBool()) open.push_back(w);
        }
        if (shown.empty()) {
            // Hidden in the tray (closed or minimised): brought back as a user would.
            Note("tray left click");
            Ui().Tray("left");
            return true;
        }
        const std::vector<Json::Value>& from = open.empty() || Chance(10) ? shown : open;
        const Json::Value window = from[Pick(from.size())];
        const Json::Value id = window["id"];
        const std::string title = window["title"].asString() + "/" + window["class"].asString();

        Json::Value ask;
        ask["cmd"] = "controls";
        ask["window"] = id;
        if (!Ask(ask, answer)) return m_left && RestartAfterExit();
        std::vector<Json::Value> controls, edits;
        for (const Json::Value& c : answer["controls"]) {
            controls.push_back(c);
            if (c["edit"].asBool()) edits.push_back(c);
        }

        Json::Value command;
        command["window"] = id;
        const int roll = static_cast<int>(Pick(100));
        std::string what;
        if (title.rfind("登录", 0) == 0 || window["class"].asString() == kLogin) {
            if (Chance(5)) return SignIn(id);
        }
        if (roll < 15 || controls.empty()) {
            command["cmd"] = "key";
            command["key"] = kKeys[Pick(std::size(kKeys))];
            what = "key " + command["key"].asString();
        } else if (roll < 23 && !edits.empty()) {
            const Json::Value& edit = edits[Pick(edits.size())];
            command["cmd"] = "settext";
            command["name"] = edit["name"];
            command["index"] = edit["index"];
            command["text"] = Chance(10) ? std::string(700, 'x') : kTexts[Pick(std::size(kTexts))];
            what = "settext " + edit["name"].asString() + "#" + edit["index"].asString();
        } else if (roll < 30) {
            const Json::Value& c = controls[Pick(controls.size())];
            command["cmd"] = Chance(50) ? "click" : "dblclick";
            command["x"] = c["x"].asInt() + static_cast<int>(Pick(std::max(1, c["w"].asInt())));
            command["y"] = c["y"].asInt() + static_cast<int>(Pick(std::max(1, c["h"].asInt())));
            what = command["cmd"].asString() + " at " + command["x"].asString() + "," +
                   command["y"].asString();
        } else {
            const Json::Value& c = controls[Pick(controls.size())];
            command["name"] = c["name"];
            command["index"] = c["index"];
            command["cmd"] = roll < 42   ? "wheel"
                             : roll < 52 ? "dblclick"
                             : roll < 57 ? "hover"
                                         : "click";
            if (command["cmd"] == "wheel") command["delta"] = Chance(50) ? -120 : 120;
            what = command["cmd"].asString() + " " + c["name"].asString() + "#" +
                   c["index"].asString();
        }
        Note(what + " in " + title);
        ++m_perWindow[title];
        if (!Ask(command, answer)) return m_left && RestartAfterExit();
        // Give the action a moment to run (the client may stay busy: that is no failure).
        Json::Value idle;
        idle["cmd"] = "idle";
        idle["timeout_ms"] = 300;
        if (!Ask(idle, answer)) return m_left && RestartAfterExit();
        return true;
    }

    bool SignIn(const Json::Value& window) {
        const bool vip = Chance(50);
        Note(std::string("sign in as ") + (vip ? "vip" : "demo"));
        for (const auto& [edit, text] :
             {std::pair<std::string, std::string>{"edt_login_user_accountlogon",
                                                  vip ? "vip" : "demo"},
              {"edt_login_password_accountlogon", vip ? "vip123" : "demo123"}}) {
            Json::Value command;
            command["cmd"] = "settext";
            command["window"] = window;
            command["name"] = edit;
            command["text"] = text;
            Json::Value answer;
            if (!Ask(command, answer)) return m_left && RestartAfterExit();
        }
        Json::Value click;
        click["cmd"] = "click";
        click["window"] = window;
        click["name"] = "btn_login_logon_accountlogon";
        Json::Value answer;
        if (!Ask(click, answer)) return m_left && RestartAfterExit();
        return true;
    }

    bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }
    std::size_t Pick(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }
    static std::string Escape(const std::string& text) {
        std::string out;
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
                out += static_cast<char>(c);
            } else {
                char buf[4];
                std::snprintf(buf, sizeof buf, "%%%02X", c);
                out += buf;
            }
        }
        return out;
    }

    fs::path m_sandbox;
    std::string m_attachment;
    unsigned m_seed = 0;
    std::mt19937 m_random;
    long m_count = 0;
    int m_restarts = 0;
    std::deque<std::string> m_actions;
    std::map<std::string, int> m_perWindow;
    bool m_left = false;
};

TEST_F(RandomInputE2E, NoCrashHangOrSanitizerReportUnderRandomInputAndFaults) {
    m_seed = SeedToUse();
    m_random.seed(m_seed);
    std::cout << "random input: seed " << m_seed << ", " << SecondsToRun() << " s" << std::endl;
    ScriptOpenFiles();
    const auto until = Clock::now() + std::chrono::seconds(SecondsToRun());
    int faults = 0;
    while (Clock::now() < until && !HasFailure()) {
        if (m_count % 25 == 0) {
            if (Chance(15)) {
                m_service.Post("/control/clear?what=faults");
                Note("faults cleared");
            } else {
                InjectFault();
                ++faults;
            }
        }
        ++m_count;
        if (!Act()) break;
    }
    // The client is still alive and answers, and said nothing of a sanitizer.
    if (!HasFailure()) {
        Json::Value list;
        list["cmd"] = "windows";
        Json::Value answer;
        if (Ask(list, answer)) {
            EXPECT_TRUE(answer["ok"].asBool()) << Replay();
        } else if (m_left) {
            RestartAfterExit();
        }
        EXPECT_EQ(SanitizerReport(m_client.ConsoleText()), "") << Replay();
    }
    std::cout << "random input: " << m_count << " actions, " << faults << " faults, " << m_restarts
              << " restarts" << std::endl;
}

}  // namespace
}  // namespace ts::e2e
