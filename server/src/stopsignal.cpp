/*
 * Lets waiting threads wake as soon as Raise is called: the flag is guarded by the mutex and every
 * change to it is announced on the condition variable.
 */
#include "stopsignal.h"

#include <chrono>

namespace demo {

bool StopSignal::WaitFor(int ms) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return raised_; });
    return !raised_;
}

void StopSignal::Raise() {
    {
        std::lock_guard lock(mutex_);
        raised_ = true;
    }
    cv_.notify_all();
}

bool StopSignal::Raised() const {
    std::lock_guard lock(mutex_);
    return raised_;
}

}  // namespace demo
