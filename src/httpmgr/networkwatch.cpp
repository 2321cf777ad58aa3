/*
 * Watches for signs that the network may be back and runs a callback on its own thread. Run polls
 * a stop pipe and a routing socket with a five-second timeout. Readable routing messages are
 * drained through ReadMessages, and after every wait it compares how far the boot and monotonic
 * clocks moved. The destructor writes a byte to the pipe, joins, then closes the descriptors.
 * Without the pipe no thread starts.
 */
#include "httpmgr/networkwatch.h"

#include <cstddef>

#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace ts {

namespace {

// The wake-up check runs this often while nothing else happens.
constexpr int kClockCheckMs = 5000;
// Scheduling delays make the clocks drift apart a little; a sleep is longer than this.
constexpr std::chrono::seconds kSleepSlack{2};

std::chrono::nanoseconds ReadClock(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

int OpenRouteSocket() {
    // The socket is non-blocking so that ReadMessages can read until the queue is empty. The
    // groups cover link, address and route changes for IPv4 and IPv6.
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0) return -1;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE |
                        RTMGRP_IPV6_ROUTE;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// Only additions count; a link, address or route going away is ignored.
bool NetworkWatch::MayBringNetworkBack(std::uint16_t messageType) {
    return messageType == RTM_NEWLINK || messageType == RTM_NEWADDR || messageType == RTM_NEWROUTE;
}

// The arguments are how far each clock moved over one wait. If the monotonic clock moved 5 s and
// the boot clock 3605 s, the 3600 s gap exceeds the slack.
bool NetworkWatch::SleptBetween(std::chrono::nanoseconds monotonic, std::chrono::nanoseconds boot) {
    return boot - monotonic > kSleepSlack;
}

NetworkWatch::NetworkWatch(std::function<void()> changed) : m_changed(std::move(changed)) {
    if (pipe2(m_stop, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_stop[0] = m_stop[1] = -1;
        return;
    }
    m_socket = OpenRouteSocket();
    m_thread = std::thread([this] { Run(); });
}

NetworkWatch::~NetworkWatch() {
    if (m_thread.joinable()) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(m_stop[1], &byte, 1);
        m_thread.join();
    }
    for (const int fd : {m_socket, m_stop[0], m_stop[1]}) {
        if (fd >= 0) close(fd);
    }
}

bool NetworkWatch::ReadMessages() {
    bool back = false;
    alignas(nlmsghdr) char buffer[8192];
    for (;;) {
        const ssize_t length = recv(m_socket, buffer, sizeof buffer, 0);
        // An empty queue or an error ends the drain and returns what was seen so far.
        if (length <= 0) return back;
        // The messages one after another, each aligned (NLMSG_OK/NEXT spelt out: their mixed
        // signed and unsigned comparisons do not build with every compiler's warnings).
        std::size_t left = static_cast<std::size_t>(length);
        const char* at = buffer;
        while (left >= sizeof(nlmsghdr)) {
            const auto* message = reinterpret_cast<const nlmsghdr*>(at);
            // A length shorter than a header, or longer than the bytes left, ends parsing of this
            // datagram.
            if (message->nlmsg_len < sizeof(nlmsghdr) || message->nlmsg_len > left) break;
            back = back || MayBringNetworkBack(message->nlmsg_type);
            const std::size_t step = NLMSG_ALIGN(message->nlmsg_len);
            if (step >= left) break;
            at += step;
            left -= step;
        }
    }
}

void NetworkWatch::Run() {
    auto monotonic = ReadClock(CLOCK_MONOTONIC);
    auto boot = ReadClock(CLOCK_BOOTTIME);
    for (;;) {
        pollfd watched[2] = {{m_stop[0], POLLIN, 0}, {m_socket, POLLIN, 0}};
        const int count = poll(watched, m_socket >= 0 ? 2 : 1, kClockCheckMs);
        // The stop byte wins over anything else pending. A timeout or a failed poll still runs the
        // clock check below.
        if (count > 0 && (watched[0].revents & POLLIN) != 0) return;
        bool changed = count > 0 && (watched[1].revents & POLLIN) != 0 && ReadMessages();
        const auto monotonicNow = ReadClock(CLOCK_MONOTONIC);
        const auto bootNow = ReadClock(CLOCK_BOOTTIME);
        changed = SleptBetween(monotonicNow - monotonic, bootNow - boot) || changed;
        // The readings are replaced on every pass, so each comparison covers a single wait.
        monotonic = monotonicNow;
        boot = bootNow;
        if (changed && m_changed) m_changed();
    }
}

}  // namespace ts
