// What screen readers learn about controls: the role, name and states each control class
// reports, the accessibility factory that gives every control widget its interface, and the
// announcements of changing texts and of windows that want attention. UI thread only.
#pragma once

#include <string>

class QAccessibleEvent;

namespace ts {

class CControlUI;
class WindowImplBase;

// The roles a control reports (a subset of the platform's roles, by kind of control).
enum class AccessibleRole {
    Pane,          // layouts, containers and plain areas
    Graphic,       // a plain area that carries a picture and a name (a rich-content picture)
    Label,         // labels and texts
    PushButton,    // buttons
    RadioButton,   // options of a group, and options drawn as radio
    CheckBox,      // options without a group
    Text,          // edits
    PasswordText,  // edits in password mode
    ComboBox,
    Slider,
    ProgressBar,
    List,
    ListItem,
    PageTabList,  // tab layouts
    Document,     // web views
    Animation,    // the loading animation
};

AccessibleRole AccessibleRoleOf(CControlUI* control);
// Text (colour markup removed), else the accessible name given by the skin or the code, else
// the tooltip; edits are named by accessible name, tooltip, then their prompt text, never by
// their content; list rows by their visible texts; combos, sliders and progress bars by
// accessible name or tooltip.
std::string AccessibleNameOf(CControlUI* control);
// The value a reader may speak: an edit's text (never a password edit's), a combo's
// selected row, a slider's or progress bar's value.
std::string AccessibleValueOf(CControlUI* control);
// Whether the control is clicked through its accessible "press" action.
bool IsPressable(CControlUI* control);

// Registers the interface factory with Qt (once; further calls do nothing).
void EnsureAccessibility();

// The control's text or value changed: tells screen readers within its announce interval.
void AnnounceTextChange(CControlUI* control);
void AnnounceValueChange(CControlUI* control);

// Changes screen readers follow, told as they happen (nothing while none listens): the
// control's name (its text, tooltip or accessible name), its checked state, its value, and a
// list row that became the selection (the focus moves to it while its list has the focus).
void TellNameChanged(CControlUI* control);
void TellCheckedChanged(CControlUI* control);
void TellValueChanged(CControlUI* control);
void TellRowSelected(CControlUI* row);
// The keyboard moved onto a row or tile: while its list or grid has the focus, the reader's
// focus moves to it.
void TellItemFocused(CControlUI* item);
// The inner input of an edit or combo, which holds the focus a reader follows, carries the
// control's name.
void NameInnerWidget(CControlUI* control);

// Says `text` to the user of a screen reader: a download that ended, the exam's last minute,
// the connection lost or back. It becomes the description of the object the reader follows
// (the focused one, else the active window) until the focus moves on; readers present a
// changed description of that object.
void AnnounceToUser(const std::string& text);

// Every event the toolkit tells readers also goes to `observer` (nullptr: none). Qt passes
// events on only while a platform bridge is active, which an offscreen test never has.
using AccessibleObserver = void (*)(QAccessibleEvent* event);
void SetAccessibleObserver(AccessibleObserver observer);
// A window was shown: an alert window (skin role "alert") is announced with its text.
void AnnounceWindowShown(WindowImplBase* window);

}  // namespace ts
