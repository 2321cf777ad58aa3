// Small steps the list controls repeat when they fill a row's controls.
#pragma once

#include <string>

#include "pages/homepictures.h"

namespace ts {

class CControlUI;

// Text and tooltip (null control: nothing).
void SetTextAndTip(CControlUI* control, const std::string& text);
void SetTextAndTip(CControlUI* control, const std::string& text, const std::string& tip);
// "title:value"; the value alone without a title, the title alone without a value.
std::string TitledTip(const std::string& title, const std::string& value);
// Text, with the titled tooltip of that text (null control: nothing).
void SetTextAndTitledTip(CControlUI* control, const std::string& text, const std::string& title);
// Names a row's check box after the row ("选择 <row name>"): every row's box is otherwise
// the same "选择" to a screen reader (null control: nothing).
void NameRowCheckBox(CControlUI* box, const std::string& rowName);
// Selects or clears an option without the toolkit's notification (no option: nothing).
void SetOptionSelected(CControlUI* control, bool selected, bool notify = false);
// Whether the control is an option that is selected.
bool IsOptionSelected(CControlUI* control);
// Normal and hot image of a button (controls that are no button: nothing).
void SetButtonImages(CControlUI* control, const ButtonImages& images);
// Fixes a label's width to its text measured in its font and style, plus `extra` pixels
// (measuring `text` instead when given).
void FitWidthToText(CControlUI* control, int extra, const std::string& text = {});
// A view count received as text, shown as "%d" (a malformed count shows 0).
std::string ViewCountText(const std::string& count);

}  // namespace ts
