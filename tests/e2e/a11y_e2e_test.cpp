// What a screen reader finds on the AT-SPI bus: the caption's sections as radio buttons it can
// press, the sign-in edits with their roles (never the password), a course row read by its
// name, and a message box announced with its OK. The test runs its own session bus; the
// accessibility bus and registry start on it on demand, as in a desktop session.
#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <type_traits>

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

    // The object the keyboard is on, as the bus has it: {"role", "name", "states"}.
    Json::Value Focus() { return ParseJson(RunProbe(std::string("focus ") + kApp)); }

    // A key pressed on the X server's keyboard (xdotool's key names: Tab, Return, space, Down).
    bool Key(const std::string& key) {
        const std::string command = "DISPLAY=" + m_display.Name() +
                                    " xdotool key --clearmodifiers " + key + " >/dev/null 2>&1";
        const bool ok = std::system(command.c_str()) == 0;
        Ui().Idle();
        return ok;
    }

    // Gives the window of that title the X input focus, as a click on its frame would.
    bool FocusWindow(const std::string& title) {
        const std::string command = "DISPLAY=" + m_display.Name() +
                                    " xdotool search --onlyvisible --name '^" + title +
                                    "$' windowfocus --sync >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    // Presses `key` (Tab) until the focus is on an object of that role whose name satisfies
    // `match`; the focus met on the way, when it never comes.
    template <class Match>
    testing::AssertionResult KeyTo(const std::string& key, const std::string& role, Match match,
                                   int presses = 60) {
        std::string met;
        for (int i = 0; i < presses; ++i) {
            if (!Key(key)) return testing::AssertionFailure() << "xdotool failed";
            Json::Value focus;
            // The reader's view follows the key within a moment (longer on a busy machine).
            for (int tries = 0; tries < 30; ++tries) {
                focus = Focus();
                if (!focus.isNull() && focus.isMember("role")) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (!focus.isMember("role"))
                return testing::AssertionFailure() << "the keyboard is in no window; met: " << met;
            if (focus["role"].asString() == role && Matches(match, focus))
                return testing::AssertionSuccess();
            met += focus["role"].asString() + " \"" + focus["name"].asString() + "\"; ";
        }
        return testing::AssertionFailure() << "met: " << met;
    }
    testing::AssertionResult TabTo(const std::string& role, const std::string& name) {
        return KeyTo("Tab", role, [&](const std::string& n) { return n == name; });
    }
    template <class Match>
    testing::AssertionResult FocusIs(const std::string& role, Match match) {
        Json::Value focus;
        const bool seen = Ui().WaitUntil(
            [&] {
                focus = Focus();
                return focus["role"].asString() == role && match(focus["name"].asString());
            },
            10000);
        if (seen) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "focus: " << Json::FastWriter().write(focus);
    }

    // A match is asked with the name, or with the whole object.
    template <class Match>
    static bool Matches(Match& match, const Json::Value& focus) {
        if constexpr (std::is_invocable_v<Match, const Json::Value&>)
            return match(focus);
        else
            return match(focus["name"].asString());
    }

    // Signed in, the keyboard in the main window: a caption section opened by keys, until the
    // list that fills it has rows.
    void OpenSectionByKeys(const std::string& section, const std::string& list) {
        SignInAsDemo();
        ASSERT_TRUE(FocusWindow(kMain));
        ASSERT_TRUE(TabTo("radio button", section));
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count(list) > 0; }, 30000));
    }

    static auto Contains(const std::string& part) {
        return [part](const std::string& n) { return n.find(part) != std::string::npos; };
    }
    static bool Any(const std::string&) { return true; }

    std::filesystem::path m_busDir;
    ChildProcess m_bus;
};

// Keys alone, sent through the X server, and the bus's focus read after each: what a user
// who cannot use a mouse does, and what their screen reader says.
TEST_F(A11yE2E, KeysAloneOpenASubjectAndPlayItsCourseWare) {
    ASSERT_NO_FATAL_FAILURE(OpenSectionByKeys("课程", "cbcCourseInfoInMainContent"));
    ASSERT_TRUE(TabTo("list", "课程列表"));
    // The first arrow puts the keyboard on the first subject, read by its texts.
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(FocusIs("list item", Contains("初级会计实务·基础精讲")));
    // Into the row: its name opens the subject's lessons.
    ASSERT_TRUE(Key("Tab"));
    ASSERT_TRUE(FocusIs("push button", Contains("初级会计实务·基础精讲")));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcCourseVideo") >= 2; }, 30000));
    // The lessons are a grid: on to it, then the second lesson (the first free one).
    ASSERT_TRUE(TabTo("list", "全部视频"));
    ASSERT_TRUE(Key("Right"));
    ASSERT_TRUE(Key("Right"));
    ASSERT_TRUE(FocusIs("list item", Any));
    ASSERT_TRUE(Key("Return"));
    EXPECT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kPlayer); }, 20000));
}

TEST_F(A11yE2E, KeysAloneOpenAQuestionAndReadAnAnswer) {
    ASSERT_NO_FATAL_FAILURE(OpenSectionByKeys("问答", "cdcQuestionInfoInMainContent"));
    ASSERT_TRUE(TabTo("list", "问题列表"));
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(FocusIs("list item", Any));
    const std::string title =
        Ui().Control(kMain, "btnQuestionTitleInQuestionPage")["text"].asString();
    ASSERT_FALSE(title.empty());
    ASSERT_TRUE(KeyTo(
        "Tab", "push button", [&](const std::string& n) { return n == title; }, 3));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Ui().WaitUntil([&] {
        return Ui().Control(kMain, "lblQuestionTitleForAnswerInQuestionPage")["text"].asString() ==
               title;
    }));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcHistoryAnswerList") > 0; }, 20000));
    // The answers are a list (of every answer, realised or not); its first row is read with
    // the answer's text.
    const int answers = Count("cdcHistoryAnswerList");
    ASSERT_TRUE(KeyTo("Tab", "list", [&](const Json::Value& focus) {
        return focus["name"].asString() == "全部回答" && focus["children"].asInt() == answers;
    }));
    ASSERT_TRUE(Key("Down"));
    EXPECT_TRUE(FocusIs("list item", [](const std::string& n) { return !n.empty(); }));
    if (HasFailure()) {
        Json::Value command;
        command["cmd"] = "controls";
        command["window"] = kMain;
        for (const Json::Value& c : Ui().Call(command)["controls"])
            if (c["class"].asString().find("List") != std::string::npos ||
                c["class"].asString().find("Tile") != std::string::npos)
                std::cerr << Json::FastWriter().write(c);
    }
}

TEST_F(A11yE2E, KeysAloneAnswerTheFirstQuestionOfAPaperAndMoveOn) {
    ASSERT_NO_FATAL_FAILURE(OpenSectionByKeys("题库", "cbcExamInfoInMainContent"));
    // The catalogues are a list; the first one's name opens its papers.
    const std::string catalogue =
        Ui().Control(kMain, "btnPaperListNameInExamPage")["text"].asString();
    ASSERT_TRUE(TabTo("list", "题库列表"));
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(KeyTo(
        "Tab", "push button", [&](const std::string& n) { return n == catalogue; }, 3));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcPaperListInExamPage") > 0; }, 30000));
    // A paper row opens the paper's menu, whose first button starts it.
    const int papers = Count("cbcPaperListInExamPage");
    ASSERT_TRUE(KeyTo("Tab", "list",
                      [&](const Json::Value& f) { return f["children"].asInt() == papers; }));
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(FocusIs("list item", [](const std::string& n) { return !n.empty(); }));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible("MenuWnd"); }));
    // A paper begun before offers to start again (asking first) instead of to start.
    ASSERT_TRUE(KeyTo("Tab", "push button",
                      [](const std::string& n) { return n == "开始做题" || n == "重新做题"; }));
    const bool again = Focus()["name"].asString() == "重新做题";
    ASSERT_TRUE(Key("Return"));
    if (again && Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }, 5000)) {
        ASSERT_TRUE(FocusIs("push button", [](const std::string& n) { return n == "确定"; }));
        ASSERT_TRUE(Key("Return"));
    }
    auto shows = [&](int seqNo) {
        return Ui().Control(kMain, "lblQuestionSeqNoInExam")["text"].asString().find(
                   "}" + std::to_string(seqNo) + "{") != std::string::npos;
    };
    ASSERT_TRUE(Ui().WaitUntil([&] { return shows(1); }, 20000));
    // The options are a list: the first arrow is on option A, Space chooses it.
    ASSERT_TRUE(TabTo("list", "选项"));
    ASSERT_TRUE(Key("Down"));
    // A single choice (the first question's type) reads as a radio button with its letter.
    ASSERT_TRUE(
        FocusIs("radio button", [](const std::string& n) { return n.rfind("A. ", 0) == 0; }));
    EXPECT_FALSE(Has(Focus(), "states", "checked"));
    ASSERT_TRUE(Key("space"));
    EXPECT_TRUE(Has(Focus(), "states", "checked"));
    EXPECT_TRUE(Ui().WaitUntil([&] {
        for (const char* option :
             {"optRadioQuestionItemInExamPage", "optCheckQuestionItemInExamPage",
              "optJudgeQuestionItemInExamPage"}) {
            const Json::Value c = Ui().Control(kMain, option, 0);
            if (c["visible"].asBool() && c["selected"].asBool()) return true;
        }
        return false;
    }));
    ASSERT_TRUE(TabTo("push button", "下一题"));
    ASSERT_TRUE(Key("Return"));
    EXPECT_TRUE(Ui().WaitUntil([&] { return shows(2); }, 10000));
}

TEST_F(A11yE2E, KeysAloneTickAndDownloadAVideoThenPauseIt) {
    // Slow enough to still be downloading when the pause comes.
    ASSERT_FALSE(
        m_service.Post("/control/fault?target=/files/video/&kind=throttle&rate=40000").empty());
    ASSERT_NO_FATAL_FAILURE(OpenSectionByKeys("课程", "cbcCourseInfoInMainContent"));
    ASSERT_TRUE(TabTo("list", "课程列表"));
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(KeyTo(
        "Tab", "push button", [](const std::string& n) { return n == "下载"; }, 4));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcDownloadVideoList") >= 1; }, 30000));
    ASSERT_TRUE(TabTo("list", "下载列表"));
    ASSERT_TRUE(Key("Down"));
    // The row's check box ticks the video.
    ASSERT_TRUE(KeyTo("Tab", "check box", Contains("选择"), 3));
    ASSERT_TRUE(Key("space"));
    ASSERT_TRUE(FocusIs("check box", Contains("选择")));
    EXPECT_TRUE(Has(Focus(), "states", "checked"));
    ASSERT_TRUE(TabTo("push button", "下载"));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadingListInDownloadPage") == 1; }, 20000));
    ASSERT_TRUE(TabTo("push button", "下载管理"));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(TabTo("list", "下载中"));
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(KeyTo(
        "Tab", "push button", [](const std::string& n) { return n == "暂停"; }, 6));
    ASSERT_TRUE(Key("Return"));
    EXPECT_TRUE(Ui().WaitUntil([&] {
        return Ui().Control(kMain, "lblItemStatusInDownloadPage", 0)["text"].asString() == "暂停";
    }));
}

// A reader presents a changed description of the object the user is on: that is how the
// client's announcements reach it on this Qt.
TEST_F(A11yE2E, LosingAndRegainingTheServiceIsAnnouncedWhereTheUserIs) {
    ASSERT_NO_FATAL_FAILURE(OpenSectionByKeys("课程", "cbcCourseInfoInMainContent"));
    ChildProcess events;
    const std::filesystem::path eventsFile = m_busDir / "events.txt";
    std::string error;
    const std::string lost = "无法连接到服务器，正在自动重试";
    const std::string back = "已重新连接到服务器";
    // Until the return is told, on whatever object the user is.
    ASSERT_TRUE(
        events.Start({"/usr/bin/python3", TS_A11Y_PROBE, "events", kApp, "150", "*", "*", back}, {},
                     eventsFile.string(), &error))
        << error;
    ASSERT_TRUE(Ui().WaitUntil([&] { return ReadFile(eventsFile).rfind("ready", 0) == 0; }));
    // The service goes; the next page the user opens finds out.
    m_service.Halt();
    ASSERT_TRUE(TabTo("radio button", "题库"));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Ui().WaitUntil(
        [&] { return Ui().Control(kMain, "lblOfflineInCaption")["visible"].asBool(); }, 30000));
    ASSERT_TRUE(m_service.Start(&error)) << error;
    // Back within the probe's schedule.
    ASSERT_TRUE(Ui().WaitUntil(
        [&] { return !Ui().Control(kMain, "lblOfflineInCaption")["visible"].asBool(); }, 90000));
    ASSERT_TRUE(events.Wait(60000).has_value()) << "the return was never told";
    std::string text = ReadFile(eventsFile);
    text = text.substr(std::min(text.size(), text.find('\n') + 1));
    std::vector<std::string> said;
    for (const Json::Value& e : ParseJson(text))
        if (e["type"].asString() == "object:property-change:accessible-description")
            said.push_back(e["description"].asString());
    EXPECT_EQ(said, (std::vector<std::string>{lost, back})) << text;
}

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
