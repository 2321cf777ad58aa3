// Serves the generated media, the uploaded attachments and deterministic large files
// (/files/big/<bytes>.bin) with HEAD, Content-Length, Accept-Ranges and single byte ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

class FaultInjector;
class RequestLog;
class StopSignal;

class FileServer {
  public:
    struct Target {
        std::string path;  // a file under the data folder, or empty for a big file
        std::uint64_t bigSize = 0;
    };

    FileServer(std::string mediaDir, std::string uploadsDir, FaultInjector& faults, RequestLog& log,
               StopSignal& stop)
        : mediaDir_(std::move(mediaDir)),
          uploadsDir_(std::move(uploadsDir)),
          faults_(faults),
          log_(log),
          stop_(stop) {}

    void Handle(const httplib::Request& req, httplib::Response& res);

    // Maps a request path to what it names; nothing for paths outside the served folders,
    // names with characters other than [A-Za-z0-9._-], or names starting with a dot.
    std::optional<Target> Resolve(const std::string& requestPath) const;

    // Content of the big files: byte i is (7 * i + i / 1024) mod 256.
    static std::uint8_t BigFileByte(std::uint64_t offset);
    static constexpr std::uint64_t kMaxBigFile = std::uint64_t(1) << 36;  // 64 GiB
    static std::string ContentType(const std::string& name);

  private:
    std::string mediaDir_;
    std::string uploadsDir_;
    FaultInjector& faults_;
    RequestLog& log_;
    StopSignal& stop_;
};

}  // namespace demo
