// CListUI: a scrolling column of rows (CListLabelElementUI, CListContainerElementUI or any
// control) with one selected row. Selection changes send "itemselect" from the list
// (wParam new index, lParam old index). Up/Down keys move the selection; Enter and Space send
// what a click on the selected row sends. Rows are controls
// whatever their number; only those in or near the view have widgets (see containerui.h).
#pragma once

#include "toolkit/listitemui.h"
#include "toolkit/verticallayoutui.h"

namespace ts {

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
  public:
    CListUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    bool Remove(CControlUI* pControl, bool bDoNotDestroy = false) override;
    bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
    void RemoveAll() override;

    int GetCurSel() const override;
    int GetKeyItem() const override { return GetCurSel(); }
    bool SelectItem(int iIndex, bool bTakeFocus = false, bool bTriggerEvent = true) override;
    TListInfoUI* GetListInfo() override { return &m_info; }
    void OnItemActivated(CControlUI* pItem) override;
    void DoEvent(TEventUI& event) override;

    void SetItemFont(int index);
    void SetItemTextStyle(UINT uStyle);
    void SetItemTextPadding(RECT rc);
    void SetItemTextColor(DWORD dwTextColor);
    void SetItemBkColor(DWORD dwBkColor);
    void SetSelectedItemTextColor(DWORD dwTextColor);
    void SetSelectedItemBkColor(DWORD dwBkColor);
    void SetHotItemTextColor(DWORD dwTextColor);
    void SetHotItemBkColor(DWORD dwBkColor);
    void SetItemLineColor(DWORD dwLineColor);
    void SetAttribute(const std::string& name, const std::string& value) override;
    bool RealisesOnDemand() const override { return true; }

  protected:
    void OnItemsChanged() override;
    bool WantsKeys() const override { return true; }

    int m_iCurSel = -1;
    int m_iRenumberFrom = 0;  // first row whose number the next change may move
    TListInfoUI m_info;
};

}  // namespace ts
