// The fixture the end-to-end tests share: a virtual display with a tray, the demo service and
// the installed client started against it. A failed test leaves screenshots and the client's
// console behind, so a run on a build machine can still be diagnosed.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "e2e/clientsession.h"
#include "e2e/virtualdisplay.h"
#include "windows/login_demoservice.h"

namespace ts::e2e {

inline constexpr const char* kMain = "岚拓教育";
inline constexpr const char* kBox = "DUIWarningFrame";
inline constexpr const char* kLogin = "UILoginFrame";
inline constexpr const char* kPlayer = "播放器";

inline std::string ArtifactFolder() {
    const char* folder = std::getenv("TESSALY_E2E_ARTIFACTS");
    std::string path = folder != nullptr && *folder != '\0' ? folder : "e2e-artifacts";
    std::filesystem::create_directories(path);
    return std::filesystem::absolute(path).string();
}

// The last `count` lines of a text.
inline std::string LastLines(const std::string& text, int count) {
    std::size_t start = text.size();
    while (start > 0 && count >= 0) {
        start = text.rfind('\n', start - 1);
        if (start == std::string::npos) return text;
        --count;
    }
    return text.substr(start == 0 ? 0 : start + 1);
}

inline Json::Value ParseJson(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    reader->parse(text.data(), text.data() + text.size(), &value, nullptr);
    return value;
}

class ClientE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_display.Start(1600, 1000, &error)) << error;
        ASSERT_TRUE(m_display.ProvideTray(&error)) << error;
        ASSERT_TRUE(m_service.Start(&error)) << error;
        const char* install = std::getenv("TESSALY_HOME");
        ASSERT_NE(install, nullptr);
        BeforeClientStarts();
        ASSERT_TRUE(m_client.Start(install, m_service.Port(), m_display.Name(), &error)) << error;
    }

    void TearDown() override {
        if (HasFailure()) {
            const std::string base =
                ArtifactFolder() + "/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
            GrabWindows(base);
            m_display.Screenshot(base + "-screen.png");
            const bool running = m_client.Process().Running();
            if (running) {
                // Where every thread is, in case the client stopped answering.
                const std::string stacks = m_client.Process().ThreadStacks();
                std::ofstream(base + "-stacks.txt") << stacks;
                std::cerr << "client threads:\n" << stacks << "\n";
            }
            std::cerr << "client " << (running ? "running" : "not running")
                      << (running ? ", windows: " + Ui().Windows().toStyledString() : "\n")
                      << "client console:\n"
                      << m_client.ConsoleText() << "\nclient log, last lines:\n"
                      << LastLines(m_client.LogText(), 30) << "\n";
        }
        m_client.Stop();
        m_service.Stop();
        m_display.Stop();
    }

    // The display and the service run; the client is not started yet.
    virtual void BeforeClientStarts() {}

    // Pictures of the client's windows after a failure; `base` is the path prefix.
    virtual void GrabWindows(const std::string& base) {
        m_client.Automation().Grab(kMain, base + "-window.png");
        m_client.Automation().Grab(kBox, base + "-box.png");
    }

    AutomationClient& Ui() { return m_client.Automation(); }
    // Rows of a list of the main window.
    int Count(const std::string& name) { return Ui().Control(kMain, name)["count"].asInt(); }

    // Signs in as the demo member through the login window, once start-up has shown the
    // caption's sign-in button.
    void SignInAsDemo() {
        ASSERT_TRUE(Ui().WaitUntil(
            [&] { return Ui().Control(kMain, "btnLoginInCaption")["text"].asString() == "登录"; },
            30000));
        ASSERT_NO_FATAL_FAILURE(OpenSignInAsDemo());
        ASSERT_TRUE(Ui().Click(kLogin, "btn_login_logon_accountlogon"));
        ASSERT_TRUE(Ui().WaitUntil(
            [&] {
                return Ui().Control(kMain, "btnLoginInCaption")["text"].asString().rfind("欢迎您，",
                                                                                         0) == 0;
            },
            20000));
    }

    // Opens the login window from the caption and types the demo member's account and
    // password.
    void OpenSignInAsDemo() { OpenSignInAs("demo", "demo123"); }
    void OpenSignInAs(const char* account, const char* password) {
        ASSERT_TRUE(Ui().Click(kMain, "btnLoginInCaption"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kLogin); }));
        for (const auto& [edit, text] :
             {std::pair<const char*, const char*>{"edt_login_user_accountlogon", account},
              {"edt_login_password_accountlogon", password}}) {
            Json::Value command;
            command["cmd"] = "settext";
            command["window"] = kLogin;
            command["name"] = edit;
            command["text"] = text;
            ASSERT_TRUE(Ui().Call(command)["ok"].asBool());
        }
    }

    // From the course page, the first subject's second lesson (a free one with a video of
    // several seconds), until the player shows.
    void OpenSecondLessonInPlayer() {
        ASSERT_TRUE(Ui().Click(kMain, "optCourseInCaption"));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcCourseInfoInMainContent") > 0; }));
        ASSERT_TRUE(Ui().Click(kMain, "btnSubjectNameInMainContent", 0));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcCourseVideo") >= 2; }));
        ASSERT_TRUE(Ui().Click(kMain, "btnCoursePageInMainByImage", 1));
        ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kPlayer); }, 20000));
    }

    // The text of a control of the main window.
    std::string Text(const std::string& name) {
        return Ui().Control(kMain, name)["text"].asString();
    }
    // Whether the exam's question page shows question `seqNo`.
    bool ShowsQuestion(int seqNo) {
        return Text("lblQuestionSeqNoInExam").find("}" + std::to_string(seqNo) + "{") !=
               std::string::npos;
    }
    // A key pressed in the main window, then idle.
    void Key(const std::string& key) {
        Json::Value command;
        command["cmd"] = "key";
        command["window"] = kMain;
        command["key"] = key;
        ASSERT_TRUE(Ui().Call(command)["ok"].asBool()) << key;
        ASSERT_TRUE(Ui().Idle());
    }

    // Clicks a control without waiting for the client to be idle (it may be busy a while).
    bool ClickOnly(const std::string& window, const std::string& name, int index = 0) {
        Json::Value click;
        click["cmd"] = "click";
        click["window"] = window;
        click["name"] = name;
        click["index"] = index;
        return Ui().Call(click)["ok"].asBool();
    }

    // Asks for the client's windows every 100 ms for `span`. The automation socket is served
    // by the UI thread, so the slowest answer is the longest the window was frozen.
    struct UiAnswers {
        int count = 0;
        std::chrono::milliseconds slowest{0};
    };
    UiAnswers TimeAnswers(std::chrono::milliseconds span) {
        UiAnswers answers;
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            const auto asked = std::chrono::steady_clock::now();
            Json::Value command;
            command["cmd"] = "windows";
            if (!Ui().Call(command, 15000)["ok"].asBool()) break;
            answers.slowest =
                std::max(answers.slowest, std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - asked));
            ++answers.count;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return answers;
    }

    VirtualDisplay m_display;
    test::DemoServiceProcess m_service;
    ClientSession m_client;
};

// The same with the demo member signed in through the login window.
class SignedInE2E : public ClientE2E {
  protected:
    void SetUp() override {
        ClientE2E::SetUp();
        if (HasFatalFailure()) return;
        SignInAsDemo();
    }
};

}  // namespace ts::e2e
