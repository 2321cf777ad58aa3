#include "httpmgr/tsurlmgr.h"

#include <array>
#include <optional>

#include "core/deviceid.h"
#include "core/globalmgr.h"
#include "core/instanceslot.h"
#include "core/log.h"
#include "httpmgr/connectionstate.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/interfacecatalogue.h"
#include "httpmgr/jsonconvert.h"
#include "httpmgr/replycache.h"
#include "httpmgr/requestfailurecount.h"
#include "httpmgr/tsjsonmgr.h"

namespace ts {

namespace {

InstanceSlot<UrlMgr> g_instance("UrlMgr");

// Secrets are replaced by this in the logged URL; the URL sent keeps them.
constexpr const char* kSecretMask = "******";
constexpr std::array<std::string_view, 4> kSecretParams = {"password", "newPwd", "loginPassword",
                                                           "code"};

bool IsSecret(std::string_view name) {
    for (std::string_view secret : kSecretParams) {
        if (secret == name) {
            return true;
        }
    }
    return false;
}

std::string ValueText(const RequestValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    return std::get<bool>(value) ? "true" : "false";
}

// The value at `index`, or the empty value of the parameter's kind when the caller gave fewer.
std::string ValueAt(const RequestValues& values, std::size_t index, ParamKind kind) {
    if (index < values.size()) {
        return ValueText(values[index]);
    }
    switch (kind) {
        case ParamKind::Integer:
            return "0";
        case ParamKind::Boolean:
            return "false";
        default:
            return {};
    }
}

}  // namespace

UrlMgr::UrlMgr(Endpoint endpoint) : m_endpoint(std::move(endpoint)) {}

UrlMgr& UrlMgr::Instance() {
    return g_instance.Get();
}

void UrlMgr::SetInstance(UrlMgr* instance) {
    g_instance.Set(instance);
}

std::string UrlMgr::EscapeValue(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        if (c == '%' || c == '&' || c == '+' || c == '#' || c == '=' || c == ' ') {
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string UrlMgr::GetServiceUrl() const {
    return m_endpoint.protocol + "://" + m_endpoint.address + ":" + m_endpoint.port +
           m_endpoint.service;
}

std::string UrlMgr::Prefix(const std::string& name) const {
    return GetServiceUrl() + "?" + name;
}

std::string UrlMgr::Query(const std::string& name, const RequestValues& values,
                          bool maskSecrets) const {
    const InterfaceSpec* spec = FindInterface(name);
    if (spec == nullptr) {
        return {};
    }
    std::string query;
    for (std::size_t i = 0; i < spec->params.size(); ++i) {
        const ParamSpec& param = spec->params[i];
        const std::string value = ValueAt(values, i, param.kind);
        if (param.kind == ParamKind::Text && value.empty()) {
            continue;
        }
        if (!query.empty()) {
            query += '&';
        }
        query += param.name;
        query += '=';
        query += (maskSecrets && IsSecret(param.name)) ? kSecretMask : EscapeValue(value);
    }
    return query;
}

std::string UrlMgr::MakeGetUrl(const std::string& name, const RequestValues& values) const {
    return GetUrl(name, values, GetMachineId(), false);
}

std::string UrlMgr::GetUrl(const std::string& name, const RequestValues& values,
                           const std::string& deviceId, bool maskSecrets) const {
    return Prefix(name) + "&" + Query(name, values, maskSecrets) +
           "&channel=PC&deviceId=" + deviceId;
}

std::string UrlMgr::MakeCacheKey(const std::string& name, const RequestValues& values) const {
    return ReplyCache::KeyOf(name, Query(name, values, false));
}

std::string UrlMgr::MakePostUrl(const std::string& name, const RequestValues& values,
                                FormFields& fields) const {
    fields.clear();
    if (const InterfaceSpec* spec = FindInterface(name)) {
        for (std::size_t i = 0; i < spec->params.size(); ++i) {
            fields[spec->params[i].name] = ValueAt(values, i, spec->params[i].kind);
        }
    }
    return Prefix(name) + "&channel=PC&deviceId=" + GetMachineId();
}

void UrlMgr::ExecAccess(const RequestValues& values, ReplyTarget record,
                        const std::string& name) const {
    TS_WRITE_LOG("interface:" + name);
    const std::string deviceId = GetMachineId();
    const std::string url = GetUrl(name, values, deviceId, false);
    TS_WRITE_LOG("url:" + GetUrl(name, values, deviceId, true));
    ReplyCache* cache = ReplyCache::IsKept(name) ? ReplyCache::Find() : nullptr;
    // The member the request was made for: a reply is never kept for one who signed in since.
    const std::string member = cache != nullptr ? GetSignedInMemberId() : std::string();
    long httpStatus = 0;
    std::string reply = HTTPMgr::Get(url, &httpStatus);
    TS_WRITE_LOG("json:" + reply);
    if (cache != nullptr && !member.empty() && member == GetSignedInMemberId()) {
        KeepOrRecall(*cache, member, MakeCacheKey(name, values), httpStatus, reply);
    }
    ParseParam(name, record, reply);
}

// A reply of a page request is kept for the signed-in member; when the request found no
// service, the reply kept last for it stands in (and the operation learns it was one).
void UrlMgr::KeepOrRecall(ReplyCache& cache, const std::string& member, const std::string& key,
                          long httpStatus, std::string& reply) {
    if (!reply.empty()) {
        // An error page, even one in JSON, must not replace the page kept last.
        if (httpStatus >= 200 && httpStatus < 300 && IsKeptReply(reply)) {
            cache.Keep(member, key, reply);
        }
        return;
    }
    const ConnectionState* state = ConnectionState::Find();
    if (state == nullptr || state->IsReachable()) return;  // failed otherwise: nothing to stand in
    if (std::optional<StoredReply> kept = cache.Read(member, key)) {
        TS_WRITE_LOG("offline: " + key + " answered by the reply kept from " +
                     std::to_string(kept->receivedMs));
        RequestFailureCount::CountCachedAnswer(kept->receivedMs);
        reply = std::move(kept->text);
    }
}

// Only a well-formed reply that still speaks for the member is worth showing later: not an
// error page, not a refused sign-in.
bool UrlMgr::IsKeptReply(const std::string& reply) {
    const std::size_t first = reply.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || reply[first] != '{') return false;  // no object: no log
    Json::Value root;
    if (readJsonString(reply, root) != 0 || !root.isObject()) return false;
    try {
        return JsonToText(JsonMember(root, "status"), "status") != "6";
    } catch (const std::exception&) {
        return false;
    }
}

void UrlMgr::ExecAccess_post(const RequestValues& values, const std::vector<std::string>& files,
                             ReplyTarget record, const std::string& name) const {
    TS_WRITE_LOG("interface:" + name);
    FormFields fields;
    const std::string url = MakePostUrl(name, values, fields);
    TS_WRITE_LOG("url:" + url);
    const std::string reply = HTTPMgr::PostForm(url, fields, files);
    TS_WRITE_LOG("json:" + reply);
    ParseParam(name, record, reply);
}

void UrlMgr::ParseParam(const std::string& name, ReplyTarget record, const std::string& reply) {
    Json::Value root;
    readJsonString(reply, root);  // on failure the root stays null: every member is missing
    try {
        // A reply that is no object (failed transfer, not JSON) leaves the record empty.
        const InterfaceSpec* spec = FindInterface(name);
        if (spec != nullptr && root.isObject() && !spec->reader.Read(root, record)) {
            TS_WRITE_LOG("reply record of the wrong type for " + name);
        }
        if (JsonToText(JsonMember(root, "status"), "status") == "6") {
            globalmgr::GlobalMgr::Instance().SetBool("loginsuccess", false);
        }
    } catch (const std::exception&) {
        TS_WRITE_LOG("Parse Fail!!!json:" + reply);
    }
}

}  // namespace ts
