/*
 * Builds synthetic mouse, wheel and key events and delivers each synchronously with sendEvent.
 * Mouse and wheel events go to a QWindow in its own coordinates, and key events go to a widget.
 * Every mouse action starts with a move to the point, so the window sees the pointer there before
 * any press. Clicks are built from one press-and-release helper.
 */
#include "toolkit/automationinput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace ts::automation {

namespace {

// The local and window positions are the same point, since the event goes to the window itself;
// the screen position comes from mapToGlobal.
void SendMouse(QWindow* window, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons held) {
    const QPointF local(pos);
    QMouseEvent event(type, local, local, window->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

void PressAndRelease(QWindow* window, QEvent::Type press, QPoint pos) {
    SendMouse(window, press, pos, Qt::LeftButton, Qt::LeftButton);
    // The release names the left button as the one that changed, while the held set is already
    // empty, as after a real release.
    SendMouse(window, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

}  // namespace

void MoveMouse(QWindow* window, QPoint pos) {
    SendMouse(window, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
}

void ClickMouse(QWindow* window, QPoint pos) {
    MoveMouse(window, pos);
    PressAndRelease(window, QEvent::MouseButtonPress, pos);
}

void DoubleClickMouse(QWindow* window, QPoint pos) {
    ClickMouse(window, pos);
    PressAndRelease(window, QEvent::MouseButtonDblClick, pos);
}

void TurnWheel(QWindow* window, QPoint pos, int delta) {
    MoveMouse(window, pos);
    const QPointF local(pos);
    // Only the vertical angle delta is set and the pixel delta stays empty, so a delta of 120
    // reads as one notch away from the user.
    QWheelEvent event(local, window->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &event);
}

void PressKey(QWidget* host, int key, const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    // The focused widget is used only when its top-level window is host itself; otherwise the key
    // goes to host.
    QWidget* target = focus != nullptr && focus->window() == host ? focus : host;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace ts::automation
