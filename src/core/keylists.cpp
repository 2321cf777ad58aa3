/*
 * Parses comma-separated "key#value" lists into maps and builds a file-dialog filter text, with
 * Split underlying all three. An item that does not split into exactly two pieces around '#', or
 * whose numbers do not parse, is skipped silently. A repeated key keeps its last valid value.
 */
#include "core/keylists.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace ts {

namespace {

// Empty pieces are kept: "a,,b" gives {"a","","b"}, "" gives {""}, and a trailing separator gives
// a trailing "".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The whole text must be a decimal integer in 32-bit range (an optional sign allowed).
std::optional<int> ReadInt(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not accept a leading '+', so it is stepped over here.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    int value = 0;
    const auto [last, error] = std::from_chars(begin, end, value);
    // begin == end rejects "" and a lone "+"; a value outside int range fails with an error, and
    // trailing text such as "12 " fails the last != end test.
    if (begin == end || error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

// A decimal number truncated towards zero; the whole text must be the number.
std::optional<int> ReadTruncated(const std::string& text) {
    // strtod would skip leading blanks, so they are rejected here; trailing text fails the end
    // check below.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    char* last = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &last);
    if (last != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value) ||
        value <= double(INT_MIN) - 1.0 || value >= double(INT_MAX) + 1.0) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

std::map<std::string, int> ParseKeyNumberList(const std::string& text) {
    std::map<std::string, int> result;
    if (text.empty()) {
        return result;
    }
    for (const std::string& item : Split(text, ',')) {
        const std::vector<std::string> parts = Split(item, '#');
        if (parts.size() != 2) {
            continue;
        }
        if (const auto number = ReadInt(parts[1])) {
            // For example, "12#3,13#x,14" gives {"12": 3}.
            result[parts[0]] = *number;
        }
    }
    return result;
}

std::map<std::string, std::pair<int, int>> ParseKeyPairList(const std::string& text) {
    std::map<std::string, std::pair<int, int>> result;
    if (text.empty()) {
        return result;
    }
    for (const std::string& item : Split(text, ',')) {
        const std::vector<std::string> parts = Split(item, '#');
        if (parts.size() != 2) {
            continue;
        }
        const std::vector<std::string> pieces = Split(parts[1], '*');
        if (pieces.size() != 2) {
            continue;
        }
        const auto first = ReadInt(pieces[0]);
        // The first number must be a strict integer, while the second is truncated: "k#1*2.5"
        // gives k -> {1, 2}.
        const auto second = ReadTruncated(pieces[1]);
        if (first && second) {
            result[parts[0]] = {*first, *second};
        }
    }
    return result;
}

std::string MakeFileFilter(const std::string& extensions, int kind) {
    if (extensions.empty() || (kind != 0 && kind != 1)) {
        return "";
    }
    // kind 0 picks the picture description and kind 1 the video description.
    std::string filter = kind == 0 ? "图片文件(*.jpg,*.png,etc)" : "视频文件(*.mp4,*.mov,etc)";
    // A NUL separates the description from the patterns, and two NULs end the list: "jpg,png"
    // gives description, NUL, "*.jpg;*.png;", NUL, NUL.
    filter += '\0';
    for (const std::string& extension : Split(extensions, ',')) {
        if (!extension.empty()) {
            filter += "*." + extension + ";";
        }
    }
    filter += '\0';
    filter += '\0';
    return filter;
}

}  // namespace ts
