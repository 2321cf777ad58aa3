// CRichEditUI: the multi-line edit (an edit with "multiline" on, word wrap and a vertical
// scroll bar). Plain text only.
#pragma once

#include "toolkit/editui.h"

namespace ts {

class CRichEditUI : public CEditUI {
  public:
    CRichEditUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;
};

}  // namespace ts
