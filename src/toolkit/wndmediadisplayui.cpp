#include "toolkit/wndmediadisplayui.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "toolkit/controlwidget.h"

namespace ts {

namespace {

// The native surface. It paints black (the library draws over it) and turns the pointer's
// clicks into events of the control.
class MediaSurface : public QWidget {
  public:
    explicit MediaSurface(CControlUI* owner) : m_owner(owner), m_life(owner->Lifetime()) {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(false);
        m_singleClick.setSingleShot(true);
        QObject::connect(&m_singleClick, &QTimer::timeout, this,
                         [this] { Send(UIEVENT_BUTTONUP); });
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            !m_afterDoubleClick) {
            m_singleClick.start(QApplication::doubleClickInterval());
        }
        m_afterDoubleClick = false;
        event->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        m_singleClick.stop();
        m_afterDoubleClick = true;  // its release is not a click
        Send(UIEVENT_DBLCLICK);
        event->accept();
    }

  private:
    void Send(int type) {
        if (m_life.expired()) return;
        TEventUI ev;
        ev.Type = type;
        ev.pSender = m_owner;
        ev.dwTimestamp = static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch());
        m_owner->Event(ev);
    }

    CControlUI* m_owner;
    std::weak_ptr<void> m_life;
    QTimer m_singleClick;
    bool m_afterDoubleClick = false;
};

}  // namespace

std::string CWndMediaDisplayUI::GetClass() const {
    return "WndMediaDisplayUI";
}

void* CWndMediaDisplayUI::GetInterface(std::string_view name) {
    if (name == "WndMediaDisplay") return this;
    return CControlUI::GetInterface(name);
}

ControlWidget* CWndMediaDisplayUI::CreateWidget() {
    ControlWidget* w = CControlUI::CreateWidget();
    w->SetInner(new MediaSurface(this));
    return w;
}

std::uint32_t CWndMediaDisplayUI::GetNativeWindow() {
    if (QGuiApplication::platformName() != "xcb") return 0;
    ControlWidget* w = GetWidget() != nullptr ? Widget() : nullptr;
    if (w == nullptr || w->Inner() == nullptr) return 0;
    return static_cast<std::uint32_t>(w->Inner()->winId());
}

void CWndMediaDisplayUI::DoEvent(TEventUI& event) {
    if (!IsEnabled()) return;
    if (event.Type == UIEVENT_BUTTONUP) {
        Notify("click");
    } else if (event.Type == UIEVENT_DBLCLICK) {
        Notify("dbclick");
    } else {
        CControlUI::DoEvent(event);
    }
}

}  // namespace ts
