#include "toolkit/uithread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <future>

#include "toolkit/uiwaitcall.h"

namespace ts {

bool IsUiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void RunOnUiThread(std::function<void()> fn) {
    if (!fn) return;
    if (IsUiThread()) {
        fn();
        return;
    }
    ui_detail::Post(std::move(fn));
}

namespace ui_detail {

// Calls from other threads wait while a request holds the UI thread (RunUnlessUiWaits), so
// they never run in the middle of an operation.
bool Post(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    return QMetaObject::invokeMethod(
        app, [fn = std::move(fn)]() mutable { RunUnlessUiWaits(std::move(fn)); },
        Qt::QueuedConnection);
}

bool RunBlocking(const std::function<void()>& fn) {
    if (IsUiThread()) {
        fn();
        return true;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    // The promise is kept by the queued call; a call dropped unrun (the application went)
    // breaks it, which releases this thread too.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ran = done->get_future();
    const bool queued = QMetaObject::invokeMethod(
        app,
        [&fn, done] {
            RunUnlessUiWaits([&fn, done] {
                fn();
                done->set_value();
            });
        },
        Qt::QueuedConnection);
    if (!queued) return false;
    done.reset();
    try {
        ran.get();
        return true;
    } catch (const std::future_error&) {
        return false;
    }
}

}  // namespace ui_detail
}  // namespace ts
