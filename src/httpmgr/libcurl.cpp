#include "httpmgr/libcurl.h"

#include <algorithm>
#include <atomic>

#include <unistd.h>

#include <cerrno>

#include <mutex>
#include <type_traits>

#include <curl/curl.h>

#include "core/encoding.h"
#include "core/fileutil.h"
#include "httpmgr/curlhandle.h"
#include "httpmgr/diskspace.h"

namespace ts {

static_assert(std::is_same_v<curl_off_t, std::int64_t>, "progress hook signature");

namespace {

// Defaults for every transfer of this handle: a dead peer or a stalled reply fails instead
// of blocking the thread forever, while a slow transfer that still moves bytes goes on.
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kLowSpeedBytesPerSecond = 1;
constexpr long kLowSpeedSeconds = 30;
// Larger receive buffer than libcurl's 16 KB: fewer write and progress calls per megabyte.
constexpr long kReceiveBufferBytes = 128 * 1024;
// Free space is looked at this often while a transfer writes.
constexpr auto kSpaceCheckInterval = std::chrono::seconds(1);

bool IsNoSpaceError(int error) {
    return error == ENOSPC || error == EDQUOT;
}

CURL* Handle(void* handle) {
    return static_cast<CURL*>(handle);
}

}  // namespace

std::string EncodeTransferUrl(const std::string& url) {
    const std::string encoded = UrlEncode(url);
    std::string result;
    result.reserve(encoded.size());
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : encoded) {
        const auto byte = static_cast<unsigned char>(c);
        // Blanks and control characters are not allowed in an address: libcurl would refuse
        // it without a word.
        if (byte <= 0x20 || byte == 0x7F) {
            result += '%';
            result += kHex[byte >> 4];
            result += kHex[byte & 0x0F];
        } else {
            result += c;
        }
    }
    return result;
}

namespace {

std::atomic<bool> g_abortSizeQueries{false};

// A size query ends when all of them are aborted or its own transfer is asked to stop.
int SizeQueryProgress(void* runState, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* state = static_cast<const std::atomic<std::int32_t>*>(runState);
    return g_abortSizeQueries.load() || state->load() == stopRequested ? 1 : 0;
}

}  // namespace

void CLibcurl::AbortSizeQueries(bool abort) {
    g_abortSizeQueries.store(abort);
}

void CLibcurl::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

CLibcurl::CLibcurl() : m_handle(nullptr) {
    m_handle = NewEasyHandle();
    if (m_handle == nullptr) {
        return;
    }
    CURL* h = Handle(m_handle);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CLibcurl::WriteHook);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
}

CLibcurl::~CLibcurl() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
    if (m_handle != nullptr) {
        curl_easy_cleanup(Handle(m_handle));
    }
}

void CLibcurl::SetUserAgent(const std::string& agent) {
    if (m_handle != nullptr) {
        curl_easy_setopt(Handle(m_handle), CURLOPT_USERAGENT, agent.c_str());  // libcurl copies
    }
}

void CLibcurl::SetConnectTimeout(long seconds) {
    if (m_handle != nullptr) {
        curl_easy_setopt(Handle(m_handle), CURLOPT_CONNECTTIMEOUT, seconds);
    }
}

void CLibcurl::SetLowSpeedLimit(long bytesPerSecond, long seconds) {
    if (m_handle != nullptr) {
        curl_easy_setopt(Handle(m_handle), CURLOPT_LOW_SPEED_LIMIT, bytesPerSecond);
        curl_easy_setopt(Handle(m_handle), CURLOPT_LOW_SPEED_TIME, seconds);
    }
}

std::int64_t CLibcurl::QueryRemoteSize(const std::string& url) {
    if (m_handle == nullptr) {
        return -1;
    }
    CURL* h = Handle(m_handle);
    const std::string encoded = EncodeTransferUrl(url);
    curl_easy_setopt(h, CURLOPT_URL, encoded.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    // The whole file's size: a resumed transfer of this handle left its offset set, and a
    // size asked from there is only the rest's.
    curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(0));
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &SizeQueryProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &m_runState);
    if (g_abortSizeQueries.load() || m_runState.load() == stopRequested ||
        curl_easy_perform(h) != CURLE_OK) {
        return -1;
    }
    // The length of an error page is not the file's size.
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        return -1;
    }
    curl_off_t length = -1;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) {
        return -1;
    }
    return static_cast<std::int64_t>(length);
}

std::size_t CLibcurl::WriteHook(char* data, std::size_t size, std::size_t count, void* self) {
    auto* curl = static_cast<CLibcurl*>(self);
    if (curl->m_file == nullptr) {
        return 0;
    }
    const auto bytes = static_cast<std::int64_t>(size * count);
    if (curl->m_maxFileSize > 0 && curl->m_fileSize + bytes > curl->m_maxFileSize) {
        curl->m_tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    const std::size_t written = std::fwrite(data, size, count, curl->m_file);
    curl->m_fileSize += static_cast<std::int64_t>(written * size);
    if (written < count && IsNoSpaceError(errno)) {
        curl->m_diskFull = true;
    }
    return written * size;
}

bool CLibcurl::HasRoomFor(std::int64_t remaining) {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastSpaceCheck < kSpaceCheckInterval) {
        return true;
    }
    m_lastSpaceCheck = now;
    const std::int64_t free = FreeDiskSpace(m_localPath);
    return free < 0 || free >= remaining;
}

int CLibcurl::ProgressHook(void* self, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t,
                           std::int64_t) {
    auto* curl = static_cast<CLibcurl*>(self);
    // A stop is honoured even without a listener.
    if (curl->m_runState.load() == stopRequested) {
        return 1;
    }
    if (dlTotal > 0 && !curl->HasRoomFor(dlTotal - dlNow)) {
        curl->m_diskFull = true;
        return 1;
    }
    if (curl->m_callback == nullptr || !curl->m_param) {
        return 0;
    }
    curl->m_param->handle = curl->m_handle;
    curl->m_callback->Progress(curl->m_param, static_cast<double>(dlTotal),
                               static_cast<double>(dlNow));
    return 0;
}

void CLibcurl::StartFileAt(std::int64_t offset) {
    m_startOffset = offset;
    m_fileSize = offset;
    if (m_param) {
        m_param->startSize = offset;
    }
    CURL* h = Handle(m_handle);
    curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset));
    // An announced length beyond the cap is refused before any byte is written.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(m_maxFileSize > 0 ? m_maxFileSize - offset : 0));
}

bool CLibcurl::DownloadFile(const std::string& url, const std::string& localPath) {
    m_diskFull = false;
    m_tooLarge = false;
    if (m_handle == nullptr) {
        return false;
    }
    std::int32_t state = idle;
    if (!m_runState.compare_exchange_strong(state, running) && state == stopRequested) {
        m_lastResult = CURLE_ABORTED_BY_CALLBACK;
        return false;
    }
    CURL* h = Handle(m_handle);
    m_url = url;
    m_localPath = localPath;
    const std::string encoded = EncodeTransferUrl(url);
    curl_easy_setopt(h, CURLOPT_URL, encoded.c_str());
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);  // an error page is not the file

    std::int64_t offset = 0;
    if (m_resume) {
        offset = std::max<std::int64_t>(GetFileSize(localPath), 0);
    } else if (PathExists(localPath)) {
        RemovePath(localPath);
    }
    if (m_maxFileSize > 0 && offset >= m_maxFileSize) {
        m_tooLarge = true;
        m_lastResult = CURLE_FILESIZE_EXCEEDED;
        return false;
    }
    StartFileAt(offset);

    m_file = std::fopen(localPath.c_str(), "ab");
    if (m_file == nullptr) {
        m_diskFull = IsNoSpaceError(errno);
        m_lastResult = CURLE_WRITE_ERROR;
        return false;
    }
    // Unbuffered: libcurl hands over large chunks anyway, and a write that fails for want of
    // space then leaves exactly the bytes before it on disk, nothing buffered to land later.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    m_lastSpaceCheck = std::chrono::steady_clock::now();
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CLibcurl::ProgressHook);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);

    CURLcode result = curl_easy_perform(h);
    // A server that ignores the range sends the whole file, which libcurl refuses rather than
    // append it to the part on disk: start the file over instead.
    if (result == CURLE_RANGE_ERROR && m_startOffset > 0 && m_runState.load() != stopRequested) {
        if (std::fflush(m_file) == 0 && ftruncate(fileno(m_file), 0) == 0) {
            StartFileAt(0);
            result = curl_easy_perform(h);
        }
    }
    if (result == CURLE_FILESIZE_EXCEEDED) {
        m_tooLarge = true;
    }
    m_lastResult = static_cast<std::int32_t>(result);
    if (std::fclose(m_file) != 0 && result == CURLE_OK) {
        m_diskFull = IsNoSpaceError(errno);
        m_lastResult = CURLE_WRITE_ERROR;
    }
    m_file = nullptr;
    return m_lastResult == CURLE_OK;
}

}  // namespace ts
