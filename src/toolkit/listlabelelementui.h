// CListLabelElementUI: a one-text row of a list or combo. A click sends "itemclick" and
// selects it, a double click sends "itemactivate"; its user data carries the caller's value.
#pragma once

#include "toolkit/labelui.h"
#include "toolkit/listelementui.h"

namespace ts {

class CListLabelElementUI : public CListElementUI<CLabelUI> {
  public:
    CListLabelElementUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    void SetText(const std::string& text) override;
    SIZE EstimateSize(SIZE szAvailable) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintBkColor(QPainter& painter) override;
    void PaintText(QPainter& painter) override;

  protected:
    DWORD CurrentTextColor() const override;
};

}  // namespace ts
