/*
 * Polls the file system for pictures expected at given paths. When a file appears, it repaints the
 * widgets still alive that wait for it and runs callbacks whose owner still exists. A shared
 * static map keyed by path holds the waiters, and one timer parented to the application runs Look
 * while the map is non-empty. Registration needs an application object and does nothing without
 * one.
 */
#include "toolkit/awaitedpictures.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <vector>

#include "toolkit/uiutil.h"

namespace ts {

namespace {

// Paths are checked every 200 ms; a path not present 60 s after its first registration is dropped
// without repaint or callback.
constexpr int kLookIntervalMs = 200;
constexpr qint64 kGiveUpMs = 60 * 1000;

struct Callback {
    std::weak_ptr<void> owner;
    std::function<void()> then;
};

struct Awaited {
    std::vector<QPointer<QWidget>> widgets;
    std::vector<Callback> callbacks;
    // Set once, at the first registration for the path, so later calls do not push back the
    // deadline: registered at 0 s and again at 50 s, it is given up just after 60 s.
    qint64 since = 0;
};

std::map<std::string, Awaited>& Pictures() {
    static std::map<std::string, Awaited> pictures;
    return pictures;
}

// Goes with the application object, so no timer outlives the thread it belongs to.
QPointer<QTimer>& Timer() {
    static QPointer<QTimer> timer;
    return timer;
}

}  // namespace

void AwaitedPictures::Await(const std::string& path, QWidget* widget) {
    if (path.empty() || widget == nullptr || QCoreApplication::instance() == nullptr) return;
    Awaited& awaited = Pictures()[path];
    if (awaited.since == 0) awaited.since = QDateTime::currentMSecsSinceEpoch();
    bool known = false;
    // A widget is listed once per path; callbacks are not deduplicated, so registering one twice
    // runs it twice.
    for (const QPointer<QWidget>& w : awaited.widgets) known = known || w == widget;
    if (!known) awaited.widgets.emplace_back(widget);
    StartLooking();
}

void AwaitedPictures::WhenArrived(const std::string& path, std::weak_ptr<void> owner,
                                  std::function<void()> then) {
    if (path.empty() || !then || QCoreApplication::instance() == nullptr) return;
    Awaited& awaited = Pictures()[path];
    if (awaited.since == 0) awaited.since = QDateTime::currentMSecsSinceEpoch();
    awaited.callbacks.push_back({std::move(owner), std::move(then)});
    StartLooking();
}

void AwaitedPictures::StartLooking() {
    QPointer<QTimer>& timer = Timer();
    // QPointer turns null when the application deletes the timer, so a new timer is made on the
    // next call.
    if (timer == nullptr) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(kLookIntervalMs);
        QObject::connect(timer, &QTimer::timeout, [] { Look(); });
    }
    if (!timer->isActive()) timer->start();
}

int AwaitedPictures::Count() {
    return static_cast<int>(Pictures().size());
}

void AwaitedPictures::Look() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    auto& pictures = Pictures();
    // Run after the walk: a callback may await pictures again.
    std::vector<Callback> arrived;
    for (auto it = pictures.begin(); it != pictures.end();) {
        if (QFileInfo::exists(ui_util::Q(it->first))) {
            for (const QPointer<QWidget>& widget : it->second.widgets) {
                if (widget != nullptr) widget->update();
            }
            for (Callback& callback : it->second.callbacks) arrived.push_back(std::move(callback));
            it = pictures.erase(it);
        } else if (now - it->second.since > kGiveUpMs) {
            it = pictures.erase(it);
        } else {
            ++it;
        }
    }
    // The timer stops before the callbacks run, so a callback that awaits again restarts it
    // through StartLooking.
    if (pictures.empty() && Timer() != nullptr) Timer()->stop();
    for (const Callback& callback : arrived) {
        // The owner is checked as each runs: an earlier callback may have removed it.
        if (!callback.owner.expired()) callback.then();
    }
}

}  // namespace ts
