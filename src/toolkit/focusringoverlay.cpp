/*
 * Keeps a transparent child widget stacked on top of its ControlWidget and sized to it, and paints
 * the accent-coloured ring there only while that widget has keyboard focus and its paint manager
 * says the ring is shown. The constructor installs an event filter on the watched widget; the
 * filter follows resizes and focus changes, and paintEvent decides on every repaint whether to
 * draw. PaintRing is static and draws with any painter it is given.
 */
#include "toolkit/focusringoverlay.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

#include "toolkit/controlui.h"
#include "toolkit/controlwidget.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/uiutil.h"

namespace ts {

FocusRingOverlay::FocusRingOverlay(ControlWidget* over) : QWidget(over), m_over(over) {
    // Mouse presses, moves and wheel events reach the control underneath instead of stopping at
    // this layer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(over->rect());
    over->installEventFilter(this);
    raise();
    show();
}

void FocusRingOverlay::PaintRing(QPainter& painter, const QRect& rect, SIZE round, DWORD color) {
    constexpr int kWidth = 2;
    QPen pen(ui_util::ToQColor(color));
    pen.setWidth(kWidth);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF r =
        QRectF(rect).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0);
    if (round.cx > 0 || round.cy > 0)
        painter.drawRoundedRect(r, round.cx / 2.0, round.cy / 2.0);
    else
        painter.drawRect(r);
    painter.restore();
}

bool FocusRingOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_over && event->type() == QEvent::Resize) setGeometry(m_over->rect());
    if (watched == m_over &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        raise();  // above rows realised since
        update();
    }
    // Returning false leaves every event to be handled by the watched widget as usual.
    return false;
}

void FocusRingOverlay::paintEvent(QPaintEvent*) {
    CControlUI* owner = m_over->Owner();
    CPaintManagerUI* pm = owner != nullptr ? owner->GetManager() : nullptr;
    // The overlay stays empty without an owner or manager, without focus, or while the ring is
    // hidden.
    if (pm == nullptr || !m_over->hasFocus() || !pm->IsFocusRingShown()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    PaintRing(painter, rect(), owner->GetBorderRound(), pm->GetAccentColor());
}

}  // namespace ts
