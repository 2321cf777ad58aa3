// Small steps the list controls repeat when they fill a row's controls.
#pragma once

#include <string>

#include "pages/homepictures.h"

namespace ts {

class CControlUI;

// Text and tooltip (null control: nothing).
void SetTextAndTip(CControlUI* control, const std::string& text);
// Normal and hot image of a button (controls that are no button: nothing).
void SetButtonImages(CControlUI* control, const ButtonImages& images);
// A view count received as text, shown as "%d" (a malformed count shows 0).
std::string ViewCountText(const std::string& count);

}  // namespace ts
