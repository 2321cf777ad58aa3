/*
 * Starts an Xvfb server on a display number the server picks itself and keeps it as ":N" for the
 * tests. The number comes back over a pipe whose write end is named by -displayfd. ProvideTray
 * opens a second client connection that takes the system-tray selection of screen 0. Screenshot
 * runs ImageMagick's import against one screen of the display. Start must succeed first: until
 * then the name is empty and Screenshot returns false. Stop, which the destructor also calls,
 * closes the tray connection and stops the server.
 */
#include "e2e/virtualdisplay.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace ts::e2e {

VirtualDisplay::~VirtualDisplay() {
    Stop();
}

bool VirtualDisplay::Start(int width, int height, std::string* error, int screens) {
    // Xvfb picks a free display number itself and writes it to the descriptor we give it.
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "pipe failed";
        return false;
    }
    // Every screen gets the same size at depth 24, e.g. 800 and 600 give "800x600x24".
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                  "-nolisten", "tcp",        "-noreset"};
    // With screens at 0 or below, no -screen option is added.
    for (int i = 0; i < screens; ++i) args.insert(args.end(), {"-screen", std::to_string(i), size});
    if (!m_server.Start(args, {}, "", error)) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    // Closing this copy of the write end lets read see end-of-file if the server exits without
    // writing, instead of waiting out the timeout.
    close(fds[1]);
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&pfd, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        *error = "Xvfb did not report its display";
        // No number means the display can't be used, so the server is not left running.
        m_server.Stop();
        return false;
    }
    m_name = ":" + number;
    return true;
}

bool VirtualDisplay::ProvideTray(std::string* error) {
    m_trayConnection = XOpenDisplay(m_name.c_str());
    if (m_trayConnection == nullptr) {
        *error = "cannot connect to " + m_name;
        return false;
    }
    // This 1x1 window, never mapped, only serves as the selection's owner.
    const Window owner = XCreateSimpleWindow(m_trayConnection, DefaultRootWindow(m_trayConnection),
                                             0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(m_trayConnection, "_NET_SYSTEM_TRAY_S0", False);
    XSetSelectionOwner(m_trayConnection, selection, owner, CurrentTime);
    // XSync waits for the server to handle the request, so the check below sees its result. On
    // failure the connection stays open until Stop.
    XSync(m_trayConnection, False);
    if (XGetSelectionOwner(m_trayConnection, selection) != owner) {
        *error = "cannot own the tray selection";
        return false;
    }
    return true;
}

bool VirtualDisplay::Screenshot(const std::string& path, int screen) const {
    if (m_name.empty()) return false;
    // A screen number such as 1 gives ":N.1". Output is discarded, and the exit status alone
    // decides the result.
    const std::string command = "DISPLAY=" + m_name + "." + std::to_string(screen) +
                                " import -window root '" + path + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void VirtualDisplay::Stop() {
    if (m_trayConnection != nullptr) {
        XCloseDisplay(m_trayConnection);
        // Nulling the pointer lets Stop run again, as the destructor does after an explicit Stop,
        // without closing the connection twice.
        m_trayConnection = nullptr;
    }
    m_server.Stop();
    m_name.clear();
}

}  // namespace ts::e2e
