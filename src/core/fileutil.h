// File and folder helpers. "/" is the separator; "\\" is accepted where a name is split.
#pragma once

#include <cstdint>
#include <string>

namespace ts {

std::string GetExtension(const std::string& path);  // ".gz" of "a.tar.gz"; "" without "."
std::string GetFileName(const std::string& path);   // after the last "/" or "\\"; "" if none
std::string StripSuffix(const std::string& text, const std::string& suffix);
std::string GetParentPath(const std::string& path);
bool FileExists(const std::string& path);
std::int64_t GetFileLength(const std::string& path);  // 0 when it cannot be opened
std::int64_t GetFileSize(const std::string& path);    // -1 when empty path, missing, unreadable
bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
bool RemovePath(const std::string& path);
bool CreateDirectories(const std::string& path);  // always true
bool DeleteDirectoryTree(const std::string& path);
std::string GetAbsoluteDirectory(const std::string& path);

// Writes a file through a temporary file in the same folder and a rename.
bool WriteFileAtomically(const std::string& path, const std::string& content);

}  // namespace ts
