// Driving the event loop from GUI tests: waiting for a condition, letting events run, and a
// real click on a control. Shared by the test binaries of the windows, the rich content and
// the main window.
#pragma once

#include <functional>

namespace ts {
class CControlUI;
}

namespace ts::test {

// Runs the event loop (deferred deletions included, as the real loop would) until `done`
// holds or `timeoutMs` passed; true when it held.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Runs the event loop for a while.
void PumpEvents(int ms = 50);

// A real left click (press and release) at the centre of a control's widget.
void ClickControl(CControlUI* control);

}  // namespace ts::test
