#include "pages/rowfill.h"

#include <cstdlib>

#include "toolkit/buttonui.h"

namespace ts {

void SetTextAndTip(CControlUI* control, const std::string& text) {
    if (control != nullptr) {
        control->SetText(text);
        control->SetToolTip(text);
    }
}

void SetButtonImages(CControlUI* control, const ButtonImages& images) {
    auto* button = control ? static_cast<CButtonUI*>(control->GetInterface("Button")) : nullptr;
    if (button != nullptr) {
        button->SetNormalImage(images.normal);
        button->SetHotImage(images.hot);
    }
}

std::string ViewCountText(const std::string& count) {
    char* end = nullptr;
    const long value = std::strtol(count.c_str(), &end, 10);
    const bool valid = !count.empty() && end != nullptr && *end == '\0' && value >= INT32_MIN &&
                       value <= INT32_MAX;
    return std::to_string(valid ? static_cast<int>(value) : 0);
}

}  // namespace ts
