// CRenderEngine: text measurement for layout code.
#pragma once

#include <string>

#include "toolkit/uitypes.h"

namespace ts {

class CPaintManagerUI;

class CRenderEngine {
  public:
    // Size of a text (markup removed) in the font of that index of the manager's table
    // (−1 or nullptr manager: the default font). With DT_WORDBREAK and no DT_SINGLELINE,
    // several lines count.
    static SIZE GetTextSize(CPaintManagerUI* pManager, const std::string& text, int iFont,
                            UINT uStyle);
};

}  // namespace ts
