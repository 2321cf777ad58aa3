// CListContainerElementUI: a list row that holds controls, laid out as a column (or as a
// row with layout="horizontal"). A click on the row (or on a child that does not take the
// click itself) sends "itemclick" and selects it within its list; a double click sends
// "itemactivate". Outside a list it still sends "itemclick".
#pragma once

#include "toolkit/containerui.h"
#include "toolkit/listitemui.h"

namespace ts {

class CListContainerElementUI : public CContainerUI, public IListItemUI {
  public:
    CListContainerElementUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;
    Arrangement GetArrangement() const override;

    int GetIndex() const override { return m_iIndex; }
    void SetIndex(int iIndex) override { m_iIndex = iIndex; }
    IListOwnerUI* GetOwner() const override { return m_pOwner; }
    void SetOwner(IListOwnerUI* pOwner) override { m_pOwner = pOwner; }
    bool IsSelected() const override;
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override;
    void SetSelectedState(bool bSelected) override;
    bool Activate() override;

    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintBkColor(QPainter& painter) override;

  protected:
    bool WantsMouse() const override { return true; }
    int m_iIndex = -1;
    IListOwnerUI* m_pOwner = nullptr;
    bool m_bSelected = false;
    bool m_bHot = false;
    bool m_bHorizontal = false;
};

}  // namespace ts
