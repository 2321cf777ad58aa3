/*
 * Serves the automation interface over a non-blocking Unix stream socket, driven by Qt socket
 * notifiers on the event loop. Start binds the socket in a private temporary folder and renames it
 * into place. Accept files each connection as a Client under a serial id. Read splits the bytes
 * into lines and posts each to AutomationCommands, whose replies go through Write into the
 * client's buffer. Flush then sends what the socket takes. Each per-client method looks the client
 * up by id, so work for a dropped client is skipped, and Drop is only ever posted to the event
 * loop.
 */
#include "toolkit/automationserver.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "core/log.h"
#include "toolkit/automationcommands.h"

namespace ts {

namespace {
constexpr size_t kMaxLine = 1 << 20;  // a request longer than this is refused
}  // namespace

// in holds bytes not yet ended by a newline; out holds reply bytes the socket has not taken yet.
// The notifiers are reset before close so neither watches a closed descriptor.
struct AutomationServer::Client {
    int fd = -1;
    std::string in;
    std::string out;
    std::unique_ptr<QSocketNotifier> reader;
    std::unique_ptr<QSocketNotifier> writer;
    ~Client() {
        reader.reset();
        writer.reset();
        if (fd >= 0) close(fd);
    }
};

AutomationServer::AutomationServer()
    : m_context(std::make_unique<QObject>()), m_commands(std::make_unique<AutomationCommands>()) {}

AutomationServer::~AutomationServer() {
    Stop();
}

bool AutomationServer::Start(const std::string& path) {
    Stop();
    sockaddr_un addr{};
    if (path.empty() || path.size() >= sizeof(addr.sun_path)) {
        m_error = "socket path empty or too long";
        return false;
    }
    struct stat st {};
    // lstat rather than stat, so a symlink at path counts as a non-socket and is refused instead
    // of followed.
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            m_error = "path exists and is not a socket";
            return false;
        }
        unlink(path.c_str());  // a socket left over by an earlier run
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        m_error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    // The socket is bound inside a private folder, made owner-only there and then moved to
    // its path, so nobody else can ever connect, without touching the process-wide umask
    // while other threads create files.
    const std::size_t slash = path.rfind('/');
    // For /run/app.sock the socket is first bound as /run/.automation-XXXXXX/s with the X's filled
    // in; a path without a slash stages in the current directory.
    std::string folder = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) +
                         "/.automation-XXXXXX";
    const std::string staged = folder + "/s";
    if (staged.size() >= sizeof(addr.sun_path) || mkdtemp(folder.data()) == nullptr) {
        m_error = "cannot stage the socket next to " + path;
        close(fd);
        return false;
    }
    // Rebuilt after mkdtemp has filled in folder in place; staged only served the length check,
    // which the fill-in does not change.
    const std::string stagedPath = folder + "/s";
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, stagedPath.c_str(), stagedPath.size() + 1);
    // Listening before the rename: whoever sees the path can connect at once.
    const bool listening = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
                           chmod(stagedPath.c_str(), 0600) == 0 && listen(fd, 8) == 0 &&
                           rename(stagedPath.c_str(), path.c_str()) == 0;
    // errno is saved before unlink and rmdir can overwrite it; after a successful rename the
    // staged name is already gone and only the folder is removed.
    const int listenError = errno;
    unlink(stagedPath.c_str());
    rmdir(folder.c_str());
    if (!listening) {
        m_error = std::string("bind/listen: ") + std::strerror(listenError);
        close(fd);
        return false;
    }
    m_listenFd = fd;
    m_path = path;
    m_acceptNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, m_context.get());
    QObject::connect(m_acceptNotifier, &QSocketNotifier::activated, m_context.get(),
                     [this] { Accept(); });
    TS_WRITE_LOG("automation interface listening on " + path);
    return true;
}

void AutomationServer::Stop() {
    m_clients.clear();
    delete m_acceptNotifier;
    m_acceptNotifier = nullptr;
    if (m_listenFd >= 0) {
        close(m_listenFd);
        m_listenFd = -1;
        unlink(m_path.c_str());
    }
}

void AutomationServer::Accept() {
    for (;;) {
        // Takes every pending connection and stops at the first failure, such as EAGAIN once the
        // queue is empty.
        int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        // Clients are known by a serial number, never reused like descriptors are.
        const int id = m_nextClient++;
        auto client = std::make_unique<Client>();
        client->fd = fd;
        client->reader = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(client->reader.get(), &QSocketNotifier::activated, m_context.get(),
                         [this, id] { Read(id); });
        client->writer = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        // Enabled only when a send would block, so it does not fire on every loop turn while the
        // socket is writable.
        client->writer->setEnabled(false);
        QObject::connect(client->writer.get(), &QSocketNotifier::activated, m_context.get(),
                         [this, id] { Flush(id); });
        m_clients[id] = std::move(client);
    }
}

void AutomationServer::Read(int id) {
    auto it = m_clients.find(id);
    if (it == m_clients.end()) return;
    Client& c = *it->second;
    const int fd = c.fd;
    char buf[4096];
    for (;;) {
        ssize_t n = recv(fd, buf, sizeof(buf), 0);
        if (n > 0) {
            c.in.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            // The peer is gone; answers still queued are dropped with it.
            QTimer::singleShot(0, m_context.get(), [this, id] { Drop(id); });
            // Stops the closed socket from firing again before Drop runs; lines already buffered
            // are still parsed below.
            c.reader->setEnabled(false);
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    size_t pos;
    // Example: in = "a\r\n\nb" yields the request "a", skips the empty line and keeps "b" until
    // its newline arrives.
    while ((pos = c.in.find('\n')) != std::string::npos) {
        std::string line = c.in.substr(0, pos);
        c.in.erase(0, pos + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Each request runs from the event loop, so a request that opens a modal window does
        // not hold up the ones behind it.
        QTimer::singleShot(0, m_context.get(), [this, id, line] {
            m_commands->Execute(line, [this, id](const std::string& reply) { Write(id, reply); });
        });
    }
    // Only the unterminated remainder is measured; once it is discarded, whatever arrives before
    // the next newline is taken as a new line.
    if (c.in.size() > kMaxLine) {
        c.in.clear();
        Write(id, R"({"id":null,"ok":false,"error":"request too long"})");
    }
}

void AutomationServer::Write(int id, const std::string& line) {
    auto it = m_clients.find(id);
    if (it == m_clients.end()) return;
    it->second->out += line + "\n";
    Flush(id);
}

void AutomationServer::Flush(int id) {
    auto it = m_clients.find(id);
    if (it == m_clients.end()) return;
    Client& c = *it->second;
    const int fd = c.fd;
    while (!c.out.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of SIGPIPE; like other
        // errors it ends in Drop.
        ssize_t n = send(fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // The unsent rest stays in out, and the write notifier calls Flush again once the socket
        // can take more.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            c.writer->setEnabled(true);
            return;
        }
        QTimer::singleShot(0, m_context.get(), [this, id] { Drop(id); });
        return;
    }
    c.writer->setEnabled(false);
}

void AutomationServer::Drop(int id) {
    auto it = m_clients.find(id);
    if (it == m_clients.end()) return;
    m_clients.erase(it);
}

}  // namespace ts
