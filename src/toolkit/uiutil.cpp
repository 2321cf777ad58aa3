/*
 * Parses the text values of skin attributes into integers, flags, rectangles, sizes and colours,
 * using a few shared string helpers. It also answers the primary screen size. None of the parsers
 * reports an error: text that is bad or missing becomes zero or the caller's fallback.
 * ParseAttributeList splits a whole attribute string into name/value pairs, and those values can
 * then go through the other parsers.
 */
#include "toolkit/uiutil.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "toolkit/textmarkup.h"

namespace ts::ui_util {

std::string ToLower(std::string text) {
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    // Only single-byte letters are changed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    // The size check comes first, so strings of different lengths are never copied and lowered.
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// Empty fields are kept: "a,,b" gives {"a","","b"}. An empty text gives one empty part, so the
// result is never an empty vector.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    // Text made only of spaces, tabs or line breaks gives an empty string.
    if (b == std::string::npos) return "";
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

bool ParseBool(const std::string& text) {
    std::string t = ToLower(Trim(text));
    // Any other text counts as false, including empty text and "on".
    return t == "true" || t == "1" || t == "yes";
}

int ParseInt(const std::string& text, int fallback) {
    std::string t = Trim(text);
    if (t.empty()) return fallback;
    char* end = nullptr;
    // strtol reads a leading number and ignores what follows, so " 12px" gives 12. Only text with
    // no number at its start takes the fallback.
    long v = std::strtol(t.c_str(), &end, 10);
    if (end == t.c_str()) return fallback;
    return static_cast<int>(v);
}

RECT ParseRect(const std::string& text) {
    auto parts = Split(text, ',');
    long v[4] = {0, 0, 0, 0};
    // Missing parts stay 0 and parts after the fourth are ignored: "1,2" gives {1,2,0,0}, and
    // "a,3" gives {0,3,0,0}.
    for (size_t i = 0; i < parts.size() && i < 4; ++i) v[i] = ParseInt(parts[i]);
    return RECT{v[0], v[1], v[2], v[3]};
}

SIZE ParseSize(const std::string& text) {
    auto parts = Split(text, ',');
    SIZE s;
    // Split never returns an empty vector, so cx is always parsed: "5" gives {5,0}.
    if (!parts.empty()) s.cx = ParseInt(parts[0]);
    if (parts.size() > 1) s.cy = ParseInt(parts[1]);
    return s;
}

DWORD ParseColorAttr(const std::string& text) {
    DWORD c = 0;
    // Returns 0 whenever ParseColor rejects the trimmed text.
    return ParseColor(Trim(text), c) ? c : 0;
}

// Reads pairs of the form name = quoted value, allowing spaces around '='. Scanning stops at the
// first name without '=' or the first value without an opening quote, and the pairs found so far
// are returned. Example: a="1" b='x y' c gives {a,1} and {b,x y}, because c has no '='.
std::vector<std::pair<std::string, std::string>> ParseAttributeList(const std::string& list) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0;
    const size_t n = list.size();
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(list[i]))) ++i;
        size_t nameStart = i;
        while (i < n && list[i] != '=' && !std::isspace(static_cast<unsigned char>(list[i]))) ++i;
        std::string name = list.substr(nameStart, i - nameStart);
        while (i < n && std::isspace(static_cast<unsigned char>(list[i]))) ++i;
        if (i >= n || list[i] != '=') break;
        ++i;
        while (i < n && std::isspace(static_cast<unsigned char>(list[i]))) ++i;
        if (i >= n || (list[i] != '"' && list[i] != '\'')) break;
        char quote = list[i++];
        size_t valueStart = i;
        while (i < n && list[i] != quote) ++i;
        std::string value = list.substr(valueStart, i - valueStart);
        if (i < n) ++i;
        // A pair with an empty name, as in ="v", is read past but not kept.
        if (!name.empty()) out.emplace_back(name, value);
    }
    return out;
}

SIZE GetScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the fixed 1280x800 is returned. Otherwise the full geometry is
    // used, including any area taken by panels.
    if (screen == nullptr) return SIZE{1280, 800};
    return SIZE{screen->geometry().width(), screen->geometry().height()};
}

}  // namespace ts::ui_util
