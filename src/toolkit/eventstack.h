// The events being handled now, innermost last, and deletions that wait for them. A handler
// may run a nested event loop (a modal box, a request's wait, a file dialog); anything can
// happen inside it, including the removal of the very control whose event is on the stack.
// Such a control, its widget and its window are taken out of sight at once but deleted only
// once no event of theirs is on the stack any more. Internal; UI thread only.
#pragma once

#include <functional>

class QWidget;

namespace ts {

class CControlUI;
class CPaintManagerUI;

namespace event_stack {

// Marks an event of `control` (arrived through `widget`, may be nullptr) of the window of
// `manager` as being handled for the scope's life.
class Scope {
  public:
    Scope(CControlUI* control, QWidget* widget, const CPaintManagerUI* manager);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// Whether an event that came through `tree` or a widget inside it is being handled.
bool HoldsWidget(const QWidget* tree);
// Whether an event of `control` or of a control inside it is being handled.
bool HoldsControl(const CControlUI* control);
// Whether any event of the window of `manager` is being handled.
bool HoldsWindow(const CPaintManagerUI* manager);

// Runs `fn` after the event being handled now has returned to its loop and once `held` is
// false (asked again each time an event ends).
void WhenReleased(std::function<bool()> held, std::function<void()> fn);

// Deletes the widget now, or hides it, takes it out of its parent's tree and deletes it once
// no event that came through it or a widget inside it is being handled.
void DeleteWidget(QWidget* widget);

}  // namespace event_stack
}  // namespace ts
