// Notification and event records, and the small interfaces windows implement.
#pragma once

#include <string>

#include "toolkit/uitypes.h"

namespace ts {

class CControlUI;

// A control notification, delivered to every INotifyUI registered with the paint manager.
// Type names: "windowinit", "click", "selectchanged", "itemclick", "itemselect",
// "itemactivate", "valuechanged", "movevaluechanged", "setfocus", "killfocus", "menu",
// "buttonhot", "dbclick", "timer", "textchanged", "return", "tabselect".
// pSender stays valid for the duration of the call; a queued notification whose sender has
// been destroyed in the meantime is dropped.
struct TNotifyUI {
    std::string sType;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse;  // window client coordinates
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// An input or timer event as a control receives it in CControlUI::DoEvent.
struct TEventUI {
    int Type = UIEVENT_UNKNOWN;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse;     // window client coordinates
    WPARAM chKey = 0;  // VK_* for key events
    WPARAM wKeyState = 0;
    WPARAM wParam = 0;  // timer id for UIEVENT_TIMER, wheel delta for UIEVENT_SCROLLWHEEL
    LPARAM lParam = 0;
};

// Receives the notifications of a paint manager (CPaintManagerUI::AddNotifier).
class INotifyUI {
  public:
    virtual ~INotifyUI() = default;
    virtual void Notify(TNotifyUI& msg) = 0;
};

// Sees window messages before any control (CPaintManagerUI::AddPreMessageFilter). Key
// presses arrive as WM_KEYDOWN with the key code in wParam; setting bHandled swallows them.
class IMessageFilterUI {
  public:
    virtual ~IMessageFilterUI() = default;
    virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;
};

// Asked by CDialogBuilder for every element whose class the toolkit does not know; returns a
// new control (owned by the tree it is added to) or nullptr to skip the element.
class IDialogBuilderCallback {
  public:
    virtual ~IDialogBuilderCallback() = default;
    virtual CControlUI* CreateControl(const std::string& pstrClass) = 0;
};

}  // namespace ts
