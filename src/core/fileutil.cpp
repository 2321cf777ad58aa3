/*
 * Path helpers split names at "/" or "\\" as plain strings, while file and folder queries use stat
 * and report failure through return values, never exceptions. Folder work goes through
 * std::filesystem with error codes. WriteFileAtomically writes a temporary file beside the target,
 * flushes it to disk and renames it over the target.
 */
#include "core/fileutil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace ts {

namespace {

bool StatRegular(const std::string& path, struct stat& info) {
    // stat follows symbolic links, so a link to a regular file counts as one.
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool WriteAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        // Loops because write may store fewer bytes than asked; EINTR is retried and any other
        // error ends with false.
        const ssize_t wrote = write(fd, content.data() + done, content.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

std::string GetExtension(const std::string& path) {
    // Searches the whole string, not only the part after the last separator.
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string GetFileName(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(separator + 1);
}

std::string StripSuffix(const std::string& text, const std::string& suffix) {
    // Strips only when the text is strictly longer than the suffix: ("file.tmp", ".tmp") gives
    // "file", while ("x.tmp", "x.tmp") and ("file.txt", ".tmp") give "".
    if (text.size() > suffix.size() &&
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return text.substr(0, text.size() - suffix.size());
    }
    return "";
}

std::string GetParentPath(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        return "";
    }
    // A separator at index 0 is the root: "/a" gives "/", while "a/b" gives "a" and "a" gives "".
    if (separator == 0) {
        return path.substr(0, 1);
    }
    return path.substr(0, separator);
}

// Directories open for reading on Linux; they are not files here.
bool FileExists(const std::string& path) {
    struct stat info {};
    // Requires a regular file that this process may read.
    return StatRegular(path, info) && access(path.c_str(), R_OK) == 0;
}

std::int64_t GetFileLength(const std::string& path) {
    struct stat info {};
    if (!FileExists(path) || !StatRegular(path, info)) {
        return 0;
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t GetFileSize(const std::string& path) {
    struct stat info {};
    // Anything but a regular file, folders included, gives -1.
    if (!StatRegular(path, info)) {
        return -1;
    }
    return static_cast<std::int64_t>(info.st_size);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RemovePath(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    // fs::remove deletes a file or an empty folder and returns false when nothing was removed;
    // errors go to the code instead of throwing.
    return fs::remove(path, error);
}

bool CreateDirectories(const std::string& path) {
    if (!path.empty()) {
        std::error_code error;
        // Errors are dropped, so a folder that could not be made only shows up when it is used.
        fs::create_directories(path, error);
    }
    return true;
}

bool DeleteDirectoryTree(const std::string& path) {
    if (!IsDirectory(path)) {
        return false;
    }
    // Folders without write or search permission cannot be emptied: open them up first.
    // Symbolic links are removed, never followed.
    std::error_code error;
    // owner_all is added, not set, so the other permission bits stay as they were.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(
             path, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // The iterator does not descend into linked folders by default, and the link check keeps
        // permissions from being changed through a link.
        if (it->is_directory(error) && !it->is_symlink(error)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    // Errors from the walk are ignored; only remove_all decides the result.
    error.clear();
    fs::remove_all(path, error);
    return !error;
}

std::string GetAbsoluteDirectory(const std::string& path) {
    if (!IsDirectory(path)) {
        return "";
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // lexically_normal folds "." and ".." as text: "/home/u/a/../b" becomes "/home/u/b".
    return error ? std::string() : absolute.lexically_normal().string();
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
    if (path.empty()) {
        return false;
    }
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp replaces the six X with a unique suffix and creates the file exclusively; after the
    // rename the target has mode 0600 whatever its mode was before.
    const int fd = mkstemp(name.data());  // mode 0600
    if (fd < 0) {
        return false;
    }
    // fsync runs before the rename, so the name never points at content that has not reached the
    // disk.
    const bool written = WriteAll(fd, content) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    // A rename within one folder replaces the target in one step; on any failure the temporary
    // file is unlinked and the target is left as it was.
    if (!written || !closed || std::rename(name.data(), path.c_str()) != 0) {
        unlink(name.data());
        return false;
    }
    return true;
}

}  // namespace ts
