/*
 * Builds the hardware text from three parts joined by "|" with a trailing "|": CPUID words, the
 * UUIDs of mounted block devices, and the address of the lowest-indexed wired Ethernet adapter.
 * The network part is read first, and without it nothing else is gathered and the result is
 * nullopt. The processor and volume parts never fail: a missing source reads as zeros or as an
 * empty text.
 */
#include "core/hardwareid.h"

#include <limits.h>
#include <mntent.h>
#include <net/if_arp.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace fs = std::filesystem;

namespace ts::deviceid_detail {

namespace {

// Each value becomes 8 zero-padded upper-case hex digits, e.g. a=0x1F, b=0 gives
// "0000001F00000000"; the buffer holds these 16 digits and the NUL.
std::string Hex2(unsigned a, unsigned b) {
    char text[24];
    std::snprintf(text, sizeof text, "%08X%08X", a, b);
    return text;
}

// Leaf 1 (EDX, EAX) and leaf 3 (EDX, ECX); a leaf the processor lacks reads as zeros, as
// does everything off x86.
std::string ProcessorPart() {
    unsigned eax1 = 0, ebx1 = 0, ecx1 = 0, edx1 = 0;
    unsigned eax3 = 0, ebx3 = 0, ecx3 = 0, edx3 = 0;
#if defined(__x86_64__) || defined(__i386__)
    // __get_cpuid returns 0 when the leaf is above the highest one supported, and the registers
    // used are then cleared.
    if (__get_cpuid(1, &eax1, &ebx1, &ecx1, &edx1) == 0) {
        eax1 = edx1 = 0;
    }
    if (__get_cpuid(3, &eax3, &ebx3, &ecx3, &edx3) == 0) {
        ecx3 = edx3 = 0;
    }
#endif
    // Always 32 hex digits, whatever the processor reports.
    return Hex2(edx1, eax1) + Hex2(edx3, ecx3);
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    // An unresolvable path gives "", which the mount loop skips.
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// The file-system UUID of each mounted block device, in mount order, hex digits only.
// A mount without a known UUID (pseudo file systems, containers) contributes nothing.
std::string VolumePart() {
    std::vector<std::pair<std::string, std::string>> uuids;  // device -> uuid
    std::error_code error;
    // The error_code overload turns a missing folder into an empty listing instead of an
    // exception. Links are resolved so that they compare equal to resolved mount sources.
    for (const auto& entry : fs::directory_iterator("/dev/disk/by-uuid", error)) {
        uuids.emplace_back(RealPath(entry.path().string()), entry.path().filename().string());
    }
    std::string part;
    FILE* mounts = setmntent("/proc/self/mounts", "r");
    if (mounts == nullptr) {
        return part;
    }
    std::set<std::string> seen;
    mntent entry{};
    char buffer[4096];
    while (getmntent_r(mounts, &entry, buffer, sizeof buffer) != nullptr) {
        const std::string device = entry.mnt_fsname;
        // Only mounts whose source lies under /dev/ are considered.
        if (device.rfind("/dev/", 0) != 0) {
            continue;
        }
        const std::string real = RealPath(device);
        // A device mounted several times (for example by bind mounts) contributes its UUID once.
        if (real.empty() || !seen.insert(real).second) {
            continue;
        }
        for (const auto& [uuidDevice, uuid] : uuids) {
            if (uuidDevice == real) {
                // Dashes and other non-hex characters are dropped and letters lowered: "ABCD-12EF"
                // becomes "abcd12ef".
                for (char c : uuid) {
                    if (std::isxdigit(static_cast<unsigned char>(c))) {
                        part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    }
                }
                break;
            }
        }
    }
    endmntent(mounts);
    return part;
}

std::string ReadFirstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The first wired Ethernet adapter in interface-index order ("AA-BB-CC-DD-EE-FF").
// Wireless adapters also report ARPHRD_ETHER on Linux but do not count as Ethernet.
std::optional<std::string> NetworkPart() {
    struct Adapter {
        long index;
        std::string address;
    };
    std::vector<Adapter> adapters;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/sys/class/net", error)) {
        const fs::path folder = entry.path();
        // An adapter counts only when it has the Ethernet hardware type and a 6-byte address, and
        // carries no wireless marker.
        if (ReadFirstLine(folder / "type") != std::to_string(ARPHRD_ETHER) ||
            ReadFirstLine(folder / "addr_len") != "6" || fs::exists(folder / "wireless") ||
            fs::exists(folder / "phy80211")) {
            continue;
        }
        unsigned b[6];
        const std::string address = ReadFirstLine(folder / "address");
        // An address that does not parse as six hex bytes, or whose bytes are all zero, is
        // skipped.
        if (std::sscanf(address.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x", &b[0], &b[1], &b[2], &b[3],
                        &b[4], &b[5]) != 6 ||
            (b[0] | b[1] | b[2] | b[3] | b[4] | b[5]) == 0) {
            continue;
        }
        char text[24];
        std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", b[0], b[1], b[2], b[3],
                      b[4], b[5]);
        // An unreadable ifindex reads as 0 through atol and therefore sorts first.
        adapters.push_back({std::atol(ReadFirstLine(folder / "ifindex").c_str()), text});
    }
    if (adapters.empty()) {
        return std::nullopt;
    }
    // Sorting by index makes the choice independent of the directory listing order.
    std::sort(adapters.begin(), adapters.end(),
              [](const Adapter& a, const Adapter& b) { return a.index < b.index; });
    return adapters.front().address;
}

}  // namespace

std::optional<std::string> BuildHardwareText() {
    const std::optional<std::string> network = NetworkPart();
    if (!network) {
        return std::nullopt;
    }
    // The result has the form cpu + "|" + volumes + "|" + "AA-BB-CC-DD-EE-FF" + "|", and the
    // volume part may be empty.
    return ProcessorPart() + "|" + VolumePart() + "|" + *network + "|";
}

}  // namespace ts::deviceid_detail
