/*
 * Gives the player a receiver that copies each picture into a FrameSlot shared by the control, the
 * receiver and the surface widget, so a receiver called after the control is gone still has a live
 * slot. The slot queues one repaint on the UI thread, where MediaSurface paints the picture
 * letterboxed. A left-button release starts a single-shot timer of the double-click interval; a
 * double click stops it and sends DBLCLICK instead, and the timer's expiry sends BUTTONUP, which
 * DoEvent turns into "click". Send checks the control's lifetime token first.
 */
#include "toolkit/wndmediadisplayui.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cstring>
#include <mutex>

#include "toolkit/controlwidget.h"
#include "toolkit/uithread.h"

namespace ts {

// The newest picture of the video, written by the player's thread and drawn on the UI thread.
// At most one repaint is queued at a time: pictures arriving faster than the window paints
// replace each other.
class CWndMediaDisplayUI::FrameSlot {
  public:
    // self is passed in so the queued repaint holds the slot alive until it runs.
    void Receive(const std::shared_ptr<FrameSlot>& self, const std::uint32_t* pixels, int width,
                 int height, double aspect) {
        if (pixels == nullptr || width <= 0 || height <= 0) return;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // The buffer is reallocated only when the size changes; same-sized pictures reuse it.
            if (m_image.width() != width || m_image.height() != height)
                m_image = QImage(width, height, QImage::Format_RGB32);
            if (m_image.isNull()) return;  // out of memory: the picture is skipped
            const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
            for (int row = 0; row < height; ++row)
                std::memcpy(m_image.scanLine(row), pixels + static_cast<std::size_t>(row) * width,
                            rowBytes);
            // A missing aspect falls back to the pixel shape: 640×480 with aspect 0 gives 1.333.
            m_aspect = aspect > 0 ? aspect : static_cast<double>(width) / height;
            // A repaint already queued will draw this newer picture, because Paint reads the image
            // under the same lock.
            if (m_repaintQueued) return;
            m_repaintQueued = true;
        }
        // Queued outside the lock; if queueing fails the flag is reset so the next picture tries
        // again.
        if (!ui_detail::Queue([self] { self->Repaint(); })) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_repaintQueued = false;
        }
    }

    // Leaves m_repaintQueued alone, so a pending repaint still clears it.
    void Clear() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_image = QImage();
    }

    void SetSurface(QWidget* surface) { m_surface = surface; }  // UI thread

    // Black, with the picture centred in its own shape.
    void Paint(QPainter& painter, const QRect& area) {
        std::lock_guard<std::mutex> lock(m_lock);
        // Cleared by any paint, so the next picture queues a fresh repaint.
        m_repaintQueued = false;
        painter.fillRect(area, Qt::black);
        if (m_image.isNull() || area.isEmpty()) return;
        int width = area.width();
        // Fits the width first: in 800×600 with aspect 16/9 the height is 450, placed at y 75. In
        // 800×300 the height is capped at 300, giving width 533 at x 133.
        int height = static_cast<int>(width / m_aspect + 0.5);
        if (height > area.height()) {
            height = area.height();
            width = static_cast<int>(height * m_aspect + 0.5);
        }
        const QRect target(area.x() + (area.width() - width) / 2,
                           area.y() + (area.height() - height) / 2, width, height);
        // Smoothing is turned on only when the picture is scaled.
        if (target.size() != m_image.size()) painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }

  private:
    // m_surface becomes null once the widget is destroyed, so a repaint that arrives later does
    // nothing.
    void Repaint() {
        if (m_surface != nullptr) m_surface->update();
    }

    std::mutex m_lock;
    QImage m_image;
    double m_aspect = 1.0;
    bool m_repaintQueued = false;
    QPointer<QWidget> m_surface;
};

namespace {

// The video's surface: paints the newest picture and turns the pointer's clicks into events of
// the control.
class MediaSurface : public QWidget {
  public:
    MediaSurface(CControlUI* owner, std::shared_ptr<CWndMediaDisplayUI::FrameSlot> slot)
        : m_owner(owner), m_life(owner->Lifetime()), m_slot(std::move(slot)) {
        // Paint fills the whole area black first, so Qt need not clear the background.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(false);
        m_singleClick.setSingleShot(true);
        QObject::connect(&m_singleClick, &QTimer::timeout, this,
                         [this] { Send(UIEVENT_BUTTONUP); });
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_slot->Paint(painter, rect());
    }
    // Accepting the press makes the matching release come to this widget.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only a release inside the surface counts, and not the release ending a double click.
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
    // The lifetime token stops events from reaching a control that has already been destroyed.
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
    std::shared_ptr<CWndMediaDisplayUI::FrameSlot> m_slot;
    QTimer m_singleClick;
    bool m_afterDoubleClick = false;
};

}  // namespace

// The slot exists from construction, so NewFrameReceiver works before the widget is created.
CWndMediaDisplayUI::CWndMediaDisplayUI() : m_slot(std::make_shared<FrameSlot>()) {}

CWndMediaDisplayUI::~CWndMediaDisplayUI() = default;

std::string CWndMediaDisplayUI::GetClass() const {
    return "WndMediaDisplayUI";
}

void* CWndMediaDisplayUI::GetInterface(std::string_view name) {
    if (name == "WndMediaDisplay") return this;
    return CControlUI::GetInterface(name);
}

ControlWidget* CWndMediaDisplayUI::CreateWidget() {
    ControlWidget* w = CControlUI::CreateWidget();
    auto* surface = new MediaSurface(this, m_slot);
    m_slot->SetSurface(surface);
    w->SetInner(surface);
    return w;
}

CWndMediaDisplayUI::FrameReceiver CWndMediaDisplayUI::NewFrameReceiver() {
    m_slot->Clear();
    // The receiver captures the slot by shared pointer, not the control.
    return [slot = m_slot](const std::uint32_t* pixels, int width, int height, double aspect) {
        slot->Receive(slot, pixels, width, height, aspect);
    };
}

void CWndMediaDisplayUI::DoEvent(TEventUI& event) {
    // A disabled control drops every event, including the default handling.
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
