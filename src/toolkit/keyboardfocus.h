// Keyboard reach of a window's controls: which controls take the focus with Tab, in which
// order, and the click a key or a screen reader gives a control. UI thread only.
#pragma once

#include <vector>

#include "toolkit/uitypes.h"

namespace ts {

class CControlUI;
class CPaintManagerUI;

// Enabled, shown (on screen), clickable or key-taking controls: buttons, options, edits,
// combos, sliders, lists and grids with items (one stop each; the arrows move through their
// items) and any control that takes mouse presses. Controls with mouse="false" are decoration.
bool IsTabStop(CControlUI* control);
// The Tab stops below `root`: those with a skin "taborder" first (by number), then the rest
// in reading order: lines from top to bottom (a control belongs to a line when it starts
// above the middle of the line's first control), each line from left to right. A scrolling
// container is read as one block where it shows, its content in its own reading order; a
// list or grid is followed by the stops of the item the keyboard is on.
std::vector<CControlUI*> TabOrder(CControlUI* root);
// Whether Enter and Space click the control (it takes presses and has no keys of its own).
bool IsKeyClickable(CControlUI* control);
// What a mouse click does: a press and a release inside the control, so the control sends
// exactly the notifications a click sends. False when the control is disabled or hidden.
bool ClickControl(CControlUI* control);
// What a click on a list's row or a grid's tile does: the row itself (its "itemclick"), or for
// a tile that is no row, its first control a click acts on.
bool ClickItem(CControlUI* item);
// Scrolls every scrolling container above the control so that it shows.
void BringIntoView(CControlUI* control);
// Whether the control the keyboard moved the focus to uses the key itself (a focused button
// takes Space and Enter, a list its arrows): window-wide shortcuts then leave the key to it.
// A focus that came from a click keeps the shortcuts.
bool FocusUsesKey(CPaintManagerUI& manager, WPARAM vk);

}  // namespace ts
