#include "core/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace ts {

namespace {

constexpr const char* kVendorFolder = "TessalyEducation";

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 &&
        result != nullptr && result->pw_dir != nullptr) {
        return result->pw_dir;
    }
    return "/";
}

// An XDG base folder: the variable when it holds an absolute path (relative values are
// invalid by the XDG rules and ignored), else the default below the home folder.
std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    std::string folder = (value != nullptr && value[0] == '/')
                             ? std::string(value)
                             : HomeFolder() + "/" + fallbackBelowHome;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// Creates the folder and its missing parents with mode 0700: these folders hold the log,
// the database and the secret key, which other users have no business reading.
void EnsurePrivateFolder(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) {
        return;
    }
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        mkdir(folder.substr(0, slash).c_str(), 0700);
    }
    mkdir(folder.c_str(), 0700);
}

std::string VendorFolder(const char* variable, const char* fallbackBelowHome) {
    std::string folder = XdgFolder(variable, fallbackBelowHome);
    if (folder != "/") {
        folder += '/';
    }
    folder += kVendorFolder;
    EnsurePrivateFolder(folder);
    return folder;
}

}  // namespace

std::string GetInstallFolder() {
    const char* home = std::getenv("TESSALY_HOME");
    if (home != nullptr && home[0] != '\0') {
        std::string folder = home;
        if (folder.back() != '/') {
            folder += '/';
        }
        return folder;
    }
    std::string exe(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= exe.size()) {
        return "";
    }
    exe.resize(static_cast<std::size_t>(length));
    return exe.substr(0, exe.rfind('/') + 1);
}

std::string GetTempFolder() {
    return VendorFolder("XDG_CACHE_HOME", ".cache") + "/";
}

std::string GetAppDataFolder() {
    return VendorFolder("XDG_DATA_HOME", ".local/share");
}

std::string GetConfigFolder() {
    return VendorFolder("XDG_CONFIG_HOME", ".config") + "/";
}

}  // namespace ts
