// CVerticalLayoutUI: children in a column. A child with a fixed height gets it; the others share
// what is left equally (within their min/max). Child padding adds space between children.
#pragma once

#include "toolkit/containerui.h"

namespace ts {

class CVerticalLayoutUI : public CContainerUI {
  public:
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;
    Arrangement GetArrangement() const override { return Arrangement::Vertical; }
};

}  // namespace ts
