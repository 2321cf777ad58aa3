// Driving the event loop from GUI tests: waiting for a condition, letting events run, a real
// click on a control, and keeping a picture of a window for people to look at. Shared by the test
// binaries of the windows, the rich content and the main window.
#pragma once

#include <functional>
#include <string>

namespace ts {
class CControlUI;
class WindowImplBase;
}  // namespace ts

namespace ts::test {

// Runs the event loop (deferred deletions included, as the real loop would) until `done`
// holds or `timeoutMs` passed; true when it held.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Runs the event loop for a while.
void PumpEvents(int ms = 50);

// A real left click (press and release) at the centre of a control's widget.
void ClickControl(CControlUI* control);

// Saves a picture of a window (as its widgets paint it) into the artifact folder
// (TESSALY_E2E_ARTIFACTS, else "e2e-artifacts"); the file's path, "" on failure.
std::string KeepPicture(WindowImplBase& window, const std::string& name);

}  // namespace ts::test
