// Numbers read from texts the service or the store hold.
#pragma once

#include <cstdint>
#include <string>

namespace ts {

// Leading decimal number of a text (after blanks, an optional sign); 0 without one; beyond
// the range the nearest end of it. Locale-independent, so a decimal comma locale cannot change
// what the service meant.
std::int64_t LeadingInteger(const std::string& text);
double LeadingDecimal(const std::string& text);
// The value kept inside the 32-bit range ("4294967295" stays the largest int, not -1).
std::int32_t ClampToInt32(std::int64_t value);

}  // namespace ts
