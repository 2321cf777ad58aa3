#include "httpmgr/httpmgr.h"

#include <atomic>
#include <memory>
#include <mutex>

#include <curl/curl.h>

#include "core/encoding.h"
#include "core/instanceslot.h"
#include "core/log.h"
#include "httpmgr/connectionstate.h"
#include "httpmgr/curlhandle.h"
#include "httpmgr/libcurl.h"
#include "httpmgr/requestfailurecount.h"
#include "httpmgr/transferfailure.h"

namespace ts {

namespace {

InstanceSlot<HTTPMgr> g_instance("HTTPMgr");

std::mutex g_limitsLock;
HTTPMgr::RequestLimits g_limits;
HTTPMgr::RequestRunner g_runner;  // guarded by g_limitsLock
std::atomic<bool> g_abortRequests{false};

// A reply shows the service answers; only a success starts the probe schedule over. A failed
// connection or a time-out shows it does not, to the state and to the operation that asked; so
// does a server whose certificate did not verify, with its own reason (nothing to look for in
// the network).
void ReportReachability(CURL* handle, CURLcode result) {
    // A request we broke off ourselves learnt nothing about the service.
    if (result == CURLE_ABORTED_BY_CALLBACK) return;
    const TransferFailure failure = ClassifyTransferFailure(result, false, false);
    const bool unusable = failure == TransferFailure::Network || failure == TransferFailure::Untrusted;
    if (unusable) RequestFailureCount::CountUnreachable();
    ConnectionState* state = ConnectionState::Find();
    if (state == nullptr) return;
    if (unusable) {
        state->ReportUnreachable(failure == TransferFailure::Untrusted
                                     ? std::string(kUntrustedServerText)
                                     : DescribeNetworkFailure(result));
        return;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (result == CURLE_OK && status > 0 && status < 400) {
        state->ReportSucceeded();
    } else {
        state->ReportAnswered();
    }
}

// While the service is known not to answer, a request fails at once for the operation that
// makes it (the probe alone goes out and finds it again): no page waits a request's limits.
bool FailsForWantOfService() {
    const ConnectionState* state = ConnectionState::Find();
    if (state == nullptr || state->IsReachable()) return false;
    RequestFailureCount::CountUnreachable();
    return true;
}

// The transfer through the installed runner, or here.
CURLcode Perform(CURL* handle) {
    if (g_abortRequests.load()) {
        return CURLE_ABORTED_BY_CALLBACK;
    }
    if (FailsForWantOfService()) {
        return CURLE_COULDNT_CONNECT;
    }
    HTTPMgr::RequestRunner runner;
    {
        std::lock_guard<std::mutex> lock(g_limitsLock);
        runner = g_runner;
    }
    CURLcode result = CURLE_FAILED_INIT;
    const auto transfer = [&] { result = curl_easy_perform(handle); };
    if (runner) {
        runner(transfer);
    } else {
        transfer();
    }
    ReportReachability(handle, result);
    return result;
}

// A reply larger than this is no interface reply; refusing it keeps a runaway server from
// exhausting memory.
constexpr std::size_t kMaxReplyBytes = 64u << 20;
constexpr long kPostTimeoutSeconds = 10;
constexpr long kProbeTimeoutSeconds = 5;

std::size_t AppendHook(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    const std::size_t bytes = size * count;
    if (body->size() + bytes > kMaxReplyBytes) {
        return 0;
    }
    body->append(data, bytes);
    return bytes;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

int AbortHook(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return g_abortRequests.load() ? 1 : 0;
}

int CancelHook(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

CurlHandle NewHandle(std::string& body) {
    CurlHandle handle(NewEasyHandle());
    if (handle) {
        curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &AppendHook);
        curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &body);
        // libcurl calls this at least once a second, also while nothing arrives.
        curl_easy_setopt(handle.get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle.get(), CURLOPT_XFERINFOFUNCTION, &AbortHook);
    }
    return handle;
}

}  // namespace

void HTTPMgr::AbortRequests(bool abort) {
    g_abortRequests.store(abort);
}

HTTPMgr::HTTPMgr() {
    CLibcurl::GlobalInit();
    m_tasks = std::make_unique<TaskManager>();
}

HTTPMgr::~HTTPMgr() {
    m_tasks->Shutdown();
}

HTTPMgr& HTTPMgr::Instance() {
    return g_instance.Get();
}

void HTTPMgr::SetInstance(HTTPMgr* instance) {
    g_instance.Set(instance);
}

void HTTPMgr::SetRequestLimits(const RequestLimits& limits) {
    std::lock_guard<std::mutex> lock(g_limitsLock);
    g_limits = limits;
}

void HTTPMgr::SetRequestRunner(RequestRunner runner) {
    std::lock_guard<std::mutex> lock(g_limitsLock);
    g_runner = std::move(runner);
}

std::string HTTPMgr::Get(const std::string& url, long* httpStatus) {
    if (httpStatus != nullptr) *httpStatus = 0;
    RequestLimits limits;
    {
        std::lock_guard<std::mutex> lock(g_limitsLock);
        limits = g_limits;
    }
    std::string body;
    CurlHandle handle = NewHandle(body);
    if (!handle) {
        return {};
    }
    const std::string encoded = EncodeTransferUrl(url);
    curl_easy_setopt(handle.get(), CURLOPT_URL, encoded.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(handle.get(), CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(handle.get(), CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    if (Perform(handle.get()) != CURLE_OK) {
        return {};
    }
    if (httpStatus != nullptr) curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, httpStatus);
    return Utf8ToAnsi(body);
}

bool HTTPMgr::Probe(const std::string& url, std::string& reason, const std::atomic<bool>& cancel) {
    std::string body;
    CurlHandle handle = NewHandle(body);
    if (!handle) {
        return false;
    }
    const std::string encoded = EncodeTransferUrl(url);
    curl_easy_setopt(handle.get(), CURLOPT_URL, encoded.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_CONNECTTIMEOUT, kProbeTimeoutSeconds);
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, kProbeTimeoutSeconds);
    // Broken off within about a second once the caller cancels (the program quits).
    curl_easy_setopt(handle.get(), CURLOPT_XFERINFOFUNCTION, &CancelHook);
    curl_easy_setopt(handle.get(), CURLOPT_XFERINFODATA, &cancel);
    // Never through the runner: probes run on their own thread and hold nobody up.
    const CURLcode result = curl_easy_perform(handle.get());
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        return false;
    }
    const TransferFailure failure = ClassifyTransferFailure(result, false, false);
    if (failure == TransferFailure::Network) {
        reason = DescribeNetworkFailure(result);
        return false;
    }
    if (failure == TransferFailure::Untrusted) {
        reason = kUntrustedServerText;
        return false;
    }
    return true;
}

std::string HTTPMgr::PostForm(const std::string& url, const FormFields& fields,
                              const std::vector<std::string>& files) {
    std::string body;
    CurlHandle handle = NewHandle(body);
    if (!handle) {
        return {};
    }
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form(curl_mime_init(handle.get()),
                                                               &curl_mime_free);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Expect:"), &curl_slist_free_all);
    if (!form || !headers) {
        return {};
    }
    // Attachments first, each its own "file" part (libcurl sends the base name), then the
    // fields in name order.
    for (const std::string& file : files) {
        curl_mimepart* part = curl_mime_addpart(form.get());
        curl_mime_name(part, "file");
        curl_mime_filedata(part, file.c_str());
    }
    for (const auto& [name, value] : fields) {
        const std::string utf8 = AnsiToUtf8(value);
        curl_mimepart* part = curl_mime_addpart(form.get());
        curl_mime_name(part, name.c_str());
        curl_mime_data(part, utf8.data(), utf8.size());
    }
    curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle.get(), CURLOPT_MIMEPOST, form.get());
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, kPostTimeoutSeconds);
    const CURLcode result = Perform(handle.get());
    handle.reset();  // the handle goes before the form and header list it refers to
    if (result != CURLE_OK) {
        return {};
    }
    return Utf8ToAnsi(body);
}

std::string HTTPMgr::GetImageFromServer(const std::string& url, const std::string& path) {
    TS_WRITE_LOG("before!url:" + url + " path:" + path);
    if (url.empty() || path.empty()) {
        return {};
    }
    return m_tasks->StartTaskForImage(url, path);
}

std::string HTTPMgr::GetVideoFromServer(const std::string& url, const std::string& path) {
    if (url.empty() || path.empty()) {
        return {};
    }
    return m_tasks->StartTaskForVideo(url, path);
}

std::string HTTPMgr::GetDocumentFromServer(const std::string& url, const std::string& path) {
    if (url.empty() || path.empty()) {
        return {};
    }
    return m_tasks->StartTaskForDocument(url, path);
}

}  // namespace ts
