// Lets long waits inside request handlers (delays, throttling) end when the service stops.
#pragma once

#include <condition_variable>
#include <mutex>

namespace demo {

class StopSignal {
  public:
    // Waits up to ms; false when the service is stopping.
    bool WaitFor(int ms);
    void Raise();
    bool Raised() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool raised_ = false;
};

}  // namespace demo
