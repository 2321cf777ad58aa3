#include "player/displayplatform.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace ts::play {

namespace {

constexpr int kConnectTimeoutMs = 1000;

// Connects without blocking longer than the timeout (a remote display may not answer).
bool Connects(int fd, const sockaddr* address, socklen_t length) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
    if (connect(fd, address, length) == 0) return true;
    if (errno != EINPROGRESS) return false;
    pollfd waiting{fd, POLLOUT, 0};
    if (poll(&waiting, 1, kConnectTimeoutMs) != 1) return false;
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool ConnectsToUnixSocket(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // An abstract name is exactly its bytes; a path is terminated.
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                    path.size() + (abstract ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool connected = Connects(fd, reinterpret_cast<const sockaddr*>(&address), length);
    close(fd);
    return connected;
}

bool ConnectsToTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool connected = false;
    for (addrinfo* a = found; a != nullptr && !connected; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        connected = Connects(fd, a->ai_addr, a->ai_addrlen);
        close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

}  // namespace

bool IsXServerReachable(const std::string& display, const std::string& socketFolder) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = display.substr(0, colon);
    std::size_t digits = colon + 1;
    while (digits < display.size() && display[digits] >= '0' && display[digits] <= '9') ++digits;
    const std::string number = display.substr(colon + 1, digits - colon - 1);
    // After the number only a screen (".0") may follow.
    if (number.empty() || number.size() > 5 || (digits < display.size() && display[digits] != '.'))
        return false;
    const int n = std::stoi(number);
    if (host.empty() || host == "unix") {
        const std::string path = socketFolder + "/X" + number;
        return ConnectsToUnixSocket(path, true) || ConnectsToUnixSocket(path, false);
    }
    if (6000 + n > 65535) return false;
    return ConnectsToTcp(host, 6000 + n);
}

bool ShouldStartOnXcb(const char* qpaPlatform, const std::vector<std::string>& arguments,
                      const char* display,
                      const std::function<bool(const std::string&)>& reachable) {
    if (qpaPlatform != nullptr && *qpaPlatform != '\0') return false;
    for (const std::string& argument : arguments) {
        if (argument == "-platform" || argument == "--platform") return false;
    }
    if (display == nullptr || *display == '\0') return false;
    return reachable(display);
}

VideoOutput VideoOutputOf(const std::string& platformName) {
    if (platformName == "xcb") return VideoOutput::Embedded;
    if (platformName == "offscreen" || platformName == "minimal") return VideoOutput::Nowhere;
    return VideoOutput::NeedsX11;
}

}  // namespace ts::play
