// An HTTP server on a free loopback port, run in the test process: the service interface
// path answers with a reply the test sets, /files/ serves in-memory files with HEAD and
// byte ranges (or deliberately without), and every request is recorded.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace ts::test {

// Polls `done` until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

struct RecordedRequest {
    std::string method;
    std::string target;  // raw path and query, as sent
    httplib::Headers headers;
};

// How /files/<name> answers.
struct ServedFile {
    std::string content;
    bool honourRange = true;        // false: a 200 with the whole file to a range request
    bool sendLength = true;         // false: chunked, so the size is unknown up front
    bool gated = false;             // the body waits until Open(name)
    std::size_t truncateAt = 0;     // > 0: the connection drops after this many bytes
    bool truncateOnce = false;      // only the first GET is cut at truncateAt
    std::size_t cutEachAfter = 0;   // > 0: every GET drops after this many bytes of its body
    int headsBeforeFailing = -1;    // >= 0: HEADs after this many answer 503
    std::size_t pauseAt = 0;        // > 0: the body stops at this offset until Open(name)
    std::size_t announcedSize = 0;  // > 0: the length HEAD reports instead of the real one
    std::size_t chunk = 65536;      // bytes per write
    int delayMsPerChunk = 0;
    bool endless = false;      // chunked, `content` over and over until the client stops
    bool held = false;         // every request, HEAD too, waits until Open(name)
    std::string redirectTo{};  // not empty: a 302 to this address instead of the file
};

class TestServer {
  public:
    static constexpr const char* kServicePath = "/svc";

    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int Port() const { return m_port; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string FileUrl(const std::string& name) const { return Base() + "/files/" + name; }

    // The body every GET or POST of the service path answers with, and its HTTP status.
    void SetReply(const std::string& reply, int status = 200);
    void AddFile(const std::string& name, ServedFile file);
    // Lets the body of a gated file flow.
    void Open(const std::string& name);
    // Stalls the service path: it sends headers and then nothing until the server stops.
    void SetStall(bool stall);

    std::vector<RecordedRequest> Requests() const;
    std::size_t CountRequests(const std::string& method, const std::string& pathPrefix) const;
    // Raw query of the last request to the service path ("" when none).
    std::string LastServiceQuery() const;
    // Names of the parts of the last multipart post, in the order they arrived.
    std::vector<std::string> LastPartNames() const;
    std::map<std::string, std::string> LastPartValues() const;

    // GETs of /files/ whose body is being sent, and the most seen at once.
    int ActiveDownloads() const;
    int MaxActiveDownloads() const;

  private:
    void ServeService(const httplib::Request& request, httplib::Response& response);
    void ServeFile(const httplib::Request& request, httplib::Response& response);
    // False once the server is stopping; otherwise waits until the file is open.
    bool WaitOpen(const std::string& name);

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    bool m_stall = false;
    std::string m_reply;
    int m_replyStatus = 200;
    std::map<std::string, ServedFile> m_files;
    std::set<std::string> m_open;
    std::vector<RecordedRequest> m_requests;
    std::vector<std::string> m_partNames;
    std::map<std::string, std::string> m_partValues;
    int m_active = 0;
    int m_maxActive = 0;
};

}  // namespace ts::test
