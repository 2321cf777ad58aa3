// Local file names for downloads, made from names and addresses the service sends. Whatever
// the service sends, the result is one harmless path component of at most
// kMaxFileNameBytes bytes that still reads like the name it came from.
#pragma once

#include <cstddef>
#include <string>

namespace ts {

constexpr std::size_t kMaxFileNameBytes = 200;
// Stands in for a name that has nothing usable left.
constexpr const char* kFallbackFileName = "下载文件";

// `name` as one path component, followed by `extension`: "/", "\" and control characters
// become "_", leading dots become "_", an empty or all-dot name becomes kFallbackFileName,
// and the name is cut on a UTF-8 character boundary so that the whole stays within
// kMaxFileNameBytes and the extension survives.
std::string SafeFileName(const std::string& name, const std::string& extension = {});

// The course-ware name without a trailing bracketed percentage such as "(35%)" or "（35%）".
std::string HandoutBaseName(const std::string& cwName);

// base name + "讲义." + the extension of the address's last component (its dot included), so
// "word(35%)" with a ".pdf" address gives "word讲义..pdf".
std::string HandoutFileName(const std::string& cwName, const std::string& handoutUrl);
// resource name + "资源." + extension.
std::string ResourceFileName(const std::string& resourceName, const std::string& url);
// The address's file name; "" when the address has none (the caller skips the item).
std::string VideoFileName(const std::string& url);

// folder + fileName + suffix, with a "/" after a folder that lacks one.
std::string TemporaryPath(const std::string& folder, const std::string& fileName,
                          const std::string& suffix);

}  // namespace ts
