// Keyboard reach of a window's controls: which controls take the focus with Tab, in which
// order, and the click a key or a screen reader gives a control. UI thread only. Internal.
#pragma once

#include <vector>

namespace ts {

class CControlUI;

// Enabled, shown (on screen), clickable or key-taking controls: buttons, options, edits,
// combos, sliders, lists (one stop; their rows are reached with the arrows) and any control
// that takes mouse presses. Controls with mouse="false" are decoration.
bool IsTabStop(CControlUI* control);
// The Tab stops below `root`: those with a skin "taborder" first (by number), then the rest
// in reading order: lines from top to bottom (a control belongs to a line when it starts
// above the middle of the line's first control), each line from left to right.
std::vector<CControlUI*> TabOrder(CControlUI* root);
// Whether Enter and Space click the control (it takes presses and has no keys of its own).
bool IsKeyClickable(CControlUI* control);
// What a mouse click does: a press and a release inside the control, so the control sends
// exactly the notifications a click sends. False when the control is disabled or hidden.
bool ClickControl(CControlUI* control);

}  // namespace ts
