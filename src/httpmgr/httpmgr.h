// Every exchange with the service: one-shot GET and multipart POST requests that return the
// reply text, and the background downloads of the task manager.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "httpmgr/requestvalues.h"
#include "httpmgr/taskmanager.h"

namespace ts {

class HTTPMgr {
  public:
    HTTPMgr();   // initialises libcurl and starts the download workers
    ~HTTPMgr();  // stops every download and waits for the workers
    HTTPMgr(const HTTPMgr&) = delete;
    HTTPMgr& operator=(const HTTPMgr&) = delete;

    // The reply body as text; "" when the transfer failed. A stalled server fails the request
    // (see RequestLimits) instead of blocking the caller forever. `httpStatus` (when given)
    // gets the reply's HTTP status, 0 without a reply.
    static std::string Get(const std::string& url, long* httpStatus = nullptr);
    // Multipart form: one "file" part per path in list order, then the fields by name.
    // "" on failure or after 10 seconds.
    static std::string PostForm(const std::string& url, const FormFields& fields,
                                const std::vector<std::string>& files);

    // Whether the service at `url` answers at all (any reply, an error page included; not a
    // server whose certificate does not verify), asked without a body on the calling thread
    // within a few seconds, or less once `cancel` is set; `reason` says why not when it does
    // not. The caller reports the outcome (the connection probe does); every other request
    // tells the installed ConnectionState what it learnt, and while that state says the
    // service does not answer, fails at once.
    static bool Probe(const std::string& url, std::string& reason, const std::atomic<bool>& cancel);

    // While set, requests in flight end within about a second and new ones fail at once
    // (the window closing: nobody waits for their replies any more).
    static void AbortRequests(bool abort);

    struct RequestLimits {
        long connectTimeoutSeconds = 10;
        long lowSpeedBytesPerSecond = 1;  // below this rate for lowSpeedSeconds: failed
        long lowSpeedSeconds = 30;
    };
    // Replaces the limits of Get (tests shorten them).
    static void SetRequestLimits(const RequestLimits& limits);

    // What runs the transfer of Get and PostForm; the caller waits for it either way. The UI
    // layer installs one that keeps its windows painting while the UI thread waits. Unset:
    // the transfer runs on the caller's thread.
    using RequestRunner = std::function<void(const std::function<void()>& transfer)>;
    static void SetRequestRunner(RequestRunner runner);

    // Task numbers; "" when an argument is empty or nothing needs downloading.
    std::string GetImageFromServer(const std::string& url, const std::string& path);
    std::string GetVideoFromServer(const std::string& url, const std::string& path);
    std::string GetDocumentFromServer(const std::string& url, const std::string& path);

    TaskManager& GetTaskManager() { return *m_tasks; }

    static HTTPMgr& Instance();
    static void SetInstance(HTTPMgr* instance);

  private:
    std::unique_ptr<TaskManager> m_tasks;
};

}  // namespace ts
