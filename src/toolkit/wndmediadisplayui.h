// CWndMediaDisplayUI: the area a video player draws into. The player hands its pictures to
// the receiver this control gives out (from any thread); the newest one is drawn, in its own
// shape with black bars, and only when a new picture arrives or the area needs painting.
// A single click on the video sends "click" (once the double-click interval has passed
// without a second one) and a double click sends "dbclick". Keys go to the window like any
// other key.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "toolkit/controlui.h"

namespace ts {

class CWndMediaDisplayUI : public CControlUI {
  public:
    // The skin element windows map to this class in CreateControl.
    static constexpr const char* kElementName = "WndMediaDisplay";

    CWndMediaDisplayUI();
    ~CWndMediaDisplayUI() override;

    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    // Takes a picture of width × height pixels 0xffRRGGBB (rows packed), drawn with the
    // shape `aspect` (width / height). Callable from any thread; copies what it keeps.
    using FrameReceiver =
        std::function<void(const std::uint32_t* pixels, int width, int height, double aspect)>;
    // A receiver for the next video; the picture shown so far is forgotten.
    FrameReceiver NewFrameReceiver();

    class FrameSlot;

    void DoEvent(TEventUI& event) override;

  protected:
    ControlWidget* CreateWidget() override;

  private:
    std::shared_ptr<FrameSlot> m_slot;
};

}  // namespace ts
