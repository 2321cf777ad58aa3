// CComboUI: a drop-down choice. Its rows are CListLabelElementUI children (text and user
// data); the shown text is the selected row's. Choosing a row sends "itemselect" (wParam
// new index, lParam old index).
#pragma once

#include "toolkit/containerui.h"
#include "toolkit/listitemui.h"

namespace ts {

class CComboUI : public CContainerUI, public IListOwnerUI {
  public:
    CComboUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    bool Remove(CControlUI* pControl, bool bDoNotDestroy = false) override;
    bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
    void RemoveAll() override;

    std::string GetText() const override;  // the selected row's text
    int GetCurSel() const override;
    bool SelectItem(int iIndex, bool bTakeFocus = false, bool bTriggerEvent = true) override;
    TListInfoUI* GetListInfo() override { return &m_info; }
    void SetEnabled(bool bEnable = true) override;
    // Re-reads the rows' texts into the drop-down (rows call it when their text changes).
    void RefreshItems();
    void OnItemChanged(CControlUI*) override { RefreshItems(); }

    DWORD GetTextColor() const;
    void SetTextColor(DWORD dwColor);
    int GetFont() const;
    void SetFont(int index);
    RECT GetTextPadding() const;
    void SetTextPadding(RECT rc);
    void SetAttribute(const std::string& name, const std::string& value) override;

  protected:
    ControlWidget* CreateWidget() override;
    void ApplyToWidget() override;
    bool ShowsChildren() const override { return false; }
    void OnItemsChanged() override;
    void OnUserChose(int iIndex);

    int m_iCurSel = -1;
    TListInfoUI m_info;
    DWORD m_dwTextColor = 0;
    int m_iFont = -1;
    RECT m_rcTextPadding{8, 0, 8, 0};
    bool m_bSyncing = false;
    friend class ComboBridge;
};

}  // namespace ts
