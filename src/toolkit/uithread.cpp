#include "toolkit/uithread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <atomic>
#include <future>

#include "toolkit/threadhandover.h"
#include "toolkit/uiwaitcall.h"

namespace ts {

namespace {

// One call for the UI thread, built completely by the thread that queues it.
class UiCallEvent : public QEvent {
  public:
    explicit UiCallEvent(std::function<void()> fn) : QEvent(Type()), m_fn(std::move(fn)) {}
    static QEvent::Type Type() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    void Run() { m_fn(); }

  private:
    std::function<void()> m_fn;
};

// Runs the queued calls on the UI thread. It is made there with the application object and
// goes with it; calls still queued then are dropped unrun.
class UiCallReceiver : public QObject {
  public:
    explicit UiCallReceiver(QObject* app);
    ~UiCallReceiver() override;
    bool event(QEvent* event) override;
};

std::atomic<UiCallReceiver*> g_receiver{nullptr};

UiCallReceiver::UiCallReceiver(QObject* app) : QObject(app) {
    g_receiver.store(this);
}

UiCallReceiver::~UiCallReceiver() {
    UiCallReceiver* self = this;
    g_receiver.compare_exchange_strong(self, nullptr);
}

bool UiCallReceiver::event(QEvent* event) {
    TakeOver(event);
    if (event->type() != UiCallEvent::Type()) return QObject::event(event);
    static_cast<UiCallEvent*>(event)->Run();
    return true;
}

void MakeReceiver() {
    new UiCallReceiver(QCoreApplication::instance());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(MakeReceiver)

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

bool Queue(std::function<void()> fn) {
    UiCallReceiver* receiver = g_receiver.load();
    if (receiver == nullptr) return false;
    auto* call = new UiCallEvent(std::move(fn));
    HandOver(call);
    QCoreApplication::postEvent(receiver, call);
    return true;
}

// Calls from other threads wait while a request holds the UI thread (RunUnlessUiWaits), so
// they never run in the middle of an operation.
bool Post(std::function<void()> fn) {
    return Queue([fn = std::move(fn)]() mutable { RunUnlessUiWaits(std::move(fn)); });
}

bool RunBlocking(const std::function<void()>& fn) {
    if (IsUiThread()) {
        fn();
        return true;
    }
    // The promise is kept by the queued call; a call dropped unrun (the application went)
    // breaks it, which releases this thread too.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ran = done->get_future();
    const bool queued = Post([&fn, done] {
        fn();
        done->set_value();
    });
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
