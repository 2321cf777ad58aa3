/*
 * Builds a one-word description of the running system from three parts: the os-release
 * PRETTY_NAME, the kernel release's major.minor, and whether the machine name contains "64".
 * PrettyName tries the two os-release files in turn. GetSystemDescription then joins its result
 * with the uname figures and turns every space into an underscore.
 */
#include <sys/utsname.h>

#include <cstdio>
#include <fstream>

#include "core/deviceid.h"

namespace ts {

namespace {

// PRETTY_NAME of os-release, with its shell-style quotes and escapes removed.
std::string PrettyName() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            // Only lines that begin with the key match, because rfind from position 0 tests the
            // prefix; substr(12) skips the 12 characters of "PRETTY_NAME=".
            if (line.rfind("PRETTY_NAME=", 0) != 0) {
                continue;
            }
            std::string value = line.substr(12);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                const bool doubleQuoted = value.front() == '"';
                value = value.substr(1, value.size() - 2);
                if (doubleQuoted) {
                    std::string plain;
                    for (std::size_t i = 0; i < value.size(); ++i) {
                        // A backslash is dropped and the character after it kept, so \" becomes ";
                        // a lone backslash at the very end stays.
                        if (value[i] == '\\' && i + 1 < value.size()) {
                            ++i;
                        }
                        plain += value[i];
                    }
                    value = plain;
                }
            }
            // An empty value does not end the search: later lines and the second file are still
            // read.
            if (!value.empty()) {
                return value;
            }
        }
    }
    return "";
}

}  // namespace

std::string GetSystemDescription() {
    std::string name = PrettyName();
    std::string edition;
    // Stays "_32Bit" when uname fails or the machine name lacks "64".
    std::string architecture = "_32Bit";
    utsname system{};
    if (uname(&system) == 0) {
        int major = 0, minor = 0;
        if (std::sscanf(system.release, "%d.%d", &major, &minor) == 2) {
            edition = std::to_string(major) + "." + std::to_string(minor);
        }
        if (std::string(system.machine).find("64") != std::string::npos) {
            architecture = "_64Bit";
        }
    }
    if (name.empty()) {
        name = "unknown OperatingSystem.";
    }
    // Example: "Ubuntu 22.04 LTS", release "6.5.0-14" on x86_64 gives
    // "Ubuntu_22.04_LTS_6.5_64Bit"; if the release has no major.minor the edition is empty and two
    // underscores meet.
    std::string description = name + "_" + edition + architecture;
    for (char& c : description) {
        if (c == ' ') {
            c = '_';
        }
    }
    return description;
}

}  // namespace ts
