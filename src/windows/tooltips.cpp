/*
 * Builds a control's tooltip from a label and a value, joining them with a colon only when both
 * are non-empty; the progress variant fixes the label.
 */
#include "windows/tooltips.h"

#include "toolkit/controlui.h"

namespace ts {

void SetLabelToolTip(CControlUI* control, const std::string& label, const std::string& value) {
    if (control == nullptr) {
        return;
    }
    if (label.empty()) {
        control->SetToolTip(value);
    } else if (value.empty()) {
        control->SetToolTip(label);
    } else {
        // Two empty strings take the first branch and set an empty tooltip.
        control->SetToolTip(label + ":" + value);
    }
}

void SetDownloadProgressToolTip(CControlUI* control, const std::string& value) {
    SetLabelToolTip(control, "下载进度", value);
}

}  // namespace ts
