#include "toolkit/uiwaitcall.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <deque>
#include <memory>
#include <thread>

#include "toolkit/modalgate.h"
#include "toolkit/threadhandover.h"
#include "toolkit/uithread.h"

namespace ts {

namespace {

constexpr int kBusyCursorDelayMs = 150;  // quick calls do not flicker the cursor

bool g_waiting = false;                        // UI thread only
std::deque<std::function<void()>> g_deferred;  // UI thread only

// Drops what the user does while the UI thread waits; a close request from the desktop is
// refused (the user may ask again once the window answers).
class InputGate : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        TakeOver(event);
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return modal_gate::IsUserInput(event);
    }
};

void RunDeferred() {
    while (!g_waiting && !g_deferred.empty()) {
        std::function<void()> fn = std::move(g_deferred.front());
        g_deferred.pop_front();
        fn();
    }
}

}  // namespace

bool IsUiWaiting() {
    return IsUiThread() && g_waiting;
}

void RunUnlessUiWaits(std::function<void()> fn) {
    if (!fn) return;
    if (!g_waiting) {
        fn();
        return;
    }
    g_deferred.push_back(std::move(fn));
}

void RunWhileUiWaits(const std::function<void()>& work) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || !IsUiThread() || g_waiting) {
        work();
        return;
    }
    QEventLoop loop;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    QPointer<QEventLoop> guard(&loop);
    std::thread helper([&work, finished, guard] {
        work();
        finished->store(true);
        // Not Post: that would wait for this very wait to end.
        ui_detail::Queue([guard] {
            if (guard) guard->quit();
        });
    });

    InputGate gate;
    app->installEventFilter(&gate);
    g_waiting = true;
    bool cursorShown = false;
    QTimer cursorTimer;
    cursorTimer.setSingleShot(true);
    QObject::connect(&cursorTimer, &QTimer::timeout, [&] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        cursorShown = true;
    });
    cursorTimer.start(kBusyCursorDelayMs);
    if (!finished->load()) {
        loop.exec();
    }
    helper.join();
    cursorTimer.stop();
    if (cursorShown) {
        QApplication::restoreOverrideCursor();
    }
    g_waiting = false;
    app->removeEventFilter(&gate);
    // What waited runs after the current handler, as it would have without the wait.
    if (!g_deferred.empty()) {
        QTimer::singleShot(0, app, [] { RunDeferred(); });
    }
}

}  // namespace ts
