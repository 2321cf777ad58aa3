// Input for windows under a modal box. Qt blocks presses, releases, moves and keys that the
// window system sends to a window under a WindowModal one, but lets double clicks, wheel
// turns, context menus and events sent by the program itself through; a second click on a
// row would then open a second box over the first. While a window runs modally over its
// owner, the owner and every window that owns it take no input at all. Internal; UI thread.
#pragma once

class QEvent;
class QWidget;

namespace ts::modal_gate {

// For the life of the object, `modalHost` (a window whose parent is its owner's window)
// blocks its owners.
class Blocking {
  public:
    explicit Blocking(QWidget* modalHost);
    ~Blocking();
    Blocking(const Blocking&) = delete;
    Blocking& operator=(const Blocking&) = delete;
};

// Whether the window of `widget` is under a running modal window.
bool IsBlocked(const QWidget* widget);

// Mouse, wheel, key, touch, drag and context-menu events.
bool IsUserInput(const QEvent* event);

}  // namespace ts::modal_gate
