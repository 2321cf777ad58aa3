/*
 * Implements the widget that stands behind a control: it paints by calling the owning control's
 * DoPaint and then, when the keyboard brought the focus, a focus ring. It turns Qt mouse, wheel,
 * context-menu, focus and key events into TEventUI events that Dispatch hands to the control's
 * Event, with positions mapped into the root control's widget when this widget lies under it. An
 * optional inner Qt widget is kept filling the rectangle minus margins. EnableScroll moves child
 * placement into a QScrollArea's content widget, which ChildHost then returns. Dispatch and
 * paintEvent stop once Detach has cleared the owner. Two free functions map between Qt keys and
 * the VK_* codes.
 */
#include "toolkit/controlwidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "toolkit/accessibility.h"
#include "toolkit/containerui.h"
#include "toolkit/controlui.h"
#include "toolkit/eventstack.h"
#include "toolkit/focusringoverlay.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {

// Forwards focus changes of an inner widget (the edit inside an edit control) as events of
// the control.
class InnerFocusFilter : public QObject {
  public:
    // The filter is a child of the host, so Qt deletes it with the host; the owner is read through
    // the host at each event, so a Detach is seen at once.
    InnerFocusFilter(ControlWidget* host) : QObject(host), m_host(host) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only focus changes are forwarded; the base eventFilter returns false, so the inner
        // widget still handles every event itself.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // After Detach the owner is null and nothing is forwarded.
            if (CControlUI* owner = m_host->Owner()) {
                TEventUI ev;
                ev.Type = event->type() == QEvent::FocusIn ? UIEVENT_SETFOCUS : UIEVENT_KILLFOCUS;
                ev.pSender = owner;
                // Milliseconds since the epoch, cut to a DWORD, so the value wraps; only
                // differences between timestamps are meaningful.
                ev.dwTimestamp = static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch());
                // Goes straight to Event rather than Dispatch, so no event_stack scope keeps the
                // control or widget alive during the handler.
                owner->Event(ev);
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    ControlWidget* m_host;
};

}  // namespace

ControlWidget::ControlWidget(CControlUI* owner) : m_owner(owner) {
    EnsureAccessibility();
    // With hover attributes off, the widget gets no repaint on hover; enter and leave events still
    // arrive and are turned into control events below.
    setAttribute(Qt::WA_Hover, false);
    // Without focus the widget takes no keys unless a control changes this policy; keyPressEvent
    // tests the policy and hasFocus.
    setFocusPolicy(Qt::NoFocus);
}

ControlWidget::~ControlWidget() {
    // QWidget's destructor moves the focus away from the inner widget; its filter must not
    // forward that to an owner that is going too.
    delete m_innerFocusFilter;
    // Cleared only while the owner still points here, so a later widget made for the same control
    // is not unhooked; the owner's Widget() then returns nullptr.
    if (m_owner != nullptr && m_owner->m_pWidget == this) m_owner->m_pWidget = nullptr;
}

void ControlWidget::SetInner(QWidget* inner, QMargins margins) {
    m_inner = inner;
    m_innerMargins = margins;
    if (inner != nullptr) {
        // Placed under ChildHost, so inside the scroll content once scrolling is on.
        inner->setParent(ChildHost());
        // The earlier filter is deleted before a new one is made, so at most one forwards focus at
        // a time; QPointer makes deleting a null filter harmless.
        delete m_innerFocusFilter;
        m_innerFocusFilter = new InnerFocusFilter(this);
        inner->installEventFilter(m_innerFocusFilter);
        // Focusing the control's widget moves the focus to the inner widget.
        setFocusProxy(inner);
        // Geometry is set before show so the inner widget never appears at its default size.
        PlaceInner();
        inner->show();
    }
}

void ControlWidget::SetInnerMargins(QMargins margins) {
    m_innerMargins = margins;
    PlaceInner();
}

void ControlWidget::PlaceInner() {
    // Example: a 200x30 widget with margins (4, 2, 4, 2) puts the inner widget at (4, 2), 192x26.
    if (m_inner) m_inner->setGeometry(rect().marginsRemoved(m_innerMargins));
}

void ControlWidget::EnableScroll(bool vertical, bool horizontal) {
    // Turning both off keeps the scroll area and its content; only the bars are hidden.
    if (!vertical && !horizontal) {
        if (m_scroll != nullptr) {
            m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        return;
    }
    // The scroll area is built once; later calls only change the bar policies.
    if (m_scroll == nullptr) {
        QWidget* oldContent = m_content;
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        // Resizable content follows the viewport's size, growing past it only when its minimum
        // size asks for more, which is when bars appear.
        m_scroll->setWidgetResizable(true);
        // Viewport and area are made transparent so the background the control paints on this
        // widget shows through.
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setStyleSheet("QScrollArea{background:transparent;}");
        m_content = new QWidget;
        m_content->setAutoFillBackground(false);
        if (oldContent != nullptr) {
            // Children were placed directly: move them into the scrolled content.
            for (QObject* child : oldContent->children()) {
                if (auto* w = qobject_cast<QWidget*>(child)) w->setParent(m_content);
            }
        }
        m_scroll->setWidget(m_content);
        // Covers the whole widget; resizeEvent keeps it so.
        m_scroll->setGeometry(rect());
        m_scroll->show();
    }
    // As-needed bars appear only when the content is larger than the viewport in that direction.
    m_scroll->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded
                                                      : Qt::ScrollBarAlwaysOff);
}

QWidget* ControlWidget::ChildHost() {
    // Children must be parented to the widget this returns; with scrolling on, that is the content
    // widget.
    if (m_scroll != nullptr) return m_content;
    return this;
}

void ControlWidget::paintEvent(QPaintEvent*) {
    // A detached widget paints nothing.
    if (m_owner == nullptr) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_owner->DoPaint(painter);
    // The ring is painted after the control so it lies on top of its content.
    PaintFocusRing(painter);
}

void ControlWidget::PaintFocusRing(QPainter& painter) {
    CPaintManagerUI* pm = m_owner->GetManager();
    // The manager decides whether rings are shown at all; without a manager there is none.
    if (pm == nullptr || !pm->IsFocusRingShown()) return;
    // The ring goes on the widget with the focus, or on the key row or tile of a focused
    // container, whose own widget does not hold the focus.
    if (!hasFocus() && !IsKeyItemOfFocusedOwner()) return;
    FocusRingOverlay::PaintRing(painter, rect(), m_owner->GetBorderRound(), pm->GetAccentColor());
}

bool ControlWidget::IsKeyItemOfFocusedOwner() const {
    // GetInterface returns void*, so the container is reached by static_cast once the parent
    // answers "Container".
    auto* box = m_owner->GetParent() != nullptr
                    ? static_cast<CContainerUI*>(m_owner->GetParent()->GetInterface("Container"))
                    : nullptr;
    // HasWidget is checked first because GetWidget would create the parent's widget.
    return box != nullptr && box->HasWidget() && box->GetWidget()->hasFocus() &&
           box->GetItemAt(box->GetKeyItem()) == m_owner;
}

void ControlWidget::RepaintKeyItem() {
    // Only containers have a key item; for other controls GetInterface gives nullptr and nothing
    // repaints.
    auto* box = m_owner != nullptr ? static_cast<CContainerUI*>(m_owner->GetInterface("Container"))
                                   : nullptr;
    // Repainting the key item adds or removes its ring as the container gains or loses the focus.
    if (CControlUI* item = box != nullptr ? box->GetItemAt(box->GetKeyItem()) : nullptr)
        item->Invalidate();
}

void ControlWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each resize lays the scroll area and the inner widget over the new rectangle again.
    if (m_scroll != nullptr) m_scroll->setGeometry(rect());
    PlaceInner();
}

TEventUI ControlWidget::MakeEvent(int type, const QPointF& localPos) const {
    TEventUI ev;
    ev.Type = type;
    ev.pSender = m_owner;
    ev.dwTimestamp = static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch());
    QPoint p = localPos.toPoint();
    QWidget* client = nullptr;
    if (m_owner != nullptr && m_owner->GetManager() != nullptr &&
        m_owner->GetManager()->GetRoot() != nullptr) {
        client = m_owner->GetManager()->GetRoot()->GetWidget();
    }
    // Under the root widget, positions are mapped into the root's widget; otherwise into the
    // top-level window. Example: a widget at (10, 20) in the root with local (5, 5) gives (15,
    // 25).
    if (client != nullptr && (client == this || client->isAncestorOf(this))) {
        p = mapTo(client, p);
    } else {
        p = mapTo(window(), p);
    }
    ev.ptMouse = POINT{p.x(), p.y()};
    return ev;
}

bool ControlWidget::Dispatch(TEventUI& event) {
    // Returns false without calling anything once the owner is detached.
    if (m_owner == nullptr) return false;
    // The handler may run a nested loop in which this widget and its control are removed:
    // both then stay until the event is over.
    event_stack::Scope scope(m_owner, this, m_owner->GetManager());
    m_owner->Event(event);
    return true;
}

bool ControlWidget::IsBusy(QWidget* tree) {
    if (tree == nullptr) return false;
    // Each test stops early: the mouse over the tree, then the focus in it, then an event being
    // handled through it.
    if (tree->underMouse()) return true;
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (focus == tree || tree->isAncestorOf(focus))) return true;
    return event_stack::HoldsWidget(tree);
}

void ControlWidget::enterEvent(QEnterEvent* event) {
    TEventUI ev = MakeEvent(UIEVENT_MOUSEENTER, event->position());
    ev.wParam = 0;
    // lParam packs the local, unmapped position, while ptMouse holds the mapped one.
    ev.lParam = MAKELPARAM(static_cast<int>(event->position().x()),
                           static_cast<int>(event->position().y()));
    Dispatch(ev);
    QWidget::enterEvent(event);
}

void ControlWidget::leaveEvent(QEvent* event) {
    // A leave event carries no position, so the cursor's current global position is mapped in.
    TEventUI ev = MakeEvent(UIEVENT_MOUSELEAVE, mapFromGlobal(QCursor::pos()));
    Dispatch(ev);
    QWidget::leaveEvent(event);
}

void ControlWidget::mousePressEvent(QMouseEvent* event) {
    // Left presses reach the control only when it takes the mouse and is enabled; accepting stops
    // the press from reaching the parent widget.
    if (event->button() == Qt::LeftButton && m_wantsMouse && m_owner != nullptr &&
        m_owner->IsEnabled()) {
        TEventUI ev = MakeEvent(UIEVENT_BUTTONDOWN, event->position());
        ev.wKeyState = static_cast<WPARAM>(event->modifiers());
        Dispatch(ev);
        event->accept();
        return;
    }
    // Right presses are sent even to a disabled control, and the event is still ignored below, so
    // the parent widget also sees it.
    if (event->button() == Qt::RightButton && m_owner != nullptr && m_wantsMouse) {
        TEventUI ev = MakeEvent(UIEVENT_RBUTTONDOWN, event->position());
        Dispatch(ev);
    }
    // Ignored presses travel on to the parent widget.
    event->ignore();
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Not gated on IsEnabled, so a release reaches the control even when it was disabled after the
    // press.
    if (event->button() == Qt::LeftButton && m_wantsMouse) {
        TEventUI ev = MakeEvent(UIEVENT_BUTTONUP, event->position());
        // wParam is 1 only when the button was released inside this widget, telling a click from a
        // drag out.
        ev.wParam = rect().contains(event->position().toPoint()) ? 1 : 0;
        Dispatch(ev);
        event->accept();
        return;
    }
    event->ignore();
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_wantsMouse && m_owner != nullptr &&
        m_owner->IsEnabled()) {
        TEventUI ev = MakeEvent(UIEVENT_DBLCLICK, event->position());
        Dispatch(ev);
        event->accept();
        return;
    }
    event->ignore();
}

void ControlWidget::mouseMoveEvent(QMouseEvent* event) {
    if (m_wantsMouse) {
        TEventUI ev = MakeEvent(UIEVENT_MOUSEMOVE, event->position());
        // Here wKeyState carries the pressed mouse buttons, while presses carry the keyboard
        // modifiers.
        ev.wKeyState = static_cast<WPARAM>(event->buttons());
        Dispatch(ev);
        event->accept();
        return;
    }
    event->ignore();
}

void ControlWidget::wheelEvent(QWheelEvent* event) {
    // Only sliders take the wheel; for every other control it is ignored so an enclosing scroll
    // area scrolls.
    if (m_wantsMouse && m_owner != nullptr && m_owner->GetInterface("Slider") != nullptr) {
        TEventUI ev = MakeEvent(UIEVENT_SCROLLWHEEL, event->position());
        // Going through LPARAM keeps the sign: one notch down, usually -120, turns back into -120
        // when read as a signed value.
        ev.wParam = static_cast<WPARAM>(static_cast<LPARAM>(event->angleDelta().y()));
        Dispatch(ev);
        event->accept();
        return;
    }
    event->ignore();
}

void ControlWidget::contextMenuEvent(QContextMenuEvent* event) {
    // Depends only on the control's menu flag, not on whether the widget takes the mouse.
    if (m_owner != nullptr && m_owner->IsContextMenuUsed()) {
        TEventUI ev = MakeEvent(UIEVENT_CONTEXTMENU, event->pos());
        Dispatch(ev);
        event->accept();
        return;
    }
    event->ignore();
}

void ControlWidget::focusInEvent(QFocusEvent* event) {
    // A scrolling control's own ring would be covered by its rows.
    if (m_scroll != nullptr && m_ring == nullptr) m_ring = new FocusRingOverlay(this);
    QWidget::focusInEvent(event);
    RepaintKeyItem();
    TEventUI ev = MakeEvent(UIEVENT_SETFOCUS, QPointF());
    Dispatch(ev);
}

void ControlWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    RepaintKeyItem();
    TEventUI ev = MakeEvent(UIEVENT_KILLFOCUS, QPointF());
    Dispatch(ev);
}

void ControlWidget::keyPressEvent(QKeyEvent* event) {
    WPARAM vk = VirtualKeyFromQt(event->key(), event->text());
    // A control focused by the keyboard takes keys whatever its policy for the mouse.
    if (m_owner != nullptr && vk != 0 && (focusPolicy() != Qt::NoFocus || hasFocus())) {
        TEventUI ev = MakeEvent(UIEVENT_KEYDOWN, QPointF());
        ev.chKey = vk;
        ev.wKeyState = static_cast<WPARAM>(event->modifiers());
        Dispatch(ev);
        event->accept();
        return;
    }
    event->ignore();
}

WPARAM VirtualKeyFromQt(int qtKey, const QString& text) {
    switch (qtKey) {
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Tab:
            return VK_TAB;
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_F11:
            return VK_F11;
        default:
            break;
    }
    // Qt codes for A-Z and 0-9 equal their ASCII codes, which the VK codes also use.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<WPARAM>(qtKey);
    // Other printable ASCII gives the upper-cased character: Shift+1 arrives with text "!" and
    // returns 0x21; anything outside ASCII returns 0.
    if (text.size() == 1 && text[0].unicode() < 0x80 && text[0].isPrint())
        return static_cast<WPARAM>(text[0].toUpper().unicode());
    return 0;
}

int QtKeyFromName(const std::string& name, QString* text) {
    struct Named {
        const char* name;
        int key;
        const char* text;
    };
    static const Named kNamed[] = {
        {"escape", Qt::Key_Escape, "\x1b"},
        {"return", Qt::Key_Return, "\r"},
        {"enter", Qt::Key_Return, "\r"},
        {"space", Qt::Key_Space, " "},
        {"up", Qt::Key_Up, ""},
        {"down", Qt::Key_Down, ""},
        {"left", Qt::Key_Left, ""},
        {"right", Qt::Key_Right, ""},
        {"tab", Qt::Key_Tab, "\t"},
        {"backspace", Qt::Key_Backspace, "\b"},
        {"delete", Qt::Key_Delete, ""},
        {"home", Qt::Key_Home, ""},
        {"end", Qt::Key_End, ""},
        {"pageup", Qt::Key_PageUp, ""},
        {"pagedown", Qt::Key_PageDown, ""},
        {"f11", Qt::Key_F11, ""},
    };
    // Names match case-insensitively; "enter" gives Key_Return, like "return".
    std::string lower = ui_util::ToLower(name);
    for (const auto& n : kNamed) {
        if (lower == n.name) {
            if (text != nullptr) *text = QString::fromLatin1(n.text);
            return n.key;
        }
    }
    QString q = ui_util::Q(name);
    // Anything but one character, a surrogate pair counting as one, returns -1 and leaves text
    // untouched.
    if (q.size() != 1 && !(q.size() == 2 && q[0].isHighSurrogate())) return -1;
    if (text != nullptr) *text = q;
    QChar c = q[0];
    // ASCII letters and digits give the upper-case code, so "a" returns 0x41 with text "a"; other
    // ASCII, such as ",", returns its own code.
    if (c.unicode() < 0x80) {
        QChar u = c.toUpper();
        if (u.isLetterOrNumber()) return u.unicode();
        return c.unicode();
    }
    return 0;  // no key code; the text alone carries it
}

}  // namespace ts
