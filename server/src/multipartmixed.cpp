/*
 * Splits a nested multipart/mixed body into uploaded files. Split takes the boundary from the
 * content type, then walks the body delimiter by delimiter. For each part it reads the header
 * lines, takes the file name from Content-Disposition through FileNameOf and Parameter, and keeps
 * the bytes between the blank line and the next delimiter as the content.
 */
#include "multipartmixed.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace demo {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// The value of the parameter `name` (lower case) of a header value such as
// `attachment; filename="a;b.png"`. Parameters are split at the ";" outside quotes, so a
// quoted value may hold ";" or text that looks like another parameter; a quoted value loses
// its quotes and backslash escapes. The item without "=" (the type) is no parameter.
std::optional<std::string> Parameter(const std::string& header, const std::string& name) {
    // Each pass reads one ";"-separated item starting at i.
    size_t i = 0;
    while (i < header.size()) {
        const size_t end = std::min(header.find_first_of(";=\"", i), header.size());
        // The item reaches ";", a quote or the end before any "=", so it has no value, like the
        // "attachment" type.
        if (end == header.size() || header[end] != '=') {
            // No value: skip the item, quoted parts included, to the next ";".
            bool quoted = false;
            for (; i < header.size() && (quoted || header[i] != ';'); ++i) {
                if (header[i] == '"') quoted = !quoted;
                // Inside quotes, a backslash makes the loop skip the escaped character, so an
                // escaped quote does not end the quoted part.
                if (quoted && header[i] == '\\') ++i;
            }
            // Steps past the ";" that ended the item.
            ++i;
            continue;
        }
        // Compared as trimmed lower case, so " FileName =" matches the name "filename".
        const bool wanted = Lower(Trim(header.substr(i, end - i))) == name;
        i = end + 1;
        while (i < header.size() && (header[i] == ' ' || header[i] == '\t')) ++i;
        std::string value;
        if (i < header.size() && header[i] == '"') {
            for (++i; i < header.size() && header[i] != '"'; ++i) {
                // Only the escaped character is kept: a\"b gives a"b.
                if (header[i] == '\\' && i + 1 < header.size()) ++i;
                value += header[i];
            }
            // Anything after the closing quote, up to the next ";", is ignored.
            i = std::min(header.find(';', i), header.size());
        } else {
            const size_t semi = std::min(header.find(';', i), header.size());
            value = Trim(header.substr(i, semi - i));
            i = semi;
        }
        if (wanted) return value;
        ++i;
    }
    return std::nullopt;
}

}  // namespace

std::string MultipartMixed::Boundary(const std::string& contentType) {
    return Parameter(contentType, "boundary").value_or("");
}

std::string MultipartMixed::FileNameOf(const std::string& disposition) {
    // The extended filename* form takes precedence over a plain filename. Its charset and language
    // are dropped: "UTF-8''a%20b.png" gives "a b.png".
    if (const auto extended = Parameter(disposition, "filename*")) {
        // charset'language'percent-encoded text
        const size_t quote = extended->find("''");
        return ApiRequest::Unescape(quote == std::string::npos ? *extended
                                                               : extended->substr(quote + 2));
    }
    return Parameter(disposition, "filename").value_or("");
}

std::vector<UploadedFile> MultipartMixed::Split(const std::string& contentType,
                                                const std::string& body) {
    std::vector<UploadedFile> files;
    const std::string boundary = Boundary(contentType);
    if (boundary.empty()) return files;
    const std::string delimiter = "--" + boundary;
    // Each iteration stops at a break or moves pos to the next delimiter, so the loop ends once
    // the closing "--" or an unfinished part is reached.
    size_t pos = body.find(delimiter);
    while (pos != std::string::npos) {
        pos += delimiter.size();
        if (body.compare(pos, 2, "--") == 0) break;  // closing delimiter
        // Skips the rest of the delimiter line, where a sender may add padding after the boundary.
        const size_t headerStart = body.find("\r\n", pos);
        if (headerStart == std::string::npos) break;
        const size_t headerEnd = body.find("\r\n\r\n", headerStart);
        if (headerEnd == std::string::npos) break;
        // The CRLF before the next delimiter belongs to the delimiter, so it is not part of the
        // content.
        const size_t next = body.find("\r\n" + delimiter, headerEnd + 4);
        if (next == std::string::npos) break;
        UploadedFile file;
        const std::string headers = body.substr(headerStart + 2, headerEnd - headerStart - 2);
        size_t line = 0;
        while (line < headers.size()) {
            size_t end = headers.find("\r\n", line);
            if (end == std::string::npos) end = headers.size();
            const std::string header = headers.substr(line, end - line);
            if (Lower(header).rfind("content-disposition:", 0) == 0)
                file.fileName = FileNameOf(header.substr(20));
            line = end + 2;
        }
        file.content = body.substr(headerEnd + 4, next - headerEnd - 4);
        files.push_back(std::move(file));
        // Points at the "--" of the next delimiter, which the top of the loop then steps over.
        pos = next + 2;
    }
    return files;
}

}  // namespace demo
