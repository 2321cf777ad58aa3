// The contract between a list (or combo) and its rows: rows know their owner and index,
// the owner knows which row is selected and how rows look by default.
#pragma once

#include <string>

#include "toolkit/uitypes.h"

namespace ts {

class CControlUI;

// Row look shared by the rows of one list ("item..." attributes of the list element).
struct TListInfoUI {
    int nFont = -1;
    UINT uTextStyle = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    RECT rcTextPadding{8, 0, 8, 0};
    DWORD dwTextColor = 0;
    DWORD dwBkColor = 0;
    DWORD dwHotTextColor = 0;
    DWORD dwHotBkColor = 0;
    DWORD dwSelectedTextColor = 0;
    DWORD dwSelectedBkColor = 0;
    DWORD dwDisabledTextColor = 0;
    DWORD dwLineColor = 0;  // a line under every row when set
    std::string sBkImage, sHotImage, sSelectedImage;
};

class IListOwnerUI {
  public:
    virtual ~IListOwnerUI() = default;
    virtual int GetCurSel() const = 0;
    // Selects the row (−1 clears); sends "itemselect" (wParam new, lParam old index) when the
    // selection changes and bTriggerEvent is true.
    virtual bool SelectItem(int iIndex, bool bTakeFocus = false, bool bTriggerEvent = true) = 0;
    virtual TListInfoUI* GetListInfo() = 0;
    // A row was double-clicked or activated by Return.
    virtual void OnItemActivated(CControlUI* pItem) {}
    // A row's text changed (a combo shows the texts of its rows).
    virtual void OnItemChanged(CControlUI* pItem) {}
};

// Rows answer GetInterface("ListItem") with their IListItemUI*.
class IListItemUI {
  public:
    virtual ~IListItemUI() = default;
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int iIndex) = 0;
    virtual IListOwnerUI* GetOwner() const = 0;
    virtual void SetOwner(IListOwnerUI* pOwner) = 0;
    virtual bool IsSelected() const = 0;
    // Changes the row's selected state; with an owner, goes through the owner's SelectItem.
    virtual bool Select(bool bSelect = true, bool bTriggerEvent = true) = 0;
    // Sets the drawn state only (called by the owner).
    virtual void SetSelectedState(bool bSelected) = 0;
};

}  // namespace ts
