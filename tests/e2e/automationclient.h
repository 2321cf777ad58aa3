// The client's automation interface as a test drives it: JSON lines over a Unix socket, one
// request and its answer at a time.
#pragma once

#include <json/json.h>

#include <functional>
#include <string>

namespace ts::e2e {

class AutomationClient {
  public:
    AutomationClient() = default;
    ~AutomationClient();
    AutomationClient(const AutomationClient&) = delete;
    AutomationClient& operator=(const AutomationClient&) = delete;

    // Connects, retrying until the socket accepts or the time-out passes.
    bool Connect(const std::string& socketPath, int timeoutMs, std::string* error);
    void Close();

    // Sends one command (an "id" is added) and returns its answer; {"ok":false,"error":…}
    // when the connection fails ("connection closed": the client closed it, as it does when
    // it leaves) or no answer arrives in time ("no answer").
    Json::Value Call(Json::Value command, int timeoutMs = 15000);

    // Shorthands.
    Json::Value Windows();
    Json::Value Control(const std::string& window, const std::string& name, int index = 0);
    bool Click(const std::string& window, const std::string& name, int index = 0);
    bool Notify(const std::string& window, const std::string& name, const std::string& type);
    bool Idle(int timeoutMs = 5000);
    // screen: as the display shows it, video included (else the widgets rendered).
    bool Grab(const std::string& window, const std::string& path, bool screen = false);
    bool Tray(const std::string& action, int command = 0);
    // Polls `done` (with the interface idle in between) until it holds or the time passes.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000);
    // Whether a window of that title or class is listed and visible.
    bool WindowVisible(const std::string& titleOrClass);

  private:
    bool ReadLine(std::string& line, int timeoutMs);

    int m_fd = -1;
    bool m_closed = false;
    long long m_nextId = 1;
    std::string m_buffer;
};

}  // namespace ts::e2e
