// A button that reports the pointer entering it in a label, so tests can see that a
// synthesized hover reached it (and that skin classes come from the window's factory).
#pragma once

#include "toolkit/buttonui.h"

namespace ts::gallery {

class CHoverProbeUI : public CButtonUI {
  public:
    std::string GetClass() const override { return "HoverProbeUI"; }
    void DoEvent(TEventUI& event) override;
};

}  // namespace ts::gallery
