/*
 * Drives the client's automation socket as a line-based JSON request and answer exchange. Connect
 * retries the Unix socket until it accepts. Call stamps each command with a fresh id, sends it as
 * one line, and reads lines through ReadLine until an answer with the same id arrives; ReadLine
 * keeps any unconsumed bytes in m_buffer. The shorthands build a command object and go through
 * Call, and Click and Notify follow a successful command with Idle. Close drops both the
 * descriptor and the buffered bytes, so a reconnect starts from an empty buffer.
 */
#include "e2e/automationclient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace ts::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Gives local failures the same shape as an answer, so callers read "ok" and "error" the same way
// in both cases.
Json::Value Failure(const std::string& why) {
    Json::Value value;
    value["ok"] = false;
    value["error"] = why;
    return value;
}

}  // namespace

AutomationClient::~AutomationClient() {
    Close();
}

bool AutomationClient::Connect(const std::string& socketPath, int timeoutMs, std::string* error) {
    // With a time-out of zero or less the loop never runs, and Connect fails at once.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path longer than sun_path is cut, leaving room for the terminating zero.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    while (Clock::now() < deadline) {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd >= 0 &&
            connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            m_closed = false;
            return true;
        }
        // A failed attempt closes its descriptor before the next try, so each round starts from a
        // fresh socket.
        Close();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (error) *error = "the automation socket " + socketPath + " did not accept";
    return false;
}

void AutomationClient::Close() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    m_buffer.clear();
}

bool AutomationClient::ReadLine(std::string& line, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // A complete line already in the buffer is returned without touching the socket; with "a\nb"
    // buffered, line becomes "a" and "b" stays for the next call.
    for (;;) {
        const std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return true;
        }
        // The time left is recomputed each round, so several partial reads share one deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd pfd{m_fd, POLLIN, 0};
        // A time-out or poll error returns false without marking the connection closed, which Call
        // reports as "no answer".
        if (left <= 0 || poll(&pfd, 1, static_cast<int>(left)) <= 0) return false;
        char chunk[4096];
        const ssize_t got = read(m_fd, chunk, sizeof chunk);
        // End of stream or a read error marks the connection closed.
        if (got <= 0) {
            m_closed = true;
            return false;
        }
        m_buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

Json::Value AutomationClient::Call(Json::Value command, int timeoutMs) {
    if (m_fd < 0) return Failure("not connected");
    // Ids start at 1 and rise with each command sent; a call refused for lack of a connection uses
    // none.
    const long long id = m_nextId++;
    command["id"] = static_cast<Json::Int64>(id);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    const std::string line = Json::writeString(writer, command) + "\n";
    // A client that died must fail the call, not end this process with SIGPIPE.
    if (send(m_fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
        m_closed = true;
        return Failure("connection closed");
    }
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string answer;
    // Lines that do not parse or that carry another id are dropped. Each ReadLine gets the full
    // time-out again, so stray lines extend the total wait.
    while (ReadLine(answer, timeoutMs)) {
        Json::Value value;
        if (reader->parse(answer.data(), answer.data() + answer.size(), &value, nullptr) &&
            value.get("id", Json::Value()).asLargestInt() == id) {
            return value;
        }
    }
    return Failure(m_closed ? "connection closed" : "no answer");
}

Json::Value AutomationClient::Windows() {
    Json::Value command;
    command["cmd"] = "windows";
    // A failed answer has no "windows" member, so this yields a null value, which iterates as
    // empty.
    return Call(command)["windows"];
}

Json::Value AutomationClient::Control(const std::string& window, const std::string& name,
                                      int index) {
    Json::Value command;
    command["cmd"] = "control";
    command["window"] = window;
    command["name"] = name;
    command["index"] = index;
    return Call(command);
}

bool AutomationClient::Click(const std::string& window, const std::string& name, int index) {
    Json::Value command;
    command["cmd"] = "click";
    command["window"] = window;
    command["name"] = name;
    command["index"] = index;
    return Call(command)["ok"].asBool() && Idle();
}

bool AutomationClient::Notify(const std::string& window, const std::string& name,
                              const std::string& type) {
    Json::Value command;
    command["cmd"] = "notify";
    command["window"] = window;
    command["name"] = name;
    command["type"] = type;
    return Call(command)["ok"].asBool() && Idle();
}

bool AutomationClient::Idle(int timeoutMs) {
    Json::Value command;
    command["cmd"] = "idle";
    command["timeout_ms"] = timeoutMs;
    // The answer is awaited 5 s longer than the requested idle wait, e.g. 10000 ms for the default
    // 5000, so the other side can time out and still answer.
    return Call(command, timeoutMs + 5000)["ok"].asBool();
}

bool AutomationClient::Grab(const std::string& window, const std::string& path, bool screen) {
    Json::Value command;
    command["cmd"] = "grab";
    command["window"] = window;
    command["path"] = path;
    command["frame"] = true;
    command["screen"] = screen;
    return Call(command)["ok"].asBool();
}

bool AutomationClient::Tray(const std::string& action, int menuCommand) {
    Json::Value command;
    command["cmd"] = "tray";
    command["action"] = action;
    // Zero means no menu command, so the field is left out.
    if (menuCommand != 0) command["command"] = menuCommand;
    return Call(command)["ok"].asBool();
}

bool AutomationClient::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // done is evaluated before the deadline is checked, so it runs at least once; it is then
    // polled every 50 ms.
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool AutomationClient::WindowVisible(const std::string& titleOrClass) {
    // A window that is listed but not visible gives false, and so does a failed listing.
    for (const Json::Value& window : Windows()) {
        if ((window["title"].asString() == titleOrClass ||
             window["class"].asString() == titleOrClass) &&
            window["visible"].asBool()) {
            return true;
        }
    }
    return false;
}

}  // namespace ts::e2e
