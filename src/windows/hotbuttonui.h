// CHotButtonUI: a button that reports the pointer entering it with a "buttonhot"
// notification (the player opens its volume slider that way). Skins use it through the
// element "HotButton", created by the window's CreateControl.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/buttonui.h"

namespace ts {

class CHotButtonUI : public CButtonUI {
  public:
    // The skin element name windows map to this class in CreateControl.
    static constexpr const char* kElementName = "HotButton";

    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;
    void DoEvent(TEventUI& event) override;
};

}  // namespace ts
