// Drops one client connection with a TCP reset, for the "reset" fault. The HTTP library does
// not hand its socket to handlers, so the socket is found by its two port numbers.
#pragma once

namespace demo {

class ConnectionKiller {
  public:
    // Resets the connection between localPort and remotePort of this process. The socket
    // number stays valid (it then refers to an unconnected socket), so the library's own
    // later writes fail and its close is harmless. False when no such socket was found.
    static bool Reset(int localPort, int remotePort);
};

}  // namespace demo
