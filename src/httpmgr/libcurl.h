// One libcurl easy handle that learns a remote file's size and copies the file to disk with
// resume and progress reports. Shared by every copy of a download task.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "httpmgr/callbackparam.h"
#include "httpmgr/libcurlcallback.h"

namespace ts {

// Run states of a transfer.
enum CurlRunState : std::int32_t { idle = 0, running = 1, stopRequested = 3 };

// UrlEncode (bytes >= 0x80 as %XX) plus blanks and control characters as %XX, which libcurl
// refuses raw.
std::string EncodeTransferUrl(const std::string& url);

class CLibcurl {
  public:
    CLibcurl();
    ~CLibcurl();
    CLibcurl(const CLibcurl&) = delete;
    CLibcurl& operator=(const CLibcurl&) = delete;

    // Content length from the response head; -1 when the request fails, the server sends no
    // length or answers with an error status. A stop request ends it too (within a second).
    std::int64_t QueryRemoteSize(const std::string& url);
    // Blocks until the transfer ends. True exactly when it completed; the partial file stays on
    // disk otherwise. A resumed transfer appends only to a partial (206) reply; a whole-file
    // reply starts the file over. The transfer also ends when a write finds the disk full or
    // the free space (FreeDiskSpace, looked at about once a second) falls below what is still
    // to come; IsDiskFull() then tells.
    bool DownloadFile(const std::string& url, const std::string& localPath);

    void SetUserAgent(const std::string& agent);
    void SetConnectTimeout(long seconds);
    // A transfer below `bytesPerSecond` for `seconds` is abandoned as failed.
    void SetLowSpeedLimit(long bytesPerSecond, long seconds);
    void SetResume(bool resume) { m_resume = resume; }
    // A transfer whose file would grow beyond `bytes` (announced or as it arrives) ends as
    // failed and IsTooLarge() tells; 0, the default, sets no limit.
    void SetMaxFileSize(std::int64_t bytes) { m_maxFileSize = bytes; }
    void SetCallbackParam(std::shared_ptr<CallBackParam> param) { m_param = std::move(param); }
    void SetCallback(CLibcurlCallback* callback) { m_callback = callback; }

    // Any thread: the transfer ends at its next progress report. Never reset.
    void RequestStop() { m_runState.store(stopRequested); }
    std::int32_t GetRunState() const { return m_runState.load(); }
    std::int32_t GetLastResult() const { return m_lastResult; }
    // Offset the last transfer continued from (0 when it started the file over).
    std::int64_t GetStartOffset() const { return m_startOffset; }
    // The last transfer ended for want of disk space; the file holds what was written before.
    bool IsDiskFull() const { return m_diskFull; }
    // The last transfer ended because the file would have grown beyond SetMaxFileSize.
    bool IsTooLarge() const { return m_tooLarge; }

    // Initialises libcurl for the process, once.
    static void GlobalInit();
    // While set, size queries in flight give up within about a second and new ones fail at
    // once: at exit nobody waits for a picture's size.
    static void AbortSizeQueries(bool abort);

  private:
    static std::size_t WriteHook(char* data, std::size_t size, std::size_t count, void* self);
    // Continues the file from `offset` (0: from the start) on the next perform.
    void StartFileAt(std::int64_t offset);
    // False when the free space can no longer hold the `remaining` bytes of this transfer.
    bool HasRoomFor(std::int64_t remaining);
    static int ProgressHook(void* self, std::int64_t dlTotal, std::int64_t dlNow,
                            std::int64_t ulTotal, std::int64_t ulNow);

    void* m_handle;
    std::FILE* m_file = nullptr;
    std::shared_ptr<CallBackParam> m_param;
    CLibcurlCallback* m_callback = nullptr;
    std::string m_url;
    std::string m_localPath;
    bool m_resume = false;
    std::atomic<std::int32_t> m_runState{idle};
    std::int32_t m_lastResult = 0;
    std::int64_t m_startOffset = 0;
    bool m_diskFull = false;
    std::int64_t m_maxFileSize = 0;
    std::int64_t m_fileSize = 0;  // bytes in the file: the start offset plus those written
    bool m_tooLarge = false;
    std::chrono::steady_clock::time_point m_lastSpaceCheck;
};

}  // namespace ts
