/*
 * Formats byte counts and the local time as text, and makes unique identifiers. 16 random bytes
 * from the kernel are shaped into a version-4 GUID string, or the current time text is used when
 * no random bytes can be had, and the MD5 digest of that text is returned.
 */
#include "core/format.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "core/md5.h"

namespace ts {

namespace {

// Fills the buffer from the kernel's random source; /dev/urandom when getrandom() is
// unavailable (old kernels, some sandboxes).
bool FillRandom(unsigned char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = getrandom(buffer + done, size - done, 0);
        // A failing call ends the loop; any partial bytes are then overwritten by the /dev/urandom
        // read, which starts again at 0.
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    if (done == size) {
        return true;
    }
    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    done = 0;
    while (done < size) {
        const ssize_t got = read(fd, buffer + done, size - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    return done == size;
}

}  // namespace

std::string FormatSize(std::int64_t bytes) {
    constexpr std::int64_t kKB = 1024;
    constexpr std::int64_t kMB = 1024 * kKB;
    constexpr std::int64_t kGB = 1024 * kMB;
    std::int64_t number = bytes;
    const char* unit = "B";
    // Comparisons are strict and division truncates: 1024 gives "1024B", 1536 gives "1KB", and 5
    // GB plus one byte gives "5GB".
    if (bytes > kGB) {
        number = bytes / kGB;
        unit = "GB";
    } else if (bytes > kMB) {
        number = bytes / kMB;
        unit = "MB";
    } else if (bytes > kKB) {
        number = bytes / kKB;
        unit = "KB";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 "%s", number, unit);
    return text;
}

std::string FormatNowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return "";
    }
    char text[64];
    // The text ends in a newline, which is part of what NewUniqueId hashes.
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d\n", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string NewUniqueId() {
    unsigned char guid[16];
    std::string text;
    if (FillRandom(guid, sizeof guid)) {
        // A version-4 GUID, laid out as its three integer fields and eight bytes.
        guid[6] = static_cast<unsigned char>((guid[6] & 0x0F) | 0x40);
        guid[8] = static_cast<unsigned char>((guid[8] & 0x3F) | 0x80);
        const unsigned data1 = (unsigned(guid[0]) << 24) | (unsigned(guid[1]) << 16) |
                               (unsigned(guid[2]) << 8) | unsigned(guid[3]);
        const unsigned data2 = (unsigned(guid[4]) << 8) | unsigned(guid[5]);
        const unsigned data3 = (unsigned(guid[6]) << 8) | unsigned(guid[7]);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%08X-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X",
                      data1, data2, data3, guid[8], guid[9], guid[10], guid[11], guid[12], guid[13],
                      guid[14], guid[15]);
        text = buffer;
    } else {
        text = FormatNowText();
    }
    // Callers get the digest, never the GUID text; with the time fallback, two calls within the
    // same second hash the same text.
    return CMD5Class::Digest(text);
}

}  // namespace ts
