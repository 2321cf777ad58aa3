// Whether the desktop composites windows. Only then do the translucent pixels of a window (a
// drop shadow, the corners outside a rounded frame) show what lies below it; without a
// compositing manager (a plain X session, Xvfb) they are drawn black.
#pragma once

#include <functional>
#include <optional>

class QObject;

namespace ts {

// On X11: whether a compositing manager holds the _NET_WM_CM_S<n> selection of the screen Qt's
// connection is on, asked once and then kept current as managers start and stop. Other
// platforms (Wayland, offscreen) always composite. UI thread only.
bool ScreenComposites();

// Calls onChange with the new answer each time it changes, for as long as context lives.
void WatchScreenCompositing(QObject* context, std::function<void(bool)> onChange);

// Tests fix the answer, and every watcher hears of the change as from the display;
// std::nullopt goes back to the display's answer.
void SetScreenCompositesForTest(std::optional<bool> composites);

}  // namespace ts
