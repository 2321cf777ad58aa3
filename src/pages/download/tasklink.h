// TaskLink: how a task-loading thread reaches the main window. The thread may outlive the
// window (its wait at exit is bounded), so it never touches the window or a section directly:
// every such use runs on the UI thread, and only while the window's token lives. Once the
// window is gone those calls are skipped, and the thread ends without touching anything of it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "toolkit/uithread.h"

namespace ts {

class TaskLink {
  public:
    TaskLink(std::weak_ptr<void> window, std::shared_ptr<const std::atomic<bool>> closing)
        : m_window(std::move(window)), m_closing(std::move(closing)) {}

    // True once the window closes (or is gone): the thread starts nothing new.
    bool IsClosing() const { return m_window.expired() || (m_closing && m_closing->load()); }

    // Runs fn on the UI thread and waits for it; false, with fn not run, when the window is
    // gone by then.
    bool Run(const std::function<void()>& fn) const {
        bool ran = false;
        ui_detail::RunBlocking([&] {
            if (!m_window.expired()) {
                fn();
                ran = true;
            }
        });
        return ran;
    }

    // Queues fn for the UI thread, which runs it only if the window still lives then.
    void Post(std::function<void()> fn) const { ui_detail::PostGuarded(m_window, std::move(fn)); }

  private:
    std::weak_ptr<void> m_window;
    std::shared_ptr<const std::atomic<bool>> m_closing;
};

}  // namespace ts
