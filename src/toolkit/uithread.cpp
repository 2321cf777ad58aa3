#include "toolkit/uithread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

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

bool Post(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    return QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

bool RunBlocking(const std::function<void()>& fn) {
    if (IsUiThread()) {
        fn();
        return true;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    return QMetaObject::invokeMethod(
        app, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

}  // namespace ui_detail
}  // namespace ts
