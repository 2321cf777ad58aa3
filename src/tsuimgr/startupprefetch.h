// StartupPrefetch: asks the service for the main window's start-up data on a thread of its
// own while the window is still being built, so the home page does not wait for four round
// trips one after another once the window shows. The requests are the ones the window would
// make, in the same order; the window takes the replies when it starts up and asks again
// for any that brought nothing (no service, an error), so a failure is seen as before.
#pragma once

#include <functional>
#include <string>
#include <thread>

#include "tsuimgr/startupreplies.h"

namespace ts::uimgr {

class StartupPrefetch {
  public:
    using Fetcher = std::function<void(StartupReplies&)>;

    // Starts asking at once. versionNo is the client's version, sent with the home-page data.
    explicit StartupPrefetch(const std::string& versionNo);
    // TEST ONLY: asks through `fetch` instead of the service.
    explicit StartupPrefetch(Fetcher fetch);
    ~StartupPrefetch();  // waits for the requests still running
    StartupPrefetch(const StartupPrefetch&) = delete;
    StartupPrefetch& operator=(const StartupPrefetch&) = delete;

    // The replies, once all four arrived; the windows keep painting while it waits. The
    // first call takes them, later calls get empty replies.
    StartupReplies Take();

  private:
    StartupReplies m_replies;  // written by the thread until it is joined: declared first
    std::thread m_thread;
};

}  // namespace ts::uimgr
