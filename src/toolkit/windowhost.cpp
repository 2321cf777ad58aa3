/*
 * Hosts a window's client widget inside a frameless top-level widget and turns Qt window events
 * into messages for the owning WindowImplBase. A margin around the client holds a painted shadow,
 * or a 1-pixel border while the screen does not composite; UpdateFrame places and masks the client
 * inside it. An application-wide event filter routes key and mouse presses aimed at this window's
 * widgets through the owner's paint manager first. Posted messages reach the host through the
 * registry target set in the constructor and are delivered through RunUnlessUiWaits. After Detach
 * the handlers find m_owner null and do nothing or fall back to QWidget.
 */
#include "toolkit/windowhost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "toolkit/controlwidget.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/screencompositing.h"
#include "toolkit/threadhandover.h"
#include "toolkit/uiutil.h"
#include "toolkit/uiwaitcall.h"
#include "toolkit/windowimplbase.h"
#include "toolkit/windowregistry.h"

namespace ts {

namespace {

// The border of a window without a border colour of its own, where no shadow can be drawn.
constexpr DWORD kPlainBorderColor = 0xffc8c8c8;

}  // namespace

// The type is registered once, on first use, so every PostedMessageEvent shares the same type
// value.
QEvent::Type PostedMessageEvent::EventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WindowHost::WindowHost(WindowImplBase* owner, WindowId id, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_owner(owner), m_id(id), m_composited(ScreenComposites()) {
    // Closing the widget never deletes it; WindowImplBase::DestroyNow deletes the host itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Installed on the application, the filter sees presses for every object, and eventFilter
    // narrows them to this window's widgets.
    qApp->installEventFilter(this);
    // From here on, messages posted to this id arrive here as PostedMessageEvent.
    CWindowRegistry::SetTarget(id, this);
    WatchScreenCompositing(this, [this](bool composited) { SetComposited(composited); });
}

WindowHost::~WindowHost() {
    // No more posts to us from here on; Qt drops the ones already queued.
    CWindowRegistry::SetTarget(m_id, nullptr);
    qApp->removeEventFilter(this);
}

void WindowHost::SetClient(QWidget* client) {
    m_client = client;
    // Reparented into the host; UpdateFrame then insets it by the margin.
    client->setParent(this);
    client->show();
    UpdateFrame();
}

int WindowHost::Margin() const {
    return isMaximized() || isFullScreen() ? 0 : FrameMargin();
}

int WindowHost::FrameMargin() const {
    if (m_owner == nullptr) return 0;
    const int shadow = m_owner->GetPaintManager().GetShadowSize();
    // With shadow 8: composited gives 8, not composited gives 1 for the border. With no shadow the
    // margin is 0 either way.
    return shadow > 0 && !m_composited ? 1 : shadow;
}

void WindowHost::SetComposited(bool composited) {
    if (composited == m_composited) return;
    // Both margins are read before m_composited changes, so the growth compares the old frame with
    // the new one.
    const int frameBefore = FrameMargin();
    const int before = Margin();
    m_composited = composited;
    // Limits and geometry were set with the margin around the client's own sizes.
    const int frameGrowth = FrameMargin() - frameBefore;
    const int growth = Margin() - before;
    const QSize minimum = minimumSize();
    const QSize maximum = maximumSize();
    // Old limits are lifted first, so they cannot clamp the adjusted geometry. Example with shadow
    // 8, going from composited to not: growth is -7, the host shrinks 7 on each side, and the
    // client keeps its screen position. A 300x200 minimum becomes 286x186.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (growth != 0) setGeometry(geometry().adjusted(-growth, -growth, growth, growth));
    const QSize grow(2 * frameGrowth, 2 * frameGrowth);
    // A null minimum means none was set, so none is set again.
    if (!minimum.isNull()) setMinimumSize(minimum + grow);
    if (maximum != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) setMaximumSize(maximum + grow);
    UpdateFrame();
}

void WindowHost::UpdateFrame() {
    if (m_client == nullptr || m_owner == nullptr) return;
    const int m = Margin();
    m_client->setGeometry(rect().adjusted(m, m, -m, -m));
    SIZE round = m_owner->GetPaintManager().GetRoundCorner();
    // Corners are cut only when cut pixels can show what lies below. Maximised or border-only
    // windows stay square.
    if ((round.cx > 0 || round.cy > 0) && m > 0 && m_composited) {
        QPainterPath path;
        // Each corner size is halved to give the radius.
        path.addRoundedRect(QRectF(m_client->rect()), round.cx / 2.0, round.cy / 2.0);
        m_client->setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else {
        m_client->clearMask();
    }
    update();
}

bool WindowHost::event(QEvent* event) {
    TakeOver(event);
    if (event->type() == PostedMessageEvent::EventType()) {
        auto* posted = static_cast<PostedMessageEvent*>(event);
        // A message that comes while a request holds the UI thread is delivered after it.
        auto record = std::make_shared<std::unique_ptr<PostedRecord>>(std::move(posted->record));
        // The QPointer and the owner check cover a host deleted or detached before the deferred
        // delivery runs.
        RunUnlessUiWaits([self = QPointer<WindowHost>(this), message = posted->message,
                          wParam = posted->wParam, lParam = posted->lParam, record] {
            if (self && self->m_owner != nullptr)
                self->m_owner->DeliverPosted(message, wParam, lParam, std::move(*record));
        });
        // The posted event is consumed here and never reaches QWidget.
        return true;
    }
    if (event->type() == QEvent::Show && m_owner != nullptr) {
        // After the show is complete: the focus lands in a window that is on screen.
        QTimer::singleShot(0, this, [self = QPointer<WindowHost>(this)] {
            if (self && self->m_owner != nullptr) self->m_owner->GetPaintManager().OnWindowShown();
        });
    }
    return QWidget::event(event);
}

bool WindowHost::eventFilter(QObject* watched, QEvent* event) {
    TakeOver(event);
    const QEvent::Type type = event->type();
    // Only key and mouse presses are examined; returning false lets every other event pass
    // unchanged.
    if ((type != QEvent::KeyPress && type != QEvent::MouseButtonPress) || m_owner == nullptr)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Only presses aimed at widgets inside this host's window count; each host filters its own.
    if (w == nullptr || w->window() != this) return false;
    CPaintManagerUI& pm = m_owner->GetPaintManager();
    if (type == QEvent::MouseButtonPress) {
        // A click hides the focus ring but still reaches the widget.
        pm.HideFocusRing();
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    // Qt reports Shift+Tab as Key_Backtab, so it becomes VK_TAB with shift set.
    if (key->key() == Qt::Key_Backtab) return plain && pm.HandleNavigationKey(VK_TAB, true);
    WPARAM vk = VirtualKeyFromQt(key->key(), key->text());
    // Keys with no virtual-key mapping go to Qt untouched.
    if (vk == 0) return false;
    LRESULT result = 0;
    // The pre-message filters (the window registers itself in Create) see WM_KEYDOWN first. A true
    // result consumes the key, so no Qt widget receives it.
    if (pm.PreMessageHandler(WM_KEYDOWN, vk, 0, result)) return true;
    // The window's filters come first (player and exam keys), then focus and activation.
    if (!plain || m_owner == nullptr) return false;
    return m_owner->GetPaintManager().HandleNavigationKey(
        vk, (key->modifiers() & Qt::ShiftModifier) != 0);
}

void WindowHost::paintEvent(QPaintEvent*) {
    if (m_owner == nullptr) return;
    const int m = Margin();
    const DWORD border = m_owner->GetPaintManager().GetWindowBorderColor();
    if (!m_composited) {
        // Translucent pixels would come out black: every pixel opaque, and a square 1-pixel
        // border instead of the shadow rings (the client covers all but the border).
        QPainter p(this);
        if (m > 0)
            p.fillRect(rect(), ui_util::ToQColor((border >> 24) != 0 ? border : kPlainBorderColor));
        else if (testAttribute(Qt::WA_TranslucentBackground))
            p.fillRect(rect(), palette().window());
        return;
    }
    // Composited but maximised: no frame to draw.
    if (m <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    SIZE round = m_owner->GetPaintManager().GetRoundCorner();
    qreal radius = std::max<long>(round.cx, round.cy) / 2.0;
    // A soft shadow: rings getting darker towards the window, slightly lower than it.
    for (int i = 0; i < m; ++i) {
        // t runs from 1/m to 1 and alpha is 28·t². With m=4 the rings get alphas 1, 7, 15 and 28,
        // faintest outside and darkest next to the client.
        qreal t = static_cast<qreal>(i + 1) / m;
        QColor c(0, 0, 0, static_cast<int>(28 * t * t));
        // Ring i is inset i pixels and shifted one pixel down, which drops the shadow below the
        // window.
        QRectF r = QRectF(rect()).adjusted(i, i + 1, -i, -i + 1);
        p.setPen(QPen(c, 1.0));
        p.setBrush(Qt::NoBrush);
        // A half-pixel inset keeps the 1-pixel pen on whole pixels. The radius grows with the
        // distance from the client so the rings follow its corner.
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius + (m - i), radius + (m - i));
    }
    if ((border >> 24) != 0) {
        p.setPen(QPen(ui_util::ToQColor(border), 1.0));
        // The border runs along the client's edge, m pixels in.
        p.drawRoundedRect(QRectF(rect()).adjusted(m - 0.5, m - 0.5, -m + 0.5, -m + 0.5), radius,
                          radius);
    }
}

void WindowHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The frame is updated first, so SendSize reads the client's new size.
    UpdateFrame();
    SendSize();
}

void WindowHost::SendSize() {
    if (m_owner == nullptr || m_client == nullptr) return;
    WPARAM state = isMinimized() ? SIZE_MINIMIZED : isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    // WM_SIZE carries the client's size, with the margin left out.
    m_owner->SendMessage(WM_SIZE, state, MAKELPARAM(m_client->width(), m_client->height()));
}

void WindowHost::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (m_owner == nullptr) return;
    if (event->type() == QEvent::ActivationChange) {
        m_owner->SendMessage(isActiveWindow() ? WM_SETFOCUS : WM_KILLFOCUS);
    } else if (event->type() == QEvent::WindowStateChange) {
        // Maximising changes Margin to 0, so the client and mask are recomputed.
        UpdateFrame();
        SendSize();
    }
}

void WindowHost::closeEvent(QCloseEvent* event) {
    // DestroyNow sets the flag before deleting the host; a detached host closes as Qt asks.
    if (m_closingByOwner || m_owner == nullptr) {
        event->accept();
        return;
    }
    // The system asks; the window decides.
    event->ignore();
    // Without a custom handler, WM_CLOSE ends in Close(IDCANCEL).
    m_owner->SendMessage(WM_CLOSE);
}

void WindowHost::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (m_owner != nullptr) m_owner->SendMessage(WM_MOUSELEAVE);
}

LRESULT WindowHost::HitTest(const QPoint& hostPos) const {
    if (m_owner == nullptr || m_client == nullptr) return HTCLIENT;
    // OnNcHitTest works in client coordinates. A point in the margin comes out negative or beyond
    // the client. With margin 8, host (3,50) becomes client (-5,42), which counts as the left
    // edge.
    QPoint p = m_client->mapFrom(this, hostPos);
    return m_owner->OnNcHitTest(POINT{p.x(), p.y()});
}

void WindowHost::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || windowHandle() == nullptr) {
        QWidget::mousePressEvent(event);
        return;
    }
    LRESULT ht = HitTest(event->position().toPoint());
    Qt::Edges edges;
    // Without a native frame, moving and sizing are handed to the window system through
    // startSystemMove and startSystemResize.
    switch (ht) {
        case HTCAPTION:
            windowHandle()->startSystemMove();
            return;
        case HTLEFT:
            edges = Qt::LeftEdge;
            break;
        case HTRIGHT:
            edges = Qt::RightEdge;
            break;
        case HTTOP:
            edges = Qt::TopEdge;
            break;
        case HTBOTTOM:
            edges = Qt::BottomEdge;
            break;
        case HTTOPLEFT:
            edges = Qt::TopEdge | Qt::LeftEdge;
            break;
        case HTTOPRIGHT:
            edges = Qt::TopEdge | Qt::RightEdge;
            break;
        case HTBOTTOMLEFT:
            edges = Qt::BottomEdge | Qt::LeftEdge;
            break;
        case HTBOTTOMRIGHT:
            edges = Qt::BottomEdge | Qt::RightEdge;
            break;
        // HTCLIENT and any other result leave the press to QWidget.
        default:
            QWidget::mousePressEvent(event);
            return;
    }
    windowHandle()->startSystemResize(edges);
}

void WindowHost::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_owner != nullptr && event->button() == Qt::LeftButton &&
        HitTest(event->position().toPoint()) == HTCAPTION) {
        RECT box = m_owner->GetPaintManager().GetSizeBox();
        // A caption double-click toggles maximise only when the skin gives the window a size box.
        if (box.left || box.top || box.right || box.bottom) {
            if (isMaximized())
                m_owner->Restore();
            else
                m_owner->Maximize();
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace ts
