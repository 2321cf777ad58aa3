/*
 * Reads the leading number of a text with std::from_chars after NumberStart has skipped C
 * whitespace and a single '+'. A missing or malformed number gives 0. Integer overflow gives the
 * nearest int64 limit, while a decimal that overflows gives 0.
 */
#include "core/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ts {

namespace {

// Start of the number: blanks skipped, a "+" dropped (from_chars takes only "-").
const char* NumberStart(const std::string& text, const char*& end) {
    const char* p = text.data();
    end = p + text.size();
    while (p != end &&
           (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')) {
        ++p;
    }
    // "+-5" keeps its '+', so from_chars fails and the result is 0 rather than -5.
    if (p != end && *p == '+' && p + 1 != end && *(p + 1) != '-') {
        ++p;
    }
    return p;
}

}  // namespace

std::int64_t LeadingInteger(const std::string& text) {
    const char* end = nullptr;
    const char* p = NumberStart(text, end);
    std::int64_t number = 0;
    const auto result = std::from_chars(p, end, number);
    if (result.ec == std::errc::result_out_of_range) {
        // For example, "99999999999999999999" gives the int64 maximum, and the same digits with
        // '-' give the minimum.
        return (p != end && *p == '-') ? std::numeric_limits<std::int64_t>::min()
                                       : std::numeric_limits<std::int64_t>::max();
    }
    return result.ec == std::errc() ? number : 0;
}

double LeadingDecimal(const std::string& text) {
    const char* end = nullptr;
    const char* p = NumberStart(text, end);
    // Only plain decimal notation: no "inf", "nan" or hexadecimal forms.
    const char* q = (p != end && *p == '-') ? p + 1 : p;
    // ".5" and "-.5" pass this test, but a leading letter such as "inf" gives 0.
    if (q == end || !((*q >= '0' && *q <= '9') || *q == '.')) {
        return 0.0;
    }
    double number = 0.0;
    const auto result = std::from_chars(p, end, number, std::chars_format::general);
    // A value beyond double range, such as "1e999", gives 0 rather than infinity.
    if (result.ec != std::errc() || !std::isfinite(number)) {
        return 0.0;
    }
    return number;
}

std::int32_t ClampToInt32(std::int64_t value) {
    // For example, 4294967295 becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace ts
