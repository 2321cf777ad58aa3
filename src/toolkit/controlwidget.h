// ControlWidget: the widget behind a control. It paints through the control, turns Qt input
// into TEventUI events for it, and hosts the inner Qt widget of controls that use one (edits,
// combos, web views) and the scroll area of scrolling containers. Internal.
#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include "toolkit/uinotify.h"

class QPainter;
class QScrollArea;

namespace ts {

class CControlUI;

class ControlWidget : public QWidget {
  public:
    explicit ControlWidget(CControlUI* owner);
    ~ControlWidget() override;

    CControlUI* Owner() const { return m_owner; }
    // The control is going away: stop calling it.
    void Detach() { m_owner = nullptr; }

    // An inner widget filling the control minus the margins.
    void SetInner(QWidget* inner, QMargins margins = {});
    QWidget* Inner() const { return m_inner; }
    void SetInnerMargins(QMargins margins);

    // Scrolling: children then live in the scroll area's content widget.
    void EnableScroll(bool vertical, bool horizontal);
    QScrollArea* ScrollArea() const { return m_scroll; }
    QWidget* ChildHost();

    // Whether presses are taken here (else they go to the parent widget).
    void SetWantsMouse(bool wants) { m_wantsMouse = wants; }
    bool TakesPresses() const { return m_wantsMouse; }

    // Whether `tree` is better kept than deleted now: an event that came through it is being
    // handled, or it holds the focus or the mouse.
    static bool IsBusy(QWidget* tree);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The 2-pixel ring in the window's accent colour while the focus came from the keyboard.
    void PaintFocusRing(QPainter& painter);
    // Whether this is the row or tile the keyboard is on in a focused list or grid.
    bool IsKeyItemOfFocusedOwner() const;
    void RepaintKeyItem();
    TEventUI MakeEvent(int type, const QPointF& localPos) const;
    bool Dispatch(TEventUI& event);
    void PlaceInner();

    CControlUI* m_owner;
    QPointer<QWidget> m_inner;
    QPointer<QObject> m_innerFocusFilter;
    QMargins m_innerMargins;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_ring = nullptr;  // FocusRingOverlay, once a scrolling control had the focus
    bool m_wantsMouse = false;
};

// Maps Qt keys to the VK_* codes of uitypes.h (0 when it has none).
WPARAM VirtualKeyFromQt(int qtKey, const QString& text);
// The reverse, for synthesized input: Qt key for a VK_* code or character.
int QtKeyFromName(const std::string& name, QString* text);

}  // namespace ts
