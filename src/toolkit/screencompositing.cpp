#include "toolkit/screencompositing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/x11compositingwatch.h"

namespace ts {

namespace {

struct Watcher {
    QPointer<QObject> context;
    std::function<void(bool)> onChange;
};

struct CompositingState {
    std::optional<bool> forced;
    // What the display says; unknown until first asked.
    std::optional<bool> display;
    std::unique_ptr<X11CompositingWatch> x11;
    std::vector<Watcher> watchers;
};

CompositingState& State() {
    static CompositingState state;
    return state;
}

bool Current() {
    const CompositingState& s = State();
    return s.forced ? *s.forced : s.display.value_or(true);
}

// Drops the watchers whose context is gone (a closed window).
std::vector<Watcher>& LiveWatchers() {
    auto& watchers = State().watchers;
    std::erase_if(watchers, [](const Watcher& w) { return w.context.isNull(); });
    return watchers;
}

void Tell(bool composites) {
    // A watcher may add another (a window opened while switching): call a copy.
    const std::vector<Watcher> now = LiveWatchers();
    for (const Watcher& w : now) {
        if (w.context) w.onChange(composites);
    }
}

void DisplayChanged(bool composites) {
    const bool before = Current();
    State().display = composites;
    if (Current() != before) Tell(Current());
}

void AskDisplay() {
    CompositingState& s = State();
    if (s.display || qGuiApp == nullptr) return;
    if (QGuiApplication::platformName() == "xcb") {
        s.x11 = std::make_unique<X11CompositingWatch>(&DisplayChanged);
        s.display = s.x11->Composites();
    } else {
        s.display = true;
    }
    // The watch belongs to this application's connection; another application asks anew.
    qAddPostRoutine([] {
        State().x11.reset();
        State().display.reset();
    });
}

}  // namespace

bool ScreenComposites() {
    AskDisplay();
    return Current();
}

void WatchScreenCompositing(QObject* context, std::function<void(bool)> onChange) {
    AskDisplay();
    LiveWatchers().push_back({context, std::move(onChange)});
}

void SetScreenCompositesForTest(std::optional<bool> composites) {
    AskDisplay();
    const bool before = Current();
    State().forced = composites;
    if (Current() != before) Tell(Current());
}

}  // namespace ts
