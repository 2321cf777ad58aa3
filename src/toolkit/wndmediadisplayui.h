// CWndMediaDisplayUI: the area a video player draws into. It owns a native child window
// (an X window on xcb) whose id is handed to the video library; the library is told to leave
// the pointer and the keyboard alone, so clicks on the video still reach this control: a
// single click sends "click" (once the double-click interval has passed without a second
// one) and a double click sends "dbclick". Keys go to the window like any other key.
#pragma once

#include <cstdint>

#include "toolkit/controlui.h"

namespace ts {

class CWndMediaDisplayUI : public CControlUI {
  public:
    // The skin element windows map to this class in CreateControl.
    static constexpr const char* kElementName = "WndMediaDisplay";

    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    // The native window for the video; 0 where the platform has none (offscreen tests).
    std::uint32_t GetNativeWindow();

    void DoEvent(TEventUI& event) override;

  protected:
    ControlWidget* CreateWidget() override;
};

}  // namespace ts
