/*
 * One worker thread pops queued addresses in order and calls FetchImage on each with the lock
 * released, so Fetch never waits for a download. m_busy marks the fetch in progress, which lets
 * WaitUntilIdle tell an empty queue from finished work.
 */
#include "tsuimgr/imageprefetcher.h"

#include "httpmgr/fetchimage.h"
#include "httpmgr/libcurl.h"

namespace ts::uimgr {

// m_thread is the last member, so the lock, queue and flags exist before Run starts.
ImagePrefetcher::ImagePrefetcher() : m_thread([this] { Run(); }) {}

ImagePrefetcher::~ImagePrefetcher() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    // The thread may sit in a size query of a service that does not answer: end it now.
    CLibcurl::AbortSizeQueries(true);
    // Aborting is on only around the join, so later size queries run normally.
    m_thread.join();
    CLibcurl::AbortSizeQueries(false);
}

void ImagePrefetcher::Fetch(const std::string& url) {
    if (url.empty()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queue.push_back(url);
    }
    m_changed.notify_all();
}

void ImagePrefetcher::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_changed.wait(lock, [this] { return m_stop || (m_queue.empty() && !m_busy); });
}

void ImagePrefetcher::Run() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop) {
            return;
        }
        const std::string url = m_queue.front();
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        FetchImage(url);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

}  // namespace ts::uimgr
