/*
 * Turns the raw query of a service request into an ApiRequest and answers lookups on it. FromQuery
 * splits on "&", decodes each piece with Unescape and takes a bare first piece as the interface
 * name. Param, Has and PageWindow then read the ordered parameter list. MaskSecrets rewrites the
 * raw query for logging without building a request.
 */
#include "apirequest.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace demo {

// Missing or non-numeric values read as 0. Example: pageNum=3 and pageSize=20 give {20, 40};
// pageSize=5000 becomes 1000; pageNum=0 counts as page 1.
std::pair<std::int64_t, std::int64_t> ApiRequest::PageWindow() const {
    std::int64_t size = std::atoll(Param("pageSize").c_str());
    if (size <= 0) size = 10;
    size = std::min<std::int64_t>(size, 1000);
    const std::int64_t page = std::max<std::int64_t>(std::atoll(Param("pageNum").c_str()), 1);
    return {size, (page - 1) * size};
}

// With a repeated name the first occurrence wins. An absent name and an empty value both give "",
// which only Has tells apart.
std::string ApiRequest::Param(const std::string& name) const {
    for (const auto& [key, value] : params)
        if (key == name) return value;
    return {};
}

bool ApiRequest::Has(const std::string& name) const {
    for (const auto& entry : params)
        if (entry.first == name) return true;
    return false;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<std::string> SplitAmp(const std::string& query) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t amp = query.find('&', start);
        parts.push_back(query.substr(start, amp == std::string::npos ? amp : amp - start));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return parts;
}

}  // namespace

std::string ApiRequest::Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" not followed by two hex digits, such as "%zz" or a trailing "%4", is copied
        // through as is.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

ApiRequest ApiRequest::FromQuery(const std::string& method, const std::string& rawQuery) {
    ApiRequest request;
    request.method = method;
    request.rawQuery = rawQuery;
    bool first = true;
    for (const std::string& part : SplitAmp(rawQuery)) {
        const size_t eq = part.find('=');
        // Only the first piece can be the name, and only if it has no "=". Example:
        // "list&pageNum=2&x" gives interface "list" and params {pageNum, "2"}, {x, ""}. An "=" in
        // the first piece makes it a parameter and leaves the name empty.
        if (first) {
            first = false;
            if (eq == std::string::npos) {
                request.interfaceName = Unescape(part);
                continue;
            }
        }
        if (part.empty()) continue;
        if (eq == std::string::npos) {
            request.params.emplace_back(Unescape(part), "");
        } else {
            request.params.emplace_back(Unescape(part.substr(0, eq)),
                                        Unescape(part.substr(eq + 1)));
        }
    }
    return request;
}

bool ApiRequest::IsSecret(const std::string& name) {
    return name == "password" || name == "newPwd" || name == "loginPassword" || name == "code";
}

std::string ApiRequest::MaskSecrets(const std::string& rawQuery) {
    std::string out;
    bool first = true;
    for (const std::string& part : SplitAmp(rawQuery)) {
        if (!first) out += '&';
        first = false;
        const size_t eq = part.find('=');
        if (eq != std::string::npos && IsSecret(Unescape(part.substr(0, eq))))
            out += part.substr(0, eq + 1) + "***";
        else
            out += part;
    }
    return out;
}

}  // namespace demo
