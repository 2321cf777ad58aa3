// WindowRef: a reference to a window that closes (and deletes) itself, such as the player.
// It holds the window's lifetime token beside the pointer, so Get() answers nullptr once the
// window has gone instead of a dangling pointer. UI thread only.
#pragma once

#include <memory>

#include "toolkit/windowimplbase.h"

namespace ts {

template <class T>
class WindowRef {
  public:
    void Reset(T* window = nullptr) {
        m_window = window;
        m_life = window != nullptr ? window->Lifetime() : std::weak_ptr<void>();
    }
    T* Get() const { return m_life.expired() ? nullptr : m_window; }
    explicit operator bool() const { return Get() != nullptr; }
    // Closes the window when it is still open, and forgets it.
    void Close(UINT code = IDOK) {
        if (T* window = Get(); window != nullptr && window->IsWindow()) window->Close(code);
        Reset();
    }

  private:
    T* m_window = nullptr;
    std::weak_ptr<void> m_life;
};

}  // namespace ts
