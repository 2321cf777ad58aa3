/*
 * Runs an httplib server on a loopback port in a background thread so tests can drive a client
 * against it. Every request is recorded before routing. The service path answers with a
 * configurable JSON reply or a stalled stream, and named files are shaped by their ServedFile
 * settings: held, gated, paused, truncated, cut, redirected or endless. One mutex guards all
 * shared state, and one condition variable wakes handlers blocked on a name or a stall when Open
 * is called or the destructor sets the stopping flag. Tests configure replies and files first,
 * then query the recorded requests, multipart parts and download counters.
 */
#include "httpmgr/testserver.h"

#include <algorithm>
#include <memory>

namespace ts::test {

// Polls every 10 ms and returns true as soon as done holds. It returns false only once the
// deadline has passed with done still false.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TestServer::TestServer() {
    // Enough threads for every transfer, waiting keep-alive connection and request of a test.
    m_server.new_task_queue = [] { return new httplib::ThreadPool(48); };
    // Returning Unhandled lets routing continue, so every request, including one that matches no
    // route, is recorded before any handler runs.
    m_server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.push_back({request.method, request.target, request.headers});
        return httplib::Server::HandlerResponse::Unhandled;
    });
    m_server.Get(kServicePath,
                 [this](const httplib::Request& request, httplib::Response& response) {
                     ServeService(request, response);
                 });
    // This ContentReader overload streams the body. The multipart callbacks keep each part's name
    // in arrival order but collect values only for parts without a filename, so uploaded file
    // content is never stored.
    m_server.Post(kServicePath, [this](const httplib::Request& request, httplib::Response& response,
                                       const httplib::ContentReader& reader) {
        std::vector<std::string> names;
        std::map<std::string, std::string> values;
        if (request.is_multipart_form_data()) {
            std::string current;
            reader(
                [&](const httplib::MultipartFormData& part) {
                    names.push_back(part.name);
                    // current decides where the following data goes; an empty string for a file
                    // part makes the data callback drop that data.
                    current = part.filename.empty() ? part.name : std::string();
                    if (!current.empty()) {
                        values[current];  // an empty field has no content to receive
                    }
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    if (!current.empty()) {
                        values[current].append(data, length);
                    }
                    return true;
                });
        } else {
            // A non-multipart body is read and discarded, leaving names and values empty, so any
            // such POST clears the stored parts.
            reader([](const char*, std::size_t) { return true; });
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // Each POST replaces the parts of the previous one rather than merging with them.
            m_partNames = names;
            m_partValues = values;
        }
        ServeService(request, response);
    });
    m_server.Get("/files/(.+)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     ServeFile(request, response);
                 });
    // Binding before the thread starts means m_port is known when the constructor returns.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // A stop before the loop runs would be lost and leave the loop running for good.
    WaitUntil([this] { return m_server.is_running(); });
}

// The flag is set under the lock so that WaitOpen, the stall provider and the write callbacks all
// see it. The notify comes before stop so blocked handler threads can return and be joined.
TestServer::~TestServer() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_server.stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void TestServer::SetReply(const std::string& reply, int status) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_reply = reply;
    m_replyStatus = status;
}

void TestServer::AddFile(const std::string& name, ServedFile file) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_files[name] = std::move(file);
}

// The name stays in the set, so every later WaitOpen for it returns at once.
void TestServer::Open(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_open.insert(name);
    }
    m_changed.notify_all();
}

void TestServer::SetStall(bool stall) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_stall = stall;
}

// Returns true once name has been opened and false if the server is stopping; callers end the
// response on false.
bool TestServer::WaitOpen(const std::string& name) {
    std::unique_lock<std::mutex> lock(m_lock);
    m_changed.wait(lock, [&] { return m_stopping || m_open.count(name) != 0; });
    return !m_stopping;
}

void TestServer::ServeService(const httplib::Request&, httplib::Response& response) {
    std::string reply;
    bool stall = false;
    int status = 200;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        reply = m_reply;
        stall = m_stall;
        status = m_replyStatus;
    }
    // A stalled reply sends headers, then its provider blocks until destruction and returns false
    // to drop the connection. The status and body from SetReply are not used.
    if (stall) {
        response.set_chunked_content_provider("application/json",
                                              [this](std::size_t, httplib::DataSink&) {
                                                  std::unique_lock<std::mutex> lock(m_lock);
                                                  m_changed.wait(lock, [&] { return m_stopping; });
                                                  return false;
                                              });
        return;
    }
    response.status = status;
    response.set_content(reply, "application/json;charset=UTF-8");
}

void TestServer::ServeFile(const httplib::Request& request, httplib::Response& response) {
    // matches[1] is the capture group of "/files/(.+)".
    const std::string name = request.matches[1];
    ServedFile file;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_files.find(name);
        if (found == m_files.end()) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        file = found->second;
        // Only the stored entry is changed; this request keeps its copied truncateAt, so the first
        // GET is truncated and later GETs get the full body.
        if (file.truncateOnce && request.method == "GET") {
            found->second.truncateAt = 0;
        }
        // A negative count disables the check. For example, 2 lets two HEAD requests through, and
        // every HEAD after that gets 503.
        if (request.method == "HEAD" && file.headsBeforeFailing >= 0) {
            if (file.headsBeforeFailing == 0) {
                response.status = 503;
                return;
            }
            --found->second.headsBeforeFailing;
        }
    }
    // A held file waits for Open before redirect, length or body are chosen; if the server stops
    // first, the handler returns without setting content.
    if (file.held && !WaitOpen(name)) {
        return;
    }
    if (!file.redirectTo.empty()) {
        response.set_redirect(file.redirectTo);
        return;
    }
    if (file.endless) {
        // The same content is written on every call, so the stream only ends when the server stops
        // or a write fails.
        auto piece = std::make_shared<std::string>(std::move(file.content));
        response.set_chunked_content_provider("application/octet-stream",
                                              [this, piece](std::size_t, httplib::DataSink& sink) {
                                                  {
                                                      std::lock_guard<std::mutex> lock(m_lock);
                                                      if (m_stopping) {
                                                          return false;
                                                      }
                                                  }
                                                  return sink.write(piece->data(), piece->size());
                                              });
        return;
    }
    // Clearing the parsed ranges ignores any Range header, so the full body goes out with status
    // 200.
    if (!file.honourRange) {
        const_cast<httplib::Request&>(request).ranges.clear();  // answer as if no range came
        response.status = 200;
    }
    auto content = std::make_shared<std::string>(std::move(file.content));
    // A download counts as active from its first piece until its last piece is handed over:
    // the client may start its next transfer as soon as it holds the last byte, before this
    // handler has returned.
    auto active = std::make_shared<bool>(false);
    auto started = std::make_shared<bool>(false);
    // The shared flag makes leave decrement m_active at most once, whether it is reached at the
    // last piece or through release.
    auto leave = [this, active] {
        if (*active) {
            *active = false;
            std::lock_guard<std::mutex> lock(m_lock);
            --m_active;
        }
    };
    // Writes one piece from `offset`; false ends the connection.
    auto first = std::make_shared<std::size_t>(0);
    auto write = [this, name, file, content, started, active, leave, first](
                     std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        // The first call marks the download active and raises the peak; two overlapping downloads
        // push m_maxActive to 2.
        if (!*started) {
            *first = offset;
            *started = true;
            *active = true;
            std::lock_guard<std::mutex> lock(m_lock);
            m_maxActive = std::max(m_maxActive, ++m_active);
        }
        if (file.gated && !WaitOpen(name)) {
            return false;
        }
        // Refusing to write at or past truncateAt drops the connection partway through the body.
        if (file.truncateAt > 0 && offset >= file.truncateAt) {
            return false;
        }
        // Pieces are capped to end exactly at pauseAt, so a later call starts there and blocks
        // until the name is opened.
        if (file.pauseAt > 0 && offset >= file.pauseAt && !WaitOpen(name)) {
            return false;
        }
        // With chunk 4096, content of 10000 bytes and offset 8192, n = min(length, 4096, 1808) =
        // 1808.
        std::size_t n = std::min({length, file.chunk, content->size() - offset});
        if (file.truncateAt > 0) {
            n = std::min(n, file.truncateAt - offset);
        }
        if (file.pauseAt > offset) {
            n = std::min(n, file.pauseAt - offset);
        }
        // With first 1000 and cutEachAfter 500, n at offset 1200 is capped to 300, and the next
        // call at 1500 returns false.
        if (file.cutEachAfter > 0) {
            if (offset - *first >= file.cutEachAfter) {
                return false;
            }
            n = std::min(n, *first + file.cutEachAfter - offset);
        }
        if (file.delayMsPerChunk > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(file.delayMsPerChunk));
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_stopping) {
                return false;
            }
        }
        // leave runs before the final write so the count drops before the client can hold the last
        // byte.
        if (offset + n == content->size()) {
            leave();
        }
        return sink.write(content->data() + offset, n);
    };
    // release runs when the provider finishes or the connection ends, which also covers downloads
    // cut before their last piece.
    auto release = [leave](bool) { leave(); };
    if (file.sendLength) {
        // Only a HEAD request may announce announcedSize instead of the real content length.
        const std::size_t length = request.method == "HEAD" && file.announcedSize > 0
                                       ? file.announcedSize
                                       : content->size();
        response.set_content_provider(length, "application/octet-stream", write, release);
    } else {
        response.set_chunked_content_provider(
            "application/octet-stream",
            [write, content](std::size_t offset, httplib::DataSink& sink) {
                // The chunked provider signals the end itself once offset reaches the content
                // size.
                if (offset >= content->size()) {
                    sink.done();
                    return true;
                }
                return write(offset, content->size() - offset, sink);
            },
            release);
    }
}

std::vector<RecordedRequest> TestServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

std::size_t TestServer::CountRequests(const std::string& method,
                                      const std::string& pathPrefix) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<std::size_t>(
        std::count_if(m_requests.begin(), m_requests.end(), [&](const RecordedRequest& r) {
            // rfind with position 0 only matches at the start, so this is a prefix test on the raw
            // target.
            return r.method == method && r.target.rfind(pathPrefix, 0) == 0;
        }));
}

// Returns the query string of the latest service request that has one, or an empty string if none
// does.
std::string TestServer::LastServiceQuery() const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto it = m_requests.rbegin(); it != m_requests.rend(); ++it) {
        const std::string prefix = std::string(kServicePath) + "?";
        if (it->target.rfind(prefix, 0) == 0) {
            return it->target.substr(prefix.size());
        }
    }
    return {};
}

std::vector<std::string> TestServer::LastPartNames() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_partNames;
}

std::map<std::string, std::string> TestServer::LastPartValues() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_partValues;
}

// Counts downloads that are past their first piece and have not yet reached their last piece or
// release.
int TestServer::ActiveDownloads() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_active;
}

int TestServer::MaxActiveDownloads() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_maxActive;
}

}  // namespace ts::test
