// Size and time texts, fresh identifiers.
#pragma once

#include <cstdint>
#include <string>

namespace ts {

std::string FormatSize(std::int64_t bytes);  // "1KB", "5GB", "-5B"
std::string FormatNowText();                 // "2026-12-16 07:05:09\n"
std::string NewUniqueId();                   // 32 lower-case hex digits from a random GUID

}  // namespace ts
