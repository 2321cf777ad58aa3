#include "multipartmixed.h"

#include <algorithm>
#include <cctype>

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

}  // namespace

std::string MultipartMixed::Boundary(const std::string& contentType) {
    const std::string lower = Lower(contentType);
    const size_t at = lower.find("boundary=");
    if (at == std::string::npos) return {};
    std::string value = contentType.substr(at + 9);
    const size_t semi = value.find(';');
    if (semi != std::string::npos) value = value.substr(0, semi);
    value = Trim(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string MultipartMixed::FileNameOf(const std::string& disposition) {
    const std::string lower = Lower(disposition);
    size_t at = lower.find("filename*=");
    if (at != std::string::npos) {
        std::string value = Trim(disposition.substr(at + 10));
        const size_t semi = value.find(';');
        if (semi != std::string::npos) value = value.substr(0, semi);
        const size_t quote = value.find("''");
        if (quote != std::string::npos) value = value.substr(quote + 2);
        return ApiRequest::Unescape(value);
    }
    at = lower.find("filename=");
    if (at == std::string::npos) return {};
    std::string value = disposition.substr(at + 9);
    if (!value.empty() && value.front() == '"') {
        std::string out;
        for (size_t i = 1; i < value.size() && value[i] != '"'; ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            out += value[i];
        }
        return out;
    }
    const size_t semi = value.find(';');
    return Trim(semi == std::string::npos ? value : value.substr(0, semi));
}

std::vector<UploadedFile> MultipartMixed::Split(const std::string& contentType,
                                                const std::string& body) {
    std::vector<UploadedFile> files;
    const std::string boundary = Boundary(contentType);
    if (boundary.empty()) return files;
    const std::string delimiter = "--" + boundary;
    size_t pos = body.find(delimiter);
    while (pos != std::string::npos) {
        pos += delimiter.size();
        if (body.compare(pos, 2, "--") == 0) break;  // closing delimiter
        const size_t headerStart = body.find("\r\n", pos);
        if (headerStart == std::string::npos) break;
        const size_t headerEnd = body.find("\r\n\r\n", headerStart);
        if (headerEnd == std::string::npos) break;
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
        pos = next + 2;
    }
    return files;
}

}  // namespace demo
