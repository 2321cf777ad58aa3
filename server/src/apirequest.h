// One request to the service path: the interface name (the bare first key of the query),
// its parameters in order, the device and, for the two posting interfaces, the attachments.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace demo {

struct UploadedFile {
    std::string fileName;  // as the client sent it; never used as a path
    std::string content;
};

struct ApiRequest {
    std::string method;
    std::string interfaceName;
    std::string rawQuery;
    std::vector<std::pair<std::string, std::string>> params;  // decoded, in sending order
    std::vector<UploadedFile> files;

    std::string Param(const std::string& name) const;
    bool Has(const std::string& name) const;
    std::string DeviceId() const { return Param("deviceId"); }
    // {limit, offset} of the page pageNum/pageSize ask for: pages count from 1 (0 is the
    // first too), the size defaults to 10 and is at most 1,000.
    std::pair<std::int64_t, std::int64_t> PageWindow() const;

    // Splits "name&key=value&..." (after the "?"). "%XX" is decoded; "+" stays itself,
    // because the client escapes "+" as %2B.
    static ApiRequest FromQuery(const std::string& method, const std::string& rawQuery);
    static std::string Unescape(const std::string& text);
    // The query with the values of secret parameters replaced, for the request log.
    static std::string MaskSecrets(const std::string& rawQuery);
    static bool IsSecret(const std::string& name);
};

}  // namespace demo
