#include "player/videoaddress.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/fileutil.h"

namespace ts {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsMediaPath(const std::string& path) {
    static const std::array<const char*, 7> kVideo = {"mp4", "avi", "mov", "rmvb",
                                                      "rm",  "flv", "3gp"};
    const std::string::size_type dot = path.rfind('.');
    // A dot followed later by a slash belongs to a directory name, so "/a.b/clip" counts as having
    // no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    const std::string extension = Lower(path.substr(dot + 1));
    return std::find(kVideo.begin(), kVideo.end(), extension) != kVideo.end() && FileExists(path);
}

}  // namespace

bool IsNetworkVideoAddress(const std::string& address) {
    const std::string lower = Lower(address.substr(0, 8));  // the longest scheme and "://"
    for (const char* scheme : {"http://", "https://", "rtsp://", "ftp://"}) {
        if (lower.rfind(scheme, 0) == 0) return true;
    }
    return false;
}

std::optional<std::string> PlayableVideoAddress(const std::string& address) {
    if (IsNetworkVideoAddress(address)) return address;
    const std::string lower = Lower(address);
    std::string path = address;
    if (lower.rfind("file://", 0) == 0) {
        path = address.substr(7);
    } else if (lower.find(':') != std::string::npos && lower.find(':') < lower.find('/')) {
        return std::nullopt;  // some other scheme
    }
    if (path.empty() || path[0] != '/' || !IsMediaPath(path)) return std::nullopt;
    return path;
}

}  // namespace ts
