/*
 * Keeps a stack of modal host windows and, while the stack is non-empty, one application-wide
 * event filter that drops user input aimed at any window owning a visible host. Each Blocking
 * object pushes its host when built and pops the last entry when destroyed, so these objects must
 * be destroyed in reverse order of creation. The first one installs the filter, and it is removed
 * when the stack empties. The filter drops an event only when IsUserInput accepts its type and
 * IsBlocked finds the target's window in a host's parent chain.
 */
#include "toolkit/modalgate.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace ts::modal_gate {

namespace {

// QPointer entries turn null when a host is deleted; they are then skipped rather than removed.
std::vector<QPointer<QWidget>> g_modals;  // innermost last

class Gate : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Non-widget objects and non-input events always pass; returning true from an application
        // filter stops the event before it is delivered.
        if (!IsUserInput(event) || !watched->isWidgetType()) return false;
        return IsBlocked(static_cast<QWidget*>(watched));
    }
};

std::unique_ptr<Gate> g_gate;

}  // namespace

Blocking::Blocking(QWidget* modalHost) {
    g_modals.emplace_back(modalHost);
    // Installing the filter needs a QApplication. Without one the host is still recorded, and
    // direct IsBlocked calls still work.
    if (g_gate == nullptr && qApp != nullptr) {
        g_gate = std::make_unique<Gate>();
        qApp->installEventFilter(g_gate.get());
    }
}

Blocking::~Blocking() {
    g_modals.pop_back();
    if (g_modals.empty() && g_gate != nullptr) {
        if (qApp != nullptr) qApp->removeEventFilter(g_gate.get());
        g_gate.reset();
    }
}

bool IsBlocked(const QWidget* widget) {
    if (widget == nullptr) return false;
    const QWidget* window = widget->window();
    for (const QPointer<QWidget>& modal : g_modals) {
        // A hidden host blocks nothing, so a box that is closed but not yet destroyed no longer
        // gates input.
        if (modal == nullptr || modal->isHidden()) continue;
        // A window's parent is its owner's window.
        for (const QWidget* owner = modal->parentWidget(); owner != nullptr;
             owner = owner->parentWidget())
            if (owner == window) return true;
    }
    return false;
}

bool IsUserInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace ts::modal_gate
