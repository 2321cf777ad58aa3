/*
 * Serves the GET file routes: media and document files from the media folder, uploads from the
 * uploads folder, and generated "big" files whose bytes are computed rather than stored. Handle
 * first applies the path faults taken from FaultInjector, then resolves the path through Resolve
 * and opens the file. Next it parses the Range header and logs the request. Finally it streams the
 * selected bytes through a content provider, which applies throttling, truncation and the stop
 * signal chunk by chunk.
 */
#include "fileserver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include <httplib.h>

#include "byterange.h"
#include "connectionkiller.h"
#include "faultinjector.h"
#include "requestlog.h"
#include "servicecontext.h"
#include "stopsignal.h"
#include "uploadstore.h"

namespace demo {

namespace {

// Allows only letters, digits, '.', '-' and '_', up to 200 characters, with no leading dot. This
// rejects "..", hidden names, empty segments and separators.
bool SafeSegment(const std::string& name) {
    if (name.empty() || name[0] == '.' || name.size() > 200) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

// Splits after the leading '/', so "/files/img/a.png" gives files, img, a.png. A trailing slash
// yields a final empty segment.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 1;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        // Passing npos as the count takes the rest of the string for the last segment.
        parts.push_back(path.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

// A deterministic pattern computed from the absolute offset, so any range returns the same bytes
// as the whole file. For example, offset 1 gives 7 and offset 1024 gives 7169 & 0xFF = 1.
std::uint8_t FileServer::BigFileByte(std::uint64_t offset) {
    return static_cast<std::uint8_t>((7 * offset + offset / 1024) & 0xFF);
}

std::string FileServer::ContentType(const std::string& name) {
    const std::string ext = UploadStore::ExtensionOf(name);
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "gif") return "image/gif";
    if (ext == "bmp") return "image/bmp";
    if (ext == "mp4") return "video/mp4";
    if (ext == "mov") return "video/quicktime";
    if (ext == "pdf") return "application/pdf";
    if (ext == "zip") return "application/zip";
    if (ext == "txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

std::optional<FileServer::Target> FileServer::Resolve(const std::string& requestPath) const {
    const std::vector<std::string> parts = Segments(requestPath);
    // Paths need at least three segments and must start with "files"; every later segment has to
    // pass SafeSegment.
    if (parts.size() < 3 || parts[0] != "files") return std::nullopt;
    for (size_t i = 1; i < parts.size(); ++i)
        if (!SafeSegment(parts[i])) return std::nullopt;
    Target target;
    if (parts.size() == 3 && parts[1] == "big") {
        const std::string& name = parts[2];
        // The name must be 1 to 12 digits followed by ".bin", so stoull cannot overflow; a target
        // with an empty path and this size denotes generated content.
        if (name.size() < 5 || name.size() > 16 || name.substr(name.size() - 4) != ".bin")
            return std::nullopt;
        const std::string digits = name.substr(0, name.size() - 4);
        if (!std::all_of(digits.begin(), digits.end(),
                         [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        target.bigSize = std::stoull(digits);
        if (target.bigSize > kMaxBigFile) return std::nullopt;
        return target;
    }
    if (parts.size() == 3 && (parts[1] == "img" || parts[1] == "video" || parts[1] == "doc")) {
        // img, video and doc map directly to subfolders of the media folder; uploads take two
        // segments under the uploads folder.
        target.path = mediaDir_ + "/" + parts[1] + "/" + parts[2];
        return target;
    }
    if (parts.size() == 4 && parts[1] == "uploads") {
        target.path = uploadsDir_ + "/" + parts[2] + "/" + parts[3];
        return target;
    }
    return std::nullopt;
}

void FileServer::Handle(const httplib::Request& req, httplib::Response& res) {
    RequestLogEntry entry;
    entry.timeMs = ServiceContext::NowMs();
    entry.method = req.method;
    entry.path = req.path;
    entry.range = req.get_header_value("Range");
    // Ranges are answered here; the library must not apply them a second time.
    const_cast<httplib::Request&>(req).ranges.clear();

    int throttle = 0;
    bool truncate = false;
    // Faults act in rule order. A delay blocks on the stop signal, throttle keeps the last rate
    // seen, and the first reset, html500 or notfound answers immediately, so later rules in the
    // list do not act.
    for (const FaultRule& fault : faults_.TakeForPath(req.path)) {
        entry.faults += (entry.faults.empty() ? "" : ",") + fault.kind;
        if (fault.kind == "delay")
            stop_.WaitFor(fault.ms);
        else if (fault.kind == "throttle")
            throttle = static_cast<int>(std::max<std::int64_t>(fault.rate, 1));
        else if (fault.kind == "truncate")
            truncate = true;
        else if (fault.kind == "reset" || fault.kind == "html500" || fault.kind == "notfound") {
            if (fault.kind == "reset") ConnectionKiller::Reset(req.local_port, req.remote_port);
            res.status = fault.kind == "notfound" ? 404 : 500;
            res.set_content(FaultInjector::ErrorPage(fault.kind), "text/html");
            // A reset is logged with status 0 rather than the 500 placed on the response.
            entry.status = fault.kind == "reset" ? 0 : res.status;
            log_.Add(entry);
            return;
        }
    }

    const auto target = Resolve(req.path);
    std::uint64_t size = 0;
    int fd = -1;
    if (target && target->path.empty()) {
        size = target->bigSize;
    } else if (target) {
        fd = open(target->path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        // Anything that is not a regular file, such as a directory, is closed and answered with
        // 404.
        if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            close(fd);
            fd = -1;
        }
        size = fd >= 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    }
    if (!target || (!target->path.empty() && fd < 0)) {
        res.status = 404;
        res.set_content("Not Found", "text/plain");
        entry.status = 404;
        log_.Add(entry);
        return;
    }
    // The descriptor is shared with the provider lambda, which runs after Handle returns. It is
    // closed when the last copy of the lambda is destroyed, and the -1 of generated files is
    // skipped.
    auto file = std::shared_ptr<int>(new int(fd), [](int* p) {
        if (*p >= 0) close(*p);
        delete p;
    });

    res.set_header("Accept-Ranges", "bytes");
    const ByteRange range = ByteRange::Parse(entry.range, size);
    if (range.kind == ByteRange::Kind::Unsatisfiable) {
        res.status = 416;
        res.set_header("Content-Range", range.ContentRange(size));
        res.set_content("", "text/plain");
        entry.status = 416;
        log_.Add(entry);
        return;
    }
    if (range.kind == ByteRange::Kind::Partial) {
        res.status = 206;
        res.set_header("Content-Range", range.ContentRange(size));
    } else {
        res.status = 200;
    }
    entry.status = res.status;
    // The log is written before any body bytes are sent, so a throttled, truncated or stopped
    // transfer still shows the header status.
    log_.Add(entry);

    const std::uint64_t first = range.first;
    const std::uint64_t length = range.length;
    // Truncation sends half of the declared length; for example, 1000 bytes are announced and 500
    // are sent.
    const std::uint64_t stopAt = truncate ? length / 2 : length;
    StopSignal* stop = &stop_;
    res.set_content_provider(
        static_cast<size_t>(length), ContentType(req.path),
        [file, first, stopAt, throttle, stop](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset >= stopAt) return false;  // truncated: end the connection early
            size_t chunk = static_cast<size_t>(std::min<std::uint64_t>(64 * 1024, stopAt - offset));
            if (throttle > 0) {
                // Each 50 ms wait sends about rate/20 bytes, which comes to roughly the rate per
                // second: 1000 B/s sends 50 bytes per tick. Rates under 20 send 1 byte per tick,
                // and a false result from WaitFor ends the stream.
                chunk = std::min<size_t>(chunk, std::max(1, throttle / 20));
                if (!stop->WaitFor(50)) return false;
            }
            std::vector<char> buffer(chunk);
            // offset counts from the start of the response, so adding first turns it into a file
            // position for ranged requests.
            const std::uint64_t at = first + offset;
            if (*file >= 0) {
                // A short read sends only the bytes actually read; the provider is then called
                // again at the new offset.
                const ssize_t got = pread(*file, buffer.data(), chunk, static_cast<off_t>(at));
                if (got <= 0) return false;
                chunk = static_cast<size_t>(got);
            } else {
                for (size_t i = 0; i < chunk; ++i)
                    buffer[i] = static_cast<char>(BigFileByte(at + i));
            }
            return sink.write(buffer.data(), chunk);
        });
}

}  // namespace demo
