#include "toolkit/x11compositingwatch.h"

#include <xcb/xfixes.h>

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/log.h"

// Xlib only to read the screen number Qt's display was opened on. Last, and this file compiled
// on its own: Xlib's macros (None, Bool, Status) break Qt's headers and the files after it.
#include <X11/Xlib.h>

namespace ts {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The screen Qt's connection was opened on (":0.1" or "-display :0.1" → 1), read from Qt's own
// display rather than the environment, which a command-line display overrides.
int QtScreenNumber(QNativeInterface::QX11Application* x11) {
    Display* display = x11->display();
    return display != nullptr ? XDefaultScreen(display) : 0;
}

xcb_window_t RootOfScreen(xcb_connection_t* connection, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
        if (i == number) return it.data->root;
    }
    return XCB_WINDOW_NONE;
}

}  // namespace

X11CompositingWatch::X11CompositingWatch(std::function<void(bool)> onChange)
    : m_onChange(std::move(onChange)) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    m_connection = x11 != nullptr ? x11->connection() : nullptr;
    if (m_connection == nullptr) return;
    const int screen = QtScreenNumber(x11);
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    if (!atom) return;
    m_selection = atom->atom;

    const xcb_query_extension_reply_t* xfixes =
        xcb_get_extension_data(m_connection, &xcb_xfixes_id);
    // The newest version this library knows: the server keeps the last version a client asked
    // for and refuses newer requests, so asking for less would take regions away from Qt.
    Reply<xcb_xfixes_query_version_reply_t> version(
        xfixes != nullptr && xfixes->present
            ? xcb_xfixes_query_version_reply(
                  m_connection,
                  xcb_xfixes_query_version(m_connection, XCB_XFIXES_MAJOR_VERSION,
                                           XCB_XFIXES_MINOR_VERSION),
                  nullptr)
            : nullptr,
        &std::free);
    const xcb_window_t root = RootOfScreen(m_connection, screen);
    if (version && root != XCB_WINDOW_NONE) {
        // Asked for before the owner is read, so no change falls between the two.
        xcb_xfixes_select_selection_input(
            m_connection, root, m_selection,
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        m_notifyEvent = static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
        QCoreApplication::instance()->installNativeEventFilter(this);
    } else {
        // A compositing manager needs XFixes itself (the Composite extension is built on it),
        // so on a server without it none can ever start: the first answer stays right.
        TS_WRITE_LOG("X server without XFixes: compositing is asked once, not watched");
    }
    m_composites = AskOwner();
}

X11CompositingWatch::~X11CompositingWatch() {
    if (m_notifyEvent != 0 && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11CompositingWatch::AskOwner() const {
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(m_connection,
                                      xcb_get_selection_owner(m_connection, m_selection), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

bool X11CompositingWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_notifyEvent == 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != m_notifyEvent) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != m_selection) return false;
    // Released, or its owner window or client gone: the owner is none.
    const bool composites = notify->owner != XCB_WINDOW_NONE;
    if (composites != m_composites) {
        m_composites = composites;
        m_onChange(composites);
    }
    // Only we asked for events about this selection: Qt has nothing to do with them.
    return true;
}

}  // namespace ts
