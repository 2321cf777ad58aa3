// The builder callback of list rows that hold rich content: the element "Html" (compared
// without regard to case) becomes a CHtmlUI.
#pragma once

#include "toolkit/uinotify.h"

namespace ts {

class HtmlRowBuilder : public IDialogBuilderCallback {
  public:
    CControlUI* CreateControl(const std::string& pstrClass) override;
    // One stateless instance serves every list.
    static HtmlRowBuilder& Instance();
};

}  // namespace ts
