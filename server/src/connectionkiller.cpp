/*
 * Finds a connected socket of this process by its local and peer ports and forces a reset on it.
 * Only ports are compared, so the first matching descriptor listed in /proc/self/fd is taken.
 */
#include "connectionkiller.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace demo {

namespace {

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Descriptors that are not connected sockets fail getsockname or getpeername and are skipped.
bool Matches(int fd, int localPort, int remotePort) {
    sockaddr_storage local{}, peer{};
    socklen_t localLen = sizeof local, peerLen = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) return false;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) return false;
    return PortOf(local) == localPort && PortOf(peer) == remotePort;
}

}  // namespace

bool ConnectionKiller::Reset(int localPort, int remotePort) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return false;
    int found = -1;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which do not parse as whole numbers, and the directory stream's own
        // descriptor.
        if (end == entry->d_name || *end != '\0' || fd == dirfd(dir)) continue;
        if (Matches(static_cast<int>(fd), localPort, remotePort)) {
            found = static_cast<int>(fd);
            break;
        }
    }
    closedir(dir);
    if (found < 0) return false;
    linger hard{1, 0};  // close now and send RST instead of FIN
    setsockopt(found, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    // If no placeholder socket can be made, the connection is only shut down and its descriptor
    // stays open.
    const int placeholder = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (placeholder < 0) {
        shutdown(found, SHUT_RDWR);
        return true;
    }
    // Replacing the descriptor closes the connected socket (sending the reset) atomically.
    dup2(placeholder, found);
    // The placeholder's own number is closed; the matched number now holds the copy.
    close(placeholder);
    return true;
}

}  // namespace demo
