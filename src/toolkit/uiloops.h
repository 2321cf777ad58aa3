// The stack of running event loops (modal windows and the application loop) and the quit
// request that ends them all. Internal.
#pragma once

class QEventLoop;

namespace ts::ui_loops {

// Runs the loop; true when it ended because of a quit request (then QuitCode() applies).
bool Exec(QEventLoop& loop);
void RequestQuit(int code);
int QuitCode();
int Depth();

}  // namespace ts::ui_loops
