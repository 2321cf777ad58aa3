// CListContainerElementUI: a list row that holds controls, laid out as a column (or as a
// row with layout="horizontal"). A click on the row (or on a child that does not take the
// click itself) sends "itemclick" and selects it within its list; a double click sends
// "itemactivate". Outside a list it still sends "itemclick".
#pragma once

#include "toolkit/containerui.h"
#include "toolkit/listelementui.h"

namespace ts {

class CListContainerElementUI : public CListElementUI<CContainerUI> {
  public:
    CListContainerElementUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;
    Arrangement GetArrangement() const override;

    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintBkColor(QPainter& painter) override;

  protected:
    bool m_bHorizontal = false;
};

}  // namespace ts
