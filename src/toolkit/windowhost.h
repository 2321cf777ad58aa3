// WindowHost: the top-level widget of a WindowImplBase. It carries the shadow and rounded
// frame (a plain 1-pixel border while the screen does not composite), turns Qt window events
// into window messages, filters keys for the window's paint manager, drags and sizes the
// frameless window, and receives posted messages. Internal.
#pragma once

#include <QEvent>
#include <QWidget>
#include <memory>

#include "core/mainwindowpost.h"
#include "toolkit/uitypes.h"

namespace ts {

class WindowImplBase;

// A message posted to a window (any thread).
class PostedMessageEvent : public QEvent {
  public:
    static QEvent::Type EventType();
    PostedMessageEvent(UINT msg, WPARAM w, LPARAM l, std::unique_ptr<PostedRecord> record)
        : QEvent(EventType()), message(msg), wParam(w), lParam(l), record(std::move(record)) {}
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::unique_ptr<PostedRecord> record;
};

class WindowHost : public QWidget {
  public:
    WindowHost(WindowImplBase* owner, WindowId id, QWidget* parent, Qt::WindowFlags flags);
    ~WindowHost() override;

    void SetClient(QWidget* client);
    QWidget* Client() const { return m_client; }
    // Space around the client for the shadow, or for the border that stands in for it on a
    // screen that does not composite (0 when maximised).
    int Margin() const;
    // Whether translucent pixels show what is below; follows the screen while the window lives.
    bool Composited() const { return m_composited; }
    // Between shadow and border: the client keeps its size and place on the screen.
    void SetComposited(bool composited);
    void UpdateFrame();
    void SetClosingByOwner(bool closing) { m_closingByOwner = closing; }
    void Detach() { m_owner = nullptr; }
    WindowImplBase* Owner() const { return m_owner; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    LRESULT HitTest(const QPoint& hostPos) const;
    // Margin() when neither maximised nor full screen.
    int FrameMargin() const;
    void SendSize();

    WindowImplBase* m_owner;
    WindowId m_id;
    QWidget* m_client = nullptr;
    bool m_closingByOwner = false;
    bool m_composited;
};

}  // namespace ts
