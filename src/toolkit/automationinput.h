// Input the automation interface gives the program itself: mouse and key events sent through
// a window the way the window system's arrive, so the window finds the widget under the
// point, tells widgets the mouse entered and left (hover), and a press moves the focus.
// Internal.
#pragma once

#include <QPoint>
#include <QString>

class QWidget;
class QWindow;

namespace ts::automation {

// The mouse moves to `pos` (window coordinates) with no button held.
void MoveMouse(QWindow* window, QPoint pos);

// Move, then a press and release of the left button at `pos`.
void ClickMouse(QWindow* window, QPoint pos);

// Move, then press, release, double-click, release of the left button at `pos`, the order in
// which a user's double click arrives.
void DoubleClickMouse(QWindow* window, QPoint pos);

// The wheel turned by `delta` eighths of a degree (120 a notch; positive away from the user)
// at `pos`.
void TurnWheel(QWindow* window, QPoint pos, int delta);

// A press and release of `key` (a Qt key code; 0 when only `text` carries it) with the text it
// types, delivered to the focused widget of `host` (or `host` when none of its widgets has the
// focus) and from there to its parents while they ignore it.
void PressKey(QWidget* host, int key, const QString& text);

}  // namespace ts::automation
