// X11CompositingWatch: whether a compositing manager holds the _NET_WM_CM_S<n> selection of the
// X screen Qt's own connection uses, and word of every change. A manager that starts or stops
// while the client runs announces nothing to its windows; XFixes tells each client that asks
// when a selection changes owner (set, released, or its owner window or client gone).
#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <functional>

namespace ts {

class X11CompositingWatch : public QAbstractNativeEventFilter {
  public:
    // Only on the xcb platform, with the application made; onChange runs on the UI thread.
    explicit X11CompositingWatch(std::function<void(bool)> onChange);
    ~X11CompositingWatch() override;
    X11CompositingWatch(const X11CompositingWatch&) = delete;
    X11CompositingWatch& operator=(const X11CompositingWatch&) = delete;

    // Whether the selection had an owner when the watch began.
    bool Composites() const { return m_composites; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    bool AskOwner() const;

    std::function<void(bool)> m_onChange;
    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    // XCB_XFIXES_SELECTION_NOTIFY's code on this server; 0 when nothing is watched.
    uint8_t m_notifyEvent = 0;
    bool m_composites = false;
};

}  // namespace ts
