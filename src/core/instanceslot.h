// Holder of a manager's process instance. The owner (CoreServices, or a test) installs it
// explicitly; reaching for it before that is a programming error, reported loudly instead
// of dereferencing a null pointer.
#pragma once

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace ts {

template <typename T>
class InstanceSlot {
  public:
    explicit constexpr InstanceSlot(const char* name) : m_name(name) {}

    void Set(T* instance) { m_instance.store(instance, std::memory_order_release); }

    T& Get() const {
        T* instance = m_instance.load(std::memory_order_acquire);
        if (instance == nullptr) {
            std::fprintf(stderr, "fatal: %s::Instance() used while no instance is installed\n",
                         m_name);
            std::abort();
        }
        return *instance;
    }

  private:
    const char* m_name;
    std::atomic<T*> m_instance{nullptr};
};

}  // namespace ts
