// FocusRingOverlay: the keyboard focus ring of a scrolling control (a list, a grid), drawn on
// a transparent layer above its rows, which would otherwise cover a ring the control paints
// itself. It follows the control's size and lets every mouse event through. Internal.
#pragma once

#include <QWidget>

#include "toolkit/uitypes.h"

namespace ts {

class ControlWidget;

class FocusRingOverlay : public QWidget {
  public:
    explicit FocusRingOverlay(ControlWidget* over);

    // The 2-pixel ring in `color` inside `rect`, with the control's round corners.
    static void PaintRing(QPainter& painter, const QRect& rect, SIZE round, DWORD color);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    ControlWidget* m_over;
};

}  // namespace ts
