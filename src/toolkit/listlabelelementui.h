// CListLabelElementUI: a one-text row of a list or combo. A click sends "itemclick" and
// selects it, a double click sends "itemactivate"; its user data carries the caller's value.
#pragma once

#include "toolkit/labelui.h"
#include "toolkit/listitemui.h"

namespace ts {

class CListLabelElementUI : public CLabelUI, public IListItemUI {
  public:
    CListLabelElementUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    int GetIndex() const override { return m_iIndex; }
    void SetIndex(int iIndex) override { m_iIndex = iIndex; }
    IListOwnerUI* GetOwner() const override { return m_pOwner; }
    void SetOwner(IListOwnerUI* pOwner) override { m_pOwner = pOwner; }
    bool IsSelected() const override;
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override;
    void SetSelectedState(bool bSelected) override;
    bool Activate() override;

    void SetText(const std::string& text) override;
    void DoEvent(TEventUI& event) override;
    SIZE EstimateSize(SIZE szAvailable) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintBkColor(QPainter& painter) override;
    void PaintText(QPainter& painter) override;

  protected:
    bool WantsMouse() const override { return true; }
    DWORD CurrentTextColor() const override;

    int m_iIndex = -1;
    IListOwnerUI* m_pOwner = nullptr;
    bool m_bSelected = false;
    bool m_bHot = false;
};

}  // namespace ts
