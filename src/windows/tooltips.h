// Tooltips of the form "label:value" that list rows and the download page put on controls.
#pragma once

#include <string>

namespace ts {

class CControlUI;

// The value alone when the label is empty, the label alone when the value is empty, else
// "label:value". A null control is left alone.
void SetLabelToolTip(CControlUI* control, const std::string& label, const std::string& value);
// The same with the label "下载进度".
void SetDownloadProgressToolTip(CControlUI* control, const std::string& value);

}  // namespace ts
