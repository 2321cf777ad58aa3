// Whether the desktop composites windows. Only then do the translucent pixels of a window (a
// drop shadow, the corners outside a rounded frame) show what lies below it; without a
// compositing manager (a plain X session, Xvfb) they are drawn black.
#pragma once

#include <optional>

namespace ts {

// On X11: whether a compositing manager holds the screen's _NET_WM_CM_S<n> selection. Other
// platforms (Wayland, offscreen) always composite.
bool ScreenComposites();

// Tests fix the answer; std::nullopt asks the display again.
void SetScreenCompositesForTest(std::optional<bool> composites);

}  // namespace ts
