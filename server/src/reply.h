// Building blocks of replies, so every member has the JSON type the client reads:
// ids, names, dates and counts sent "as text" are strings; flags are booleans.
#pragma once

#include <string>

#include <json/json.h>

namespace demo {

struct ServiceContext;

class Reply {
  public:
    // {result, msg, status}: the reply of every action interface.
    static Json::Value Action(bool result, const std::string& msg, const std::string& status);
    // An error reply for requests the service cannot route (unknown interface and the like).
    static Json::Value Error(const std::string& msg);
    // Stored addresses ("/files/...") become absolute; empty stays empty.
    static std::string Url(const ServiceContext& ctx, const std::string& stored);
    // Where the client's package of `version` is fetched: the Debian package the project's
    // packaging makes, under its default file name.
    static std::string PackageUrl(const ServiceContext& ctx, const std::string& version);
    // Rich content: "{{base}}" becomes the service's address.
    static std::string Rich(const ServiceContext& ctx, const std::string& html);
    // A flag the way the service sends it in lists: true/false, 1/0 or "1"/"" by turns.
    // Every form reads back as the same boolean in the client.
    static Json::Value MixedBool(bool value, int turn);
    static std::string Serialize(const Json::Value& value);
    // Compares dotted version texts numerically ("1.10" > "1.9"); missing parts count as 0.
    static int CompareVersions(const std::string& a, const std::string& b);
};

}  // namespace demo
