// ImagePrefetcher: starts picture downloads from a thread of its own. Starting a download
// asks the service for the picture's size first, which would otherwise hold the UI thread
// for one round trip per picture while the start-up data arrive. Pictures are shown by their
// cache path, so a control simply shows its picture once the file is there.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace ts::uimgr {

class ImagePrefetcher {
  public:
    ImagePrefetcher();
    ~ImagePrefetcher();  // drops what was not started yet, ends a size query, waits
    ImagePrefetcher(const ImagePrefetcher&) = delete;
    ImagePrefetcher& operator=(const ImagePrefetcher&) = delete;

    // Queues the picture's download (FetchImage); an empty address is ignored.
    void Fetch(const std::string& url);
    // Blocks until every queued download has been started (tests).
    void WaitUntilIdle();

  private:
    void Run();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::string> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace ts::uimgr
