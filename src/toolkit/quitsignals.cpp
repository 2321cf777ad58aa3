/*
 * Turns SIGTERM, SIGHUP, SIGINT and the session manager's commit-data request into calls of the
 * quit callback from the event loop. The signal handler only writes a byte to a non-blocking pipe.
 * A QSocketNotifier on the read end drains the pipe and calls quit. The previous handlers are
 * saved at construction and restored at destruction.
 */
#include "toolkit/quitsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace ts {

namespace {

constexpr std::array<int, 3> kQuitSignals = {SIGTERM, SIGHUP, SIGINT};

// Written by the handler, read on the UI thread: the one thing a signal handler may safely do.
int g_pipe[2] = {-1, -1};

// Saves and restores errno, because write may change it under the interrupted code. The result is
// ignored, since a full pipe already holds a pending byte.
void OnQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = saved;
}

// Reads until the non-blocking pipe is empty, so signals that arrive before the notifier fires
// lead to one quit call.
void Drain(int fd) {
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

struct CQuitSignals::Impl {
    std::function<void()> quit;
    std::unique_ptr<QSocketNotifier> notifier;
    QMetaObject::Connection sessionEnd;
    std::array<struct sigaction, kQuitSignals.size()> previous{};
    bool active = false;
};

CQuitSignals::CQuitSignals(std::function<void()> quit) : d(std::make_unique<Impl>()) {
    d->quit = std::move(quit);
    // Every instance shares the pipe, which is created only once. If creation fails, no handler is
    // installed and IsActive stays false.
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    d->notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(d->notifier.get(), &QSocketNotifier::activated, [this] {
        Drain(g_pipe[0]);
        if (d->quit) d->quit();
    });
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // IsActive turns false if any one of the handlers could not be installed.
    d->active = true;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        if (sigaction(kQuitSignals[i], &action, &d->previous[i]) != 0) {
            d->active = false;
        }
    }
    // The session manager asks before the desktop session ends; the quit path saves.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        d->sessionEnd =
            QObject::connect(app, &QGuiApplication::commitDataRequest, [this](QSessionManager&) {
                if (d->quit) d->quit();
            });
    }
}

CQuitSignals::~CQuitSignals() {
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], &d->previous[i], nullptr);
    }
    QObject::disconnect(d->sessionEnd);
    d->notifier.reset();
}

bool CQuitSignals::IsActive() const {
    return d->active;
}

}  // namespace ts
