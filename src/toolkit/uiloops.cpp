/*
 * Tracks nested Qt event loops so that one quit request ends all of them.
 */
#include "toolkit/uiloops.h"

#include <QEventLoop>
#include <algorithm>
#include <vector>

namespace ts::ui_loops {

namespace {
std::vector<QEventLoop*> g_loops;
bool g_quitPending = false;
int g_quitCode = 0;
}  // namespace

bool Exec(QEventLoop& loop) {
    // A pending quit stops new loops from starting. Each Exec returns true while the quit is
    // pending, and the outermost Exec clears it.
    if (!g_quitPending) {
        g_loops.push_back(&loop);
        loop.exec();
        g_loops.erase(std::remove(g_loops.begin(), g_loops.end(), &loop), g_loops.end());
    }
    const bool quit = g_quitPending;
    // The request is spent once the outermost loop has seen it.
    if (g_loops.empty()) g_quitPending = false;
    return quit;
}

void RequestQuit(int code) {
    g_quitPending = true;
    g_quitCode = code;
    for (QEventLoop* loop : g_loops) loop->exit(code);
}

int QuitCode() {
    return g_quitCode;
}
int Depth() {
    return static_cast<int>(g_loops.size());
}

}  // namespace ts::ui_loops
