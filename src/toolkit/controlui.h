// CControlUI: the base of every control. A control is a plain object (its properties) that
// is shown by a widget created on the UI thread when the control first needs one; it is
// owned by its parent container (or, for the root, by the paint manager). Every public call
// may be made from any thread (see uithread.h).
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/uinotify.h"
#include "toolkit/uitypes.h"

class QWidget;
class QPainter;

namespace ts {

class CPaintManagerUI;
class CContainerUI;
class ControlWidget;

class CControlUI {
  public:
    CControlUI();
    virtual ~CControlUI();
    CControlUI& operator=(const CControlUI&) = delete;

    // Identity. GetClass is the C++ class ("ButtonUI"); GetInterface answers the kind names
    // ("Control", "Label", "Text", "Button", "Option", "Edit", "Container", ...) with the
    // object or nullptr.
    virtual std::string GetClass() const;
    virtual void* GetInterface(std::string_view name);
    std::string GetName() const;
    void SetName(const std::string& name);
    CPaintManagerUI* GetManager() const;
    CControlUI* GetParent() const;

    // Texts (UTF-8). Labels and buttons show "{c #RRGGBB}..{/c}" colour markup.
    virtual std::string GetText() const;
    virtual void SetText(const std::string& text);
    std::string GetToolTip() const;
    void SetToolTip(const std::string& text);
    std::string GetUserData() const;
    void SetUserData(const std::string& text);
    // The name a screen reader gives a control that shows neither text nor tooltip (skin
    // attribute "accessiblename").
    std::string GetAccessibleName() const;
    void SetAccessibleName(const std::string& name);
    // What a screen reader takes the control for when its kind says otherwise (skin attribute
    // "accessiblerole": "checkbox", "radio", "button", "graphic", "label"; "" by kind), and
    // the checked state of a control taken as a check box or radio button whose state the
    // code keeps (a button drawn as a check box).
    std::string GetAccessibleRole() const;
    void SetAccessibleRole(const std::string& role);
    bool IsAccessibleChecked() const;
    void SetAccessibleChecked(bool checked);
    // Text changes of a control the user waits on reach screen readers at most once per this
    // many milliseconds, the latest text last (skin attribute "announce"; 0: not announced).
    int GetAnnounceInterval() const;
    void SetAnnounceInterval(int ms);
    // Place in the window's Tab order (skin attribute "taborder"): controls with a number
    // come first, by number; the rest follow in reading order.
    int GetTabOrder() const;
    void SetTabOrder(int order);

    // The tag: either a number or a shared record (the row's record). A record tag is owned
    // jointly by every control that carries it and freed with the last of them; GetTag<T>()
    // returns it when it was stored as std::shared_ptr<T> (exact type), else nullptr.
    // GetTag() returns the number, 0 when the tag is a record or unset.
    void SetTag(UINT_PTR value);
    UINT_PTR GetTag() const;
    template <class T>
    void SetTag(std::shared_ptr<T> record) {
        SetTagAny(std::any(std::move(record)));
    }
    template <class T>
    std::shared_ptr<T> GetTag() const {
        std::any tag = GetTagAny();
        if (auto* p = std::any_cast<std::shared_ptr<T>>(&tag)) return *p;
        return nullptr;
    }
    void ClearTag();
    void SetTagAny(std::any tag);
    std::any GetTagAny() const;

    // State.
    virtual bool IsVisible() const;  // this control's own flag
    virtual void SetVisible(bool bVisible = true);
    bool IsVisibleInTree() const;  // this control and all its parents visible
    virtual bool IsEnabled() const;
    virtual void SetEnabled(bool bEnable = true);
    bool IsMouseEnabled() const;
    void SetMouseEnabled(bool bEnable = true);  // false: mouse events go to the parent
    bool IsFocused() const;
    virtual void SetFocus();
    bool IsContextMenuUsed() const;
    void SetContextMenuUsed(bool bMenuUsed);  // right click sends "menu"

    // Look. Colours are 0xAARRGGBB (alpha 0 means "none").
    DWORD GetBkColor() const;
    void SetBkColor(DWORD dwColor);
    std::string GetBkImage() const;
    void SetBkImage(const std::string& image);  // image attribute string, see imageattr.h
    DWORD GetBorderColor() const;
    void SetBorderColor(DWORD dwColor);
    int GetBorderSize() const;
    void SetBorderSize(int size);
    SIZE GetBorderRound() const;
    void SetBorderRound(SIZE cxyRound);

    // Geometry. GetPos is in the window's client coordinates (empty before it is shown).
    RECT GetPos() const;
    int GetWidth() const;
    int GetHeight() const;
    RECT GetPadding() const;  // outer margin (l, t, r, b)
    void SetPadding(RECT rcPadding);
    int GetFixedWidth() const;  // 0: takes its share of the free space
    void SetFixedWidth(int cx);
    int GetFixedHeight() const;
    void SetFixedHeight(int cy);
    int GetMinWidth() const;
    void SetMinWidth(int cx);
    int GetMaxWidth() const;
    void SetMaxWidth(int cx);
    int GetMinHeight() const;
    void SetMinHeight(int cy);
    int GetMaxHeight() const;
    void SetMaxHeight(int cy);
    bool IsFloat() const;  // placed at its "pos" inside the parent, outside the flow
    void SetFloat(bool bFloat = true);
    RECT GetFloatPos() const;
    void SetFloatPos(RECT rc);  // relative to the parent's top-left; right/bottom = l+w, t+h
    // The size the control asks for in a scrolling direction (fixed size, else its content).
    virtual SIZE EstimateSize(SIZE szAvailable);

    // Attributes by name, as in skin files ("bkcolor", "padding", "text", ...).
    virtual void SetAttribute(const std::string& name, const std::string& value);
    void ApplyAttributeList(const std::string& list);  // name="value" name2="value2" ...

    // Redraw and relayout.
    void Invalidate();
    void NeedUpdate();        // own size changed
    void NeedParentUpdate();  // the parent must lay out again

    // Events (UI thread): Event routes to DoEvent, or to the parent when the mouse is disabled.
    void Event(TEventUI& event);
    virtual void DoEvent(TEventUI& event);
    virtual bool Activate();  // what a click does (buttons send "click"); false if disabled

    // Attaching to a window (called by containers and the paint manager).
    virtual void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true);
    virtual void Init();  // once attached: DoInit
    virtual void DoInit() {}

    // The widget behind the control, created on first use (UI thread only).
    QWidget* GetWidget();
    bool HasWidget() const;
    // The native window of the control's widget, for outside renderers (video output).
    unsigned long long GetNativeWindowId();

    // Guards queued calls: expires when the control is destroyed.
    std::weak_ptr<void> Lifetime() const { return m_life; }

    // Painting (UI thread), called by the widget. Override the parts.
    virtual void DoPaint(QPainter& painter);
    virtual void PaintBkColor(QPainter& painter);
    virtual void PaintBkImage(QPainter& painter);
    virtual void PaintStatusImage(QPainter& painter) {}
    virtual void PaintText(QPainter& painter) {}
    virtual void PaintBorder(QPainter& painter);
    // Draws an image attribute string into the control's rectangle; false when nothing drawn.
    bool DrawImage(QPainter& painter, const std::string& image);

  protected:
    // Copies the properties of a control attached to nothing (a row layout's prototype, see
    // CDialogBuilder): the copy starts without manager, parent, widget, children or Init.
    CControlUI(const CControlUI& other);
    // Creates the widget; subclasses with inner Qt widgets override it and apply their state.
    virtual ControlWidget* CreateWidget();
    // The widget, or nullptr when it was not created yet.
    ControlWidget* Widget() const;
    // Called when the parent is set or cleared, before SetManager of the children.
    void SetParentInternal(CControlUI* pParent);
    // Destroys the widget tree (before the control goes away); containers also do children.
    virtual void ReleaseWidget();
    // Re-applies everything the widget shows (after creation).
    virtual void ApplyToWidget();
    // Whether the widget takes mouse presses (clickable kinds) and key presses.
    virtual bool WantsMouse() const { return false; }
    virtual bool WantsKeys() const { return false; }
    // Sends a notification through the manager, when attached.
    void Notify(const std::string& type, WPARAM wParam = 0, LPARAM lParam = 0, bool bAsync = false);

    CPaintManagerUI* m_pManager = nullptr;
    CControlUI* m_pParent = nullptr;
    std::string m_sName;
    std::string m_sText;
    std::string m_sToolTip;
    std::string m_sUserData;
    std::string m_sAccessibleName;
    std::string m_sAccessibleRole;
    bool m_bAccessibleChecked = false;
    int m_nAnnounceMs = 0;
    int m_nTabOrder = 0;
    std::any m_tag;
    bool m_bVisible = true;
    bool m_bEnabled = true;
    bool m_bMouseEnabled = true;
    bool m_bMenuUsed = false;
    bool m_bFloat = false;
    bool m_bInited = false;
    DWORD m_dwBkColor = 0;
    std::string m_sBkImage;
    DWORD m_dwBorderColor = 0;
    int m_nBorderSize = 0;
    SIZE m_cxyBorderRound;
    RECT m_rcPadding;
    RECT m_rcFloat;
    SIZE m_cxyFixed;
    SIZE m_cxyMin;
    SIZE m_cxyMax{9999, 9999};

  private:
    friend class ControlWidget;
    friend class CContainerUI;
    friend class CPaintManagerUI;
    friend class CDialogBuilder;  // copies prototype rows
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    ControlWidget* m_pWidget = nullptr;
};

}  // namespace ts
