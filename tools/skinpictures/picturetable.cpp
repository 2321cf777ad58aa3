/*
 * Parses the picture table text line by line into PictureSpec records and stops at the first bad
 * line with a numbered reason. Each line is split into tokens with quote handling, and blank or
 * '#' lines are skipped. The path must be a relative .png that appears only once, the size is
 * read, and the remaining key=value pairs are collected. Value reads those pairs with a fallback,
 * and DensePath derives the doubled-scale file name.
 */
#include "picturetable.h"

#include <charconv>
#include <set>
#include <sstream>

namespace skinpictures {

namespace {

// Splits a line on blanks; a double-quoted part keeps its blanks (quotes removed).
bool Tokenize(const std::string& line, std::vector<std::string>& tokens) {
    std::string current;
    bool inQuotes = false;
    bool hasToken = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            // A bare pair of quotes still counts as a token, so "" yields an empty string.
            hasToken = true;
        } else if (!inQuotes && (c == ' ' || c == '\t')) {
            if (hasToken) tokens.push_back(current);
            current.clear();
            hasToken = false;
        } else {
            current += c;
            hasToken = true;
        }
    }
    if (hasToken) tokens.push_back(current);
    // Returns false while a quote is still open at the end of the line.
    return !inQuotes;
}

bool ParseInt(const std::string& text, int& value) {
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects trailing text ("12a"), overflow, and zero or negative values.
    return error == std::errc() && last == text.data() + text.size() && value > 0;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    // The line is split at the first 'x', so "16x24x2" fails because "24x2" has trailing text.
    const auto x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), width) &&
           ParseInt(text.substr(x + 1), height) && width <= 2048 && height <= 2048;
}

// Paths stay inside the installation folder.
bool SafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::istringstream parts(path);
    std::string part;
    // Rejects empty segments such as "a//b.png", as well as "." and "..".
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    // The length must exceed 4, so ".png" alone fails.
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}

}  // namespace

std::string PictureSpec::Value(const std::string& key, const std::string& fallback) const {
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

bool ParsePictureTable(const std::string& text, std::vector<PictureSpec>& pictures,
                       std::string& error) {
    std::istringstream lines(text);
    std::string line;
    std::set<std::string> seen;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Strips the carriage return so tables with CRLF line endings parse the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> tokens;
        const auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        };
        if (!Tokenize(line, tokens)) return fail("unbalanced quotes");
        if (tokens.empty() || tokens.front().front() == '#') continue;
        if (tokens.size() < 3) return fail("expected <path> <W>x<H> <kind>");
        PictureSpec spec;
        spec.line = number;
        spec.path = tokens[0];
        spec.kind = tokens[2];
        if (!SafePath(spec.path)) return fail("bad path \"" + spec.path + "\" (relative .png)");
        // Paths are compared exactly, and this check runs before the size is parsed.
        if (!seen.insert(spec.path).second) return fail("\"" + spec.path + "\" listed twice");
        if (!ParseSize(tokens[1], spec.width, spec.height)) return fail("bad size " + tokens[1]);
        for (size_t i = 3; i < tokens.size(); ++i) {
            const auto eq = tokens[i].find('=');
            if (eq == std::string::npos || eq == 0) return fail("expected key=value: " + tokens[i]);
            // A repeated key overwrites the earlier one, and an empty value is allowed.
            spec.values[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
        }
        // Appends without clearing, so pictures parsed before a failing line remain in the vector.
        pictures.push_back(std::move(spec));
    }
    return true;
}

std::string DensePath(const std::string& path) {
    const auto dot = path.rfind('.');
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

}  // namespace skinpictures
