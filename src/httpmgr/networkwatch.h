// Tells when the machine's network may have come back, so that a service known to be away is
// asked again at once instead of after the rest of its backoff: an interface's link, address
// or route appeared (the kernel's routing messages), or the machine woke from suspend (the
// boot clock, which counts the time asleep, ran ahead of the monotonic one). The kernel is
// asked directly: the program links no network-information library.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace ts {

class NetworkWatch {
  public:
    // `changed` runs on the watch's own thread. Without the kernel's routing messages (no
    // socket for them), only a wake-up is noticed.
    explicit NetworkWatch(std::function<void()> changed);
    ~NetworkWatch();  // stops the thread
    NetworkWatch(const NetworkWatch&) = delete;
    NetworkWatch& operator=(const NetworkWatch&) = delete;

    // Whether a routing message of this type may bring the network back.
    static bool MayBringNetworkBack(std::uint16_t messageType);
    // Whether the machine slept between two readings of both clocks.
    static bool SleptBetween(std::chrono::nanoseconds monotonic, std::chrono::nanoseconds boot);

  private:
    void Run();
    bool ReadMessages();  // true when one of them may bring the network back

    std::function<void()> m_changed;
    int m_socket = -1;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
};

}  // namespace ts
