// The UI thread and how other threads reach it. Widgets are only ever touched on the UI
// thread (the thread of the application object); every public toolkit call made on another
// thread is marshalled there: calls without a result are queued and return at once, calls
// with a result block until the UI thread has answered. Calls from one thread run in the
// order they were made.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace ts {

// True on the thread of the application object (or on any thread while none exists).
bool IsUiThread();

// Runs fn on the UI thread: at once when called there, else queued (returns immediately).
void RunOnUiThread(std::function<void()> fn);

namespace ui_detail {
// Queues fn for the UI thread to run as soon as it gets to it; false when there is no
// application to run it.
bool Queue(std::function<void()> fn);
// Queues fn for the UI thread, which runs it once no request holds it (RunUnlessUiWaits);
// false when there is no application to run it.
bool Post(std::function<void()> fn);
// Runs fn on the UI thread and waits for it; false when it could not be run.
bool RunBlocking(const std::function<void()>& fn);

// Runs fn on the UI thread only while the object behind `life` still exists.
inline void PostGuarded(std::weak_ptr<void> life, std::function<void()> fn) {
    Post([life = std::move(life), fn = std::move(fn)] {
        if (!life.expired()) fn();
    });
}

template <class F>
auto CallBlocking(F&& fn) -> decltype(fn()) {
    using R = decltype(fn());
    if constexpr (std::is_void_v<R>) {
        RunBlocking([&] { fn(); });
    } else {
        std::optional<std::decay_t<R>> result;
        RunBlocking([&] { result.emplace(fn()); });
        if (result) return std::move(*result);
        return std::decay_t<R>{};
    }
}

template <class F>
auto CallGuarded(std::weak_ptr<void> life, F&& fn) -> decltype(fn()) {
    return CallBlocking([&]() -> decltype(fn()) {
        using R = decltype(fn());
        if (life.expired()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return std::decay_t<R>{};
        }
        return fn();
    });
}
}  // namespace ui_detail

// Runs fn on the UI thread and returns its result (blocking when called elsewhere).
template <class F>
auto CallOnUiThread(F&& fn) -> decltype(fn()) {
    if (IsUiThread()) return fn();
    return ui_detail::CallBlocking(std::forward<F>(fn));
}

}  // namespace ts

// Marshalling for member functions of objects that have `std::weak_ptr<void> Lifetime()`.
// TS_UI_POST(stmt): off the UI thread, queue `stmt` (arguments copied) and return.
// TS_UI_CALL(expr): off the UI thread, evaluate `expr` on it and return the result.
#define TS_UI_POST(...)                                                                   \
    do {                                                                                  \
        if (!::ts::IsUiThread()) {                                                        \
            ::ts::ui_detail::PostGuarded(this->Lifetime(), [=, this]() { __VA_ARGS__; }); \
            return;                                                                       \
        }                                                                                 \
    } while (0)
#define TS_UI_CALL(...)                                                               \
    do {                                                                              \
        if (!::ts::IsUiThread())                                                      \
            return ::ts::ui_detail::CallGuarded(this->Lifetime(),                     \
                                                [&, this]() { return __VA_ARGS__; }); \
    } while (0)
