// CTabLayoutUI: pages on top of each other; only the selected child is visible. Selecting
// sets the children's visible flags and sends "tabselect" (wParam new, lParam old index).
#pragma once

#include "toolkit/containerui.h"

namespace ts {

class CTabLayoutUI : public CContainerUI {
  public:
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    bool Remove(CControlUI* pControl, bool bDoNotDestroy = false) override;
    void RemoveAll() override;
    int GetCurSel() const;
    virtual bool SelectItem(int iIndex, bool bTriggerEvent = true);
    bool SelectItem(CControlUI* pControl, bool bTriggerEvent = true);

    void SetAttribute(const std::string& name, const std::string& value) override;
    void Init() override;

  protected:
    // Pages get their widgets when first shown: a window with many pages starts faster.
    bool RealisesChildNow(int index) const override { return m_iCurSel < 0 || index == m_iCurSel; }

  private:
    int m_iCurSel = -1;
    int m_iInitSel = 0;
};

}  // namespace ts
