#include "httpmgr/downloadnames.h"

#include <algorithm>

#include "core/fileutil.h"

namespace ts {

namespace {

// An address's query can be longer than any sensible extension.
constexpr std::size_t kMaxExtensionBytes = 64;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// At most `maxBytes`, without splitting a UTF-8 character.
std::string CutUtf8(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t cut = maxBytes;
    while (cut > 0 && IsContinuationByte(text[cut])) {
        --cut;
    }
    // Bytes that are no UTF-8 at all are cut where the limit falls.
    return text.substr(0, cut > 0 ? cut : maxBytes);
}

// Separators would make several components, control characters unreadable names.
std::string ReplaceUnsafeBytes(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            c = '_';
        }
    }
    return text;
}

bool IsAllDots(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '.'; });
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The address without its query and fragment, which are not part of the file's name.
std::string AddressPath(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

// GetExtension of the last component only: a dot in the host or a folder is no extension.
std::string AddressExtension(const std::string& url) {
    const std::string extension = GetExtension(AddressPath(url));
    return extension.find_first_of("/\\") == std::string::npos ? extension : std::string();
}

}  // namespace

std::string SafeFileName(const std::string& name, const std::string& extension) {
    const std::string safeExtension = CutUtf8(ReplaceUnsafeBytes(extension), kMaxExtensionBytes);
    std::string stem = ReplaceUnsafeBytes(name);
    if (IsAllDots(stem)) {
        stem = kFallbackFileName;
    }
    // "." and ".." are folders, and a leading dot would hide the file from the user.
    for (std::size_t i = 0; i < stem.size() && stem[i] == '.'; ++i) {
        stem[i] = '_';
    }
    return CutUtf8(stem, kMaxFileNameBytes - safeExtension.size()) + safeExtension;
}

std::string HandoutBaseName(const std::string& cwName) {
    std::size_t end = cwName.size();
    if (EndsWith(cwName, ")")) {
        end -= 1;
    } else if (EndsWith(cwName, "）")) {
        end -= std::string("）").size();
    } else {
        return cwName;
    }
    const std::string inside = cwName.substr(0, end);
    if (EndsWith(inside, "%")) {
        end -= 1;
    } else if (EndsWith(inside, "％")) {
        end -= std::string("％").size();
    } else {
        return cwName;
    }
    const std::string before = cwName.substr(0, end);
    const std::size_t ascii = before.rfind('(');
    const std::size_t wide = before.rfind("（");
    if (ascii == std::string::npos && wide == std::string::npos) {
        return cwName;
    }
    const std::size_t open = ascii == std::string::npos  ? wide
                             : wide == std::string::npos ? ascii
                                                         : std::max(ascii, wide);
    return cwName.substr(0, open);
}

std::string HandoutFileName(const std::string& cwName, const std::string& handoutUrl) {
    return SafeFileName(HandoutBaseName(cwName) + "讲义.", AddressExtension(handoutUrl));
}

std::string ResourceFileName(const std::string& resourceName, const std::string& url) {
    return SafeFileName(resourceName + "资源.", AddressExtension(url));
}

std::string VideoFileName(const std::string& url) {
    const std::string name = GetFileName(AddressPath(url));
    if (name.empty()) {
        return {};
    }
    const std::string extension = GetExtension(name);
    const std::string stem = name.substr(0, name.size() - extension.size());
    // A name that is all extension keeps it as its name.
    return IsAllDots(stem) ? SafeFileName(name) : SafeFileName(stem, extension);
}

std::string TemporaryPath(const std::string& folder, const std::string& fileName,
                          const std::string& suffix) {
    const bool needsSeparator = !folder.empty() && folder.back() != '/';
    return folder + (needsSeparator ? "/" : "") + fileName + suffix;
}

}  // namespace ts
