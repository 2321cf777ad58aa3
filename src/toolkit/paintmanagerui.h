// CPaintManagerUI: the control tree of one window and everything around it: lookup by name
// and point, notifications to the registered notifiers (at once or queued), the key filters,
// control timers, the font table, option groups and per-class default attributes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/uinotify.h"
#include "toolkit/uitypes.h"

namespace ts {

class CControlUI;
class WindowImplBase;

// One entry of the font table (skin element <Font>). Sizes are in pixels.
struct TFontInfoUI {
    std::string sName;
    int iSize = 12;
    bool bBold = false;
    bool bUnderline = false;
    bool bItalic = false;
};

class CPaintManagerUI {
  public:
    CPaintManagerUI();
    ~CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    // The module handle of the platform; kept for the window code's start-up sequence.
    static void SetInstance(void* hInstance);
    static void* GetInstance();
    // The installation folder (ends with "/").
    static std::string GetInstancePath();

    void Init(WindowImplBase* pWindow);
    WindowImplBase* GetPaintWindow() const;
    // The skin folder relative files are looked up in first (then the installation folder).
    void SetSkinFolder(const std::string& folder);
    std::string GetSkinFolder() const;
    // The existing file a skin reference names ("" when none): absolute paths as they are,
    // ".\\x\\y" and "x/y" against the skin folder, then the installation folder.
    std::string ResolvePath(const std::string& file) const;
    // The same without a manager: against the installation folder (and skinFolder first).
    static std::string ResolveResourcePath(const std::string& file, const std::string& skinFolder);

    // The root control (owned from now on); the previous root is destroyed.
    bool AttachDialog(CControlUI* pControl);
    CControlUI* GetRoot() const;
    // Destroys the control tree (the window is going away).
    void DestroyRoot();
    // Attaches a subtree built for this window (the builder does it for its parent).
    bool InitControls(CControlUI* pControl, CControlUI* pParent = nullptr);

    // Lookup. By name: the first such control in tree order, nullptr when absent.
    CControlUI* FindControl(const std::string& name) const;
    // The deepest visible control at a point of the window's client area.
    CControlUI* FindControl(POINT pt) const;
    CControlUI* FindSubControlByName(CControlUI* pParent, const std::string& name) const;
    // Every control of that name in tree order.
    std::vector<CControlUI*> FindControls(const std::string& name) const;

    // Notifications go to every notifier in registration order. Queued ones are delivered
    // after the current event, in order, and dropped when the sender is gone by then.
    bool AddNotifier(INotifyUI* pNotifier);
    bool RemoveNotifier(INotifyUI* pNotifier);
    void SendNotify(TNotifyUI& msg, bool bAsync = false);
    void SendNotify(CControlUI* pControl, const std::string& type, WPARAM wParam = 0,
                    LPARAM lParam = 0, bool bAsync = false);

    // Filters see key presses (WM_KEYDOWN) of the window before its controls do.
    bool AddPreMessageFilter(IMessageFilterUI* pFilter);
    bool RemovePreMessageFilter(IMessageFilterUI* pFilter);
    // Runs the filters; true when one of them handled the message.
    bool PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);

    // Control timers: the control receives UIEVENT_TIMER (and by default sends "timer" with
    // wParam the id). Setting an id again restarts it.
    bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse);
    bool KillTimer(CControlUI* pControl, UINT nTimerID);
    void KillTimer(CControlUI* pControl);
    void RemoveAllTimers();

    // The font table. Index −1 (or an unknown index) is the default font.
    void AddFont(int id, const TFontInfoUI& font, bool bDefault = false);
    bool HasFont(int id) const;
    TFontInfoUI GetFontInfo(int id) const;
    void SetDefaultFont(const TFontInfoUI& font);
    // Colours used when a control gives none.
    DWORD GetDefaultFontColor() const;
    void SetDefaultFontColor(DWORD dwColor);
    DWORD GetDefaultDisabledColor() const;
    void SetDefaultDisabledColor(DWORD dwColor);

    // Option groups of this window (COptionUI registers itself).
    void AddOptionGroup(const std::string& group, CControlUI* pControl);
    std::vector<CControlUI*> GetOptionGroup(const std::string& group) const;
    void RemoveOptionGroup(const std::string& group, CControlUI* pControl);
    void RemoveAllOptionGroups();

    // Attributes applied to every control of a class before its own (<Default> in skins).
    void AddDefaultAttributeList(const std::string& className, const std::string& list);
    std::string GetDefaultAttributeList(const std::string& className) const;
    void RemoveAllDefaultAttributeList();

    // Window attributes from the skin's <Window> element.
    SIZE GetInitSize() const { return m_szInit; }
    void SetInitSize(int cx, int cy);
    SIZE GetMinInfo() const { return m_szMin; }
    void SetMinInfo(int cx, int cy);
    SIZE GetMaxInfo() const { return m_szMax; }
    void SetMaxInfo(int cx, int cy);
    RECT GetCaptionRect() const { return m_rcCaption; }  // l, t margins; r; b = height
    void SetCaptionRect(RECT rc) { m_rcCaption = rc; }
    RECT GetSizeBox() const { return m_rcSizeBox; }
    void SetSizeBox(RECT rc) { m_rcSizeBox = rc; }
    SIZE GetRoundCorner() const { return m_szRoundCorner; }
    void SetRoundCorner(int cx, int cy);
    int GetShadowSize() const { return m_nShadow; }
    void SetShadowSize(int n) { m_nShadow = n; }
    DWORD GetWindowBorderColor() const { return m_dwBorderColor; }
    void SetWindowBorderColor(DWORD c) { m_dwBorderColor = c; }

    CControlUI* GetFocus() const;
    void SetFocus(CControlUI* pControl);

    // Keyboard reach (keyboardfocus.h). Keys the window's filters left alone: Tab and
    // Shift+Tab move the focus through the Tab stops, Enter and Space click the focused
    // control, the arrows move through the focused option's group. True when the key was used.
    bool HandleNavigationKey(WPARAM vk, bool bShift);
    // Moves the focus to the next (previous) Tab stop, wrapping around; false when none.
    bool MoveFocus(bool bForward);
    // Focuses the control as the keyboard does: its focus ring shows.
    void SetKeyboardFocus(CControlUI* pControl);
    // The focus ring shows while the focus came from the keyboard, until the next press of
    // the mouse in the window.
    bool IsFocusRingShown() const;
    void HideFocusRing();
    // The colour of the focus ring (skin <Window accentcolor>).
    DWORD GetAccentColor() const { return m_dwAccentColor; }
    void SetAccentColor(DWORD c) { m_dwAccentColor = c; }
    // What the window is to screen readers (skin <Window role>): "" a frame, "alert" a message
    // box announced when shown.
    std::string GetWindowRole() const { return m_sWindowRole; }
    void SetWindowRole(const std::string& role) { m_sWindowRole = role; }
    // The control that takes the focus when the window is shown (skin <Window focus>).
    std::string GetInitialFocus() const { return m_sInitialFocus; }
    void SetInitialFocus(const std::string& name) { m_sInitialFocus = name; }
    // The window was shown: initial focus, and the announcement of an alert.
    void OnWindowShown();

    // Internal bookkeeping of controls joining and leaving the tree (names, focus, timers).
    void OnControlAttached(CControlUI* pControl);
    void OnControlDetached(CControlUI* pControl);
    void OnControlRenamed(CControlUI* pControl, const std::string& oldName);
    void OnControlFocused(CControlUI* pControl, bool bFocused);

    std::weak_ptr<void> Lifetime() const { return m_life; }

    // Every live manager (automation).
    static std::vector<CPaintManagerUI*> GetPaintManagers();

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    WindowImplBase* m_pWindow = nullptr;
    std::string m_sSkinFolder;
    SIZE m_szInit{0, 0};
    SIZE m_szMin{0, 0};
    SIZE m_szMax{0, 0};
    RECT m_rcCaption;
    RECT m_rcSizeBox;
    SIZE m_szRoundCorner;
    int m_nShadow = 0;
    DWORD m_dwBorderColor = 0;
    DWORD m_dwAccentColor = 0xFFF12C1D;
    std::string m_sWindowRole;
    std::string m_sInitialFocus;
    bool m_bFocusRing = false;
};

}  // namespace ts
