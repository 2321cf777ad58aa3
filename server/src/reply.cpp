/*
 * Helpers shared by the interfaces: the {result, msg, status} action reply, rewriting of addresses
 * and rich text against ctx.baseUrl, the rotating forms of a flag, compact JSON output, and
 * numeric version comparison.
 */
#include "reply.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "servicecontext.h"

namespace demo {

Json::Value Reply::Action(bool result, const std::string& msg, const std::string& status) {
    Json::Value reply(Json::objectValue);
    reply["result"] = result;
    reply["msg"] = msg;
    reply["status"] = status;
    return reply;
}

Json::Value Reply::Error(const std::string& msg) {
    return Action(false, msg, "0");
}

std::string Reply::Url(const ServiceContext& ctx, const std::string& stored) {
    // rfind at position 0 only tests the prefix. Absolute http and https addresses pass unchanged,
    // and "/files/a.png" becomes baseUrl followed by that path.
    if (stored.empty() || stored.rfind("http://", 0) == 0 || stored.rfind("https://", 0) == 0)
        return stored;
    return ctx.baseUrl + stored;
}

std::string Reply::PackageUrl(const ServiceContext& ctx, const std::string& version) {
    return ctx.baseUrl + "/download/tessaly_" + version + "_amd64.deb";
}

std::string Reply::Rich(const ServiceContext& ctx, const std::string& html) {
    static const std::string marker = "{{base}}";
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t at = html.find(marker, pos);
        // Copies the text up to each marker, then the base address, then continues past the
        // marker. With base B, "{{base}}/a.png" gives "B/a.png".
        out.append(html, pos, at == std::string::npos ? std::string::npos : at - pos);
        if (at == std::string::npos) break;
        out += ctx.baseUrl;
        pos = at + marker.size();
    }
    return out;
}

Json::Value Reply::MixedBool(bool value, int turn) {
    // Adding 3 before the second modulo keeps negative turns in range: turn -1 gives 2, the string
    // form.
    switch (((turn % 3) + 3) % 3) {
        case 0:
            return Json::Value(value);
        case 1:
            return Json::Value(value ? 1 : 0);
        default:
            return Json::Value(value ? "1" : "");
    }
}

std::string Reply::Serialize(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

int Reply::CompareVersions(const std::string& a, const std::string& b) {
    auto split = [](const std::string& text) {
        std::vector<long> parts;
        std::stringstream in(text);
        std::string part;
        while (std::getline(in, part, '.')) parts.push_back(std::strtol(part.c_str(), nullptr, 10));
        return parts;
    };
    const std::vector<long> pa = split(a), pb = split(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const long x = i < pa.size() ? pa[i] : 0;
        const long y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace demo
