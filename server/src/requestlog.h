// The log of requests that tests read back over /control/requests. Secrets are masked.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

namespace demo {

struct RequestLogEntry {
    std::int64_t seq = 0;
    std::int64_t timeMs = 0;
    std::string method;
    std::string path;
    std::string interfaceName;  // empty for files and pages
    std::string query;          // masked
    std::string deviceId;
    std::string range;   // the Range header of file requests
    int status = 0;      // HTTP status sent
    std::string faults;  // fault kinds applied, comma separated
    std::vector<std::pair<std::string, std::string>> fields;  // POST form fields, masked
    std::vector<std::pair<std::string, std::int64_t>> files;  // uploaded names and sizes
};

class RequestLog {
  public:
    explicit RequestLog(size_t capacity = 5000) : capacity_(capacity) {}

    std::int64_t Add(RequestLogEntry entry);
    void Clear();
    // Entries with seq > since, optionally only those of one interface or path prefix.
    Json::Value ToJson(std::int64_t since, const std::string& interfaceName,
                       const std::string& pathPrefix) const;
    std::int64_t LastSeq() const;

  private:
    mutable std::mutex mutex_;
    size_t capacity_;
    std::deque<RequestLogEntry> entries_;
    std::int64_t nextSeq_ = 1;
};

}  // namespace demo
