/*
 * Finds or makes the machine identifier: the value after "MachineId=" in the store file is
 * returned when present; otherwise an MD5 digest of hardware text, or failing that of the local
 * time, is written into the store. A process-wide mutex serialises threads and a flock on the
 * configuration folder serialises processes, and the store is read again under both before
 * anything is written. The hardware text can be replaced through
 * deviceid_detail::SetHardwareTextSource, which shares a lock with its readers.
 */
#include "core/deviceid.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

#include "core/fileutil.h"
#include "core/hardwareid.h"
#include "core/md5.h"
#include "core/paths.h"

namespace ts {

namespace {

constexpr const char* kStoreName = "TessalyDesktopApp.conf";
constexpr const char* kKey = "MachineId=";

std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}

deviceid_detail::HardwareTextSource& SourceSlot() {
    static deviceid_detail::HardwareTextSource source;
    return source;
}

// An installed source takes the place of BuildHardwareText; when either gives no value, ComputeId
// falls back to the time.
std::optional<std::string> HardwareText() {
    std::lock_guard guard(SourceLock());
    const auto& source = SourceSlot();
    return source ? source() : deviceid_detail::BuildHardwareText();
}

// A missing or unreadable store reads as "", which StoredId treats as no identifier.
std::string ReadStore(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string TrimLine(std::string line) {
    // Strips trailing carriage returns, spaces and tabs, so a line written with CRLF endings gives
    // the same value.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

std::string StoredId(const std::string& content) {
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) {
        // Only lines starting with the key match and the first one wins: "MachineId=ab12 \r" gives
        // "ab12".
        if (line.rfind(kKey, 0) == 0) {
            return TrimLine(line.substr(std::char_traits<char>::length(kKey)));
        }
    }
    return "";
}

// Replaces the MachineId line and keeps every other line of the store.
std::string WithId(const std::string& content, const std::string& id) {
    std::istringstream lines(content);
    std::string result;
    bool replaced = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kKey, 0) == 0) {
            // Later duplicate key lines are dropped, so the rewritten store holds exactly one.
            if (replaced) {
                continue;
            }
            line = kKey + id;
            replaced = true;
        }
        // Every kept line ends in "\n", including a last line that had none.
        result += line + "\n";
    }
    if (!replaced) {
        result += std::string(kKey) + id + "\n";
    }
    return result;
}

std::string TimeFallbackText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return "";
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string ComputeId() {
    if (const auto hardware = HardwareText()) {
        return CMD5Class::Digest(*hardware);
    }
    const std::string fallback = TimeFallbackText();
    // Empty when even the local time is unavailable; GetMachineId then returns "".
    return fallback.empty() ? std::string() : CMD5Class::Digest(fallback);
}

// Holds an exclusive lock on the configuration folder, so that two client processes
// starting together agree on one identifier as well.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder)
        : m_fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // When the folder cannot be opened no lock is taken and the caller goes on unlocked.
        if (m_fd >= 0) {
            flock(m_fd, LOCK_EX);
        }
    }
    ~FolderLock() {
        if (m_fd >= 0) {
            flock(m_fd, LOCK_UN);
            close(m_fd);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int m_fd;
};

}  // namespace

std::string GetMachineId() {
    static std::mutex lock;
    std::lock_guard guard(lock);
    const std::string folder = GetConfigFolder();
    const std::string path = folder + kStoreName;
    // Fast path without the folder lock; an empty value counts as none, so an empty stored id is
    // computed again.
    std::string id = StoredId(ReadStore(path));
    if (!id.empty()) {
        return id;
    }
    FolderLock folderLock(folder);
    const std::string content = ReadStore(path);
    id = StoredId(content);  // another process may have stored one meanwhile
    if (!id.empty()) {
        return id;
    }
    id = ComputeId();
    // The whole store is rewritten with its other lines kept; the id is returned whether or not
    // this write succeeds.
    WriteFileAtomically(path, WithId(content, id));
    return id;
}

namespace deviceid_detail {

void SetHardwareTextSource(HardwareTextSource source) {
    std::lock_guard guard(SourceLock());
    SourceSlot() = std::move(source);
}

}  // namespace deviceid_detail

}  // namespace ts
