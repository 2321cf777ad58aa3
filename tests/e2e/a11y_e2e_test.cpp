// What a screen reader finds on the AT-SPI bus: the caption's sections as radio buttons it can
// press, the sign-in edits with their roles (never the password), a course row read by its
// name, and a message box announced with its OK. The test runs its own session bus; the
// accessibility bus and registry start on it on demand, as in a desktop session.
#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "e2e/childprocess.h"
#include "e2e/clientfixture.h"

namespace ts::e2e {
namespace {

constexpr const char* kApp = "tessaly";

class A11yE2E : public ClientE2E {
  protected:
    void SetUp() override {
        m_busDir =
            std::filesystem::temp_directory_path() / ("tessaly-a11y-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_busDir);
        const std::string socket = (m_busDir / "bus").string();
        std::string error;
        ASSERT_TRUE(m_bus.Start({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--address=unix:path=" + socket},
                                {}, (m_busDir / "bus.log").string(), &error))
            << error;
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(std::filesystem::exists(socket)) << "no session bus";
        // The client and the probe inherit these.
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
        ClientE2E::SetUp();
    }

    void TearDown() override {
        ClientE2E::TearDown();
        m_bus.Stop();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        std::error_code ignored;
        std::filesystem::remove_all(m_busDir, ignored);
    }

    // Runs the probe with arguments (quoted by the caller where needed); its output and
    // whether it succeeded.
    static std::string RunProbe(const std::string& args, bool* ok = nullptr) {
        const std::string command = std::string("/usr/bin/python3 '") + TS_A11Y_PROBE + "' " + args;
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return out;
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        const int status = pclose(pipe);
        if (ok != nullptr) *ok = status == 0;
        return out;
    }

    // The shown objects of the client as the bus has them.
    Json::Value Dump() { return ParseJson(RunProbe(std::string("dump ") + kApp)); }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static bool Has(const Json::Value& node, const char* list, const char* item) {
        for (const Json::Value& v : node[list])
            if (v.asString() == item) return true;
        return false;
    }

    // The first shown object with that role whose name satisfies `match`.
    template <class Match>
    Json::Value FindWhere(const std::string& role, Match match) {
        Json::Value found;
        Ui().WaitUntil(
            [&] {
                for (const Json::Value& n : Dump()) {
                    if (n["role"].asString() == role && match(n["name"].asString())) {
                        found = n;
                        return true;
                    }
                }
                return false;
            },
            20000);
        return found;
    }
    Json::Value Find(const std::string& role, const std::string& name) {
        return FindWhere(role, [&](const std::string& n) { return n == name; });
    }

    bool Press(const std::string& role, const std::string& name) {
        bool ok = false;
        RunProbe(std::string("press ") + kApp + " '" + role + "' '" + name + "'", &ok);
        return ok;
    }

    // Types into an edit of the sign-in window.
    bool Type(const char* edit, const char* text) {
        Json::Value command;
        command["cmd"] = "settext";
        command["window"] = kLogin;
        command["name"] = edit;
        command["text"] = text;
        return Ui().Call(command)["ok"].asBool();
    }

    std::filesystem::path m_busDir;
    ChildProcess m_bus;
};

TEST_F(A11yE2E, SectionsAreRadioButtonsAScreenReaderCanPress) {
    // Signed out, a section's click first tells that the sign-in is needed.
    SignInAsDemo();
    for (const char* section : {"首页", "课程", "题库", "问答", "下载中心"}) {
        const Json::Value button = Find("radio button", section);
        ASSERT_FALSE(button.isNull()) << section;
        EXPECT_TRUE(Has(button, "actions", "press")) << Json::FastWriter().write(button);
        EXPECT_TRUE(Has(button, "states", "focusable")) << Json::FastWriter().write(button);
    }
    EXPECT_TRUE(Has(Find("radio button", "首页"), "states", "checked"));
    ASSERT_TRUE(Press("radio button", "课程"));
    EXPECT_TRUE(Ui().WaitUntil(
        [&] { return Ui().Control(kMain, "optCourseInCaption")["selected"].asBool(); }));
    EXPECT_TRUE(Has(Find("radio button", "课程"), "states", "checked"));
    // The course section shows its rows, each read by its texts: the demo service's first
    // course of the first classification is "初级会计实务·基础精讲".
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcCourseInfoInMainContent") > 0; }, 30000));
    const Json::Value row = FindWhere("list item", [](const std::string& n) {
        return n.find("初级会计实务·基础精讲") != std::string::npos;
    });
    EXPECT_FALSE(row.isNull()) << Json::FastWriter().write(Dump());
}

TEST_F(A11yE2E, SignInEditsHaveTheirRolesAndThePasswordStaysHidden) {
    ASSERT_TRUE(Ui().WaitUntil(
        [&] { return Ui().Control(kMain, "btnLoginInCaption")["text"].asString() == "登录"; },
        30000));
    ASSERT_TRUE(Ui().Click(kMain, "btnLoginInCaption"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kLogin); }));
    ASSERT_TRUE(Type("edt_login_user_accountlogon", "demo"));
    ASSERT_TRUE(Type("edt_login_password_accountlogon", "demo123"));
    EXPECT_FALSE(Find("text", "账号 / 手机号").isNull());
    EXPECT_FALSE(Find("password text", "密码").isNull());
    const std::string all = Json::FastWriter().write(Dump());
    EXPECT_NE(all.find("demo"), std::string::npos) << "the account is readable";
    EXPECT_EQ(all.find("demo123"), std::string::npos) << "the password never is";
}

TEST_F(A11yE2E, AMessageBoxIsAnnouncedAndItsOkFound) {
    SignInAsDemo();
    ASSERT_TRUE(Ui().Click(kMain, "btnMineInSubCaption"));
    ASSERT_TRUE(Ui().WaitUntil(
        [&] { return Ui().Control(kMain, "btnExitLoginInMinePage")["visible"].asBool(); }));
    ChildProcess events;
    const std::filesystem::path eventsFile = m_busDir / "events.txt";
    std::string error;
    ASSERT_TRUE(
        events.Start({"/usr/bin/python3", TS_A11Y_PROBE, "events", kApp, "30", "alert", "应用提示"},
                     {}, eventsFile.string(), &error))
        << error;
    ASSERT_TRUE(Ui().WaitUntil([&] { return ReadFile(eventsFile).rfind("ready", 0) == 0; }));
    // Signing out asks first (a warning box).
    ASSERT_TRUE(ClickOnly(kMain, "btnExitLoginInMinePage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }));
    const Json::Value ok = Find("push button", "确定");
    ASSERT_FALSE(ok.isNull());
    EXPECT_TRUE(Has(ok, "states", "focused")) << "the box takes the focus on OK";
    events.Wait(40000);
    std::string text = ReadFile(eventsFile);
    text = text.substr(std::min(text.size(), text.find('\n') + 1));
    const Json::Value seen = ParseJson(text);
    bool announced = false;
    for (const Json::Value& e : seen)
        if (e["role"].asString() == "alert" && e["name"].asString() == "应用提示") announced = true;
    EXPECT_TRUE(announced) << Json::FastWriter().write(seen);
}

}  // namespace
}  // namespace ts::e2e
