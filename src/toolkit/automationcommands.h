// AutomationCommands: what the automation interface can do. A request is one JSON object
// with "id" and "cmd"; the answer echoes "id" with "ok": true and the command's members, or
// "ok": false and "error". A control is addressed by "window" (title or class name, or the id
// "windows" lists; the active window when absent), "name", optional "within" (name of an ancestor)
// and "index" (n-th match in tree order). Commands: windows, controls, control, texts, click,
// dblclick, hover, wheel, settext, key, idle, grab, notify, tray. Mouse commands take a control, or
// "x" and "y" in the window's coordinates instead of "name". Input commands answer first and then
// act, so a modal window opened by the action does not hold the answer back; "idle" waits for it.
// Input reaches a window under a modal box no more than a user's would. Internal.
#pragma once

#include <functional>
#include <string>

class QJsonObject;

namespace ts {

class AutomationCommands {
  public:
    using Reply = std::function<void(const std::string& line)>;
    // Runs one request line; `reply` is called exactly once (maybe later, for "idle").
    void Execute(const std::string& line, Reply reply);
};

}  // namespace ts
