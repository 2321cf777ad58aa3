/*
 * Turns one Range header into the byte window to send from a file of a given size, and formats the
 * matching Content-Range value. Parse decides the kind; ContentRange only reflects it.
 */
#include "byterange.h"

#include <cctype>

namespace demo {

namespace {

bool ParseNumber(const std::string& text, std::uint64_t* value) {
    // At most 19 digits, so the value stays below 10^19 and cannot overflow 64 bits.
    if (text.empty() || text.size() > 19) return false;
    std::uint64_t v = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    *value = v;
    return true;
}

std::string Strip(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

}  // namespace

ByteRange ByteRange::Parse(const std::string& header, std::uint64_t size) {
    ByteRange whole;
    whole.length = size;
    const std::string text = Strip(header);
    if (text.rfind("bytes=", 0) != 0) return whole;
    const std::string ranges = Strip(text.substr(6));
    if (ranges.find(',') != std::string::npos) return whole;
    const size_t dash = ranges.find('-');
    if (dash == std::string::npos) return whole;
    const std::string from = Strip(ranges.substr(0, dash));
    const std::string to = Strip(ranges.substr(dash + 1));
    ByteRange range;
    range.kind = Kind::Partial;
    std::uint64_t a = 0, b = 0;
    if (from.empty()) {  // suffix: the last b bytes
        if (!ParseNumber(to, &b)) return whole;
        if (b == 0 || size == 0) {
            range.kind = Kind::Unsatisfiable;
            return range;
        }
        // Example, size 1000: "bytes=-200" gives first 800 and length 200; "bytes=-5000" is
        // clamped to the whole file.
        if (b > size) b = size;
        range.first = size - b;
        range.length = b;
        return range;
    }
    if (!ParseNumber(from, &a)) return whole;
    if (!to.empty() && (!ParseNumber(to, &b) || b < a)) return whole;
    if (a >= size) {
        range.kind = Kind::Unsatisfiable;
        return range;
    }
    // Open or too-far ends are cut to the last byte. Example, size 1000: "bytes=900-5000" gives
    // first 900 and length 100, while "bytes=1000-" was already Unsatisfiable above.
    const std::uint64_t last = to.empty() || b >= size ? size - 1 : b;
    range.first = a;
    range.length = last - a + 1;
    return range;
}

std::string ByteRange::ContentRange(std::uint64_t size) const {
    // Example, size 1000: Partial with first 800 and length 200 gives "bytes 800-999/1000".
    if (kind == Kind::Unsatisfiable) return "bytes */" + std::to_string(size);
    return "bytes " + std::to_string(first) + "-" + std::to_string(first + length - 1) + "/" +
           std::to_string(size);
}

}  // namespace demo
