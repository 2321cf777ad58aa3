/*
 * Helpers that set a row control's text, tooltip, option state, button images or width. Each
 * checks the control and, where it needs one, the toolkit interface, and does nothing when either
 * is missing.
 */
#include "pages/rowfill.h"

#include <cstdlib>

#include "toolkit/buttonui.h"
#include "toolkit/optionui.h"
#include "toolkit/renderengine.h"

namespace ts {

void SetTextAndTip(CControlUI* control, const std::string& text) {
    SetTextAndTip(control, text, text);
}

void SetTextAndTip(CControlUI* control, const std::string& text, const std::string& tip) {
    if (control != nullptr) {
        control->SetText(text);
        control->SetToolTip(tip);
    }
}

void FitWidthToText(CControlUI* control, int extra, const std::string& text) {
    // A control without the Label interface, or a null one, keeps its width.
    auto* label = control ? static_cast<CLabelUI*>(control->GetInterface("Label")) : nullptr;
    if (label == nullptr) {
        return;
    }
    // An empty text argument measures the label's current text; e.g. text measuring 80 pixels with
    // extra 10 gives a fixed width of 90.
    const SIZE size =
        CRenderEngine::GetTextSize(label->GetManager(), text.empty() ? label->GetText() : text,
                                   label->GetFont(), label->GetTextStyle());
    label->SetFixedWidth(static_cast<int>(size.cx) + extra);
}

std::string TitledTip(const std::string& title, const std::string& value) {
    if (title.empty()) {
        return value;
    }
    if (value.empty()) {
        return title;
    }
    return title + ":" + value;
}

void SetTextAndTitledTip(CControlUI* control, const std::string& text, const std::string& title) {
    if (control != nullptr) {
        control->SetText(text);
        control->SetToolTip(TitledTip(title, text));
    }
}

void NameRowCheckBox(CControlUI* box, const std::string& rowName) {
    if (box != nullptr) {
        box->SetAccessibleName("选择 " + rowName);
    }
}

void SetOptionSelected(CControlUI* control, bool selected, bool notify) {
    if (auto* option =
            control ? static_cast<COptionUI*>(control->GetInterface("Option")) : nullptr) {
        option->Selected(selected, notify);
    }
}

bool IsOptionSelected(CControlUI* control) {
    auto* option = control ? static_cast<COptionUI*>(control->GetInterface("Option")) : nullptr;
    return option != nullptr && option->IsSelected();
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
    // Base 10, and end must reach the terminator, so "12" shows 12 while "12a" shows 0; the range
    // check keeps the value inside int before the cast.
    const long value = std::strtol(count.c_str(), &end, 10);
    const bool valid = !count.empty() && end != nullptr && *end == '\0' && value >= INT32_MIN &&
                       value <= INT32_MAX;
    return std::to_string(valid ? static_cast<int>(value) : 0);
}

}  // namespace ts
