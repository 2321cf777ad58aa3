// CTrayIconUI: the notification-area icon of a window, with a tooltip. Clicks reach the owner
// as its callback message (wParam the icon id, lParam WM_LBUTTONDOWN or WM_RBUTTONDOWN);
// TrackPopupMenu shows a menu at the cursor and returns the chosen command. Where the
// desktop has no notification area, IsAvailable() is false and Show() does nothing visible
// (the automation interface can still click the icon).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/uitypes.h"

namespace ts {

class WindowImplBase;

struct TMenuItemUI {
    UINT uId = 0;  // 0 with an empty text: a separator
    std::string sText;
    bool bEnabled = true;
};

class CTrayIconUI {
  public:
    CTrayIconUI();
    ~CTrayIconUI();

    static bool IsAvailable();
    bool Create(WindowImplBase* pOwner, UINT uCallbackMessage, UINT uIconId,
                const std::string& iconFile, const std::string& toolTip);
    void Show();
    void Hide();  // removes the icon from the notification area
    bool IsVisible() const;
    void SetToolTip(const std::string& toolTip);
    void SetIconFile(const std::string& iconFile);
    // A desktop notification from the icon for `seconds`; a hidden icon shows meanwhile.
    void ShowMessage(const std::string& title, const std::string& text, int seconds = 8);
    // Shows the menu at the cursor; returns the chosen id or 0.
    UINT TrackPopupMenu(const std::vector<TMenuItemUI>& items);
    // What a click does, for tests and automation: left (false) or right (true) button.
    void SimulateClick(bool bRight);
    // While a menu of TrackPopupMenu is open, chooses this command (automation).
    static bool ChooseOpenMenuCommand(UINT uId);
    // Every tray icon that is shown (automation).
    static std::vector<CTrayIconUI*> GetIcons();

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace ts
