// CQuitSignals: the requests to end the program that do not come through a window — SIGTERM
// (logout, shutdown, systemctl), SIGHUP (the terminal went), SIGINT (Ctrl+C) and the end of
// the desktop session — as one call on the UI thread, so they take the program's own quit
// path. The signal handler only writes a byte into a pipe the event loop watches.
#pragma once

#include <functional>
#include <memory>

namespace ts {

class CQuitSignals {
  public:
    // UI thread, once the application exists; `quit` runs on the UI thread for each request.
    explicit CQuitSignals(std::function<void()> quit);
    ~CQuitSignals();  // the handlers that were there before
    CQuitSignals(const CQuitSignals&) = delete;
    CQuitSignals& operator=(const CQuitSignals&) = delete;

    // False when the pipe or a handler could not be set up (then signals end the program as
    // they would without it).
    bool IsActive() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace ts
