// The request protocol: composes interface URLs from the endpoint, sends them, logs the
// exchange and parses the reply into the interface's record.
#pragma once

#include <string>
#include <vector>

#include "core/endpoint.h"
#include "httpmgr/replytarget.h"
#include "httpmgr/requestvalues.h"

namespace ts {

class ReplyCache;

class UrlMgr {
  public:
    explicit UrlMgr(Endpoint endpoint);

    // protocol://address:port service?name&query&channel=PC&deviceId=id
    std::string MakeGetUrl(const std::string& name, const RequestValues& values) const;
    // protocol://address:port service?name&channel=PC&deviceId=id; every parameter of the
    // interface goes into `fields`, empty or not, unescaped.
    std::string MakePostUrl(const std::string& name, const RequestValues& values,
                            FormFields& fields) const;

    // One GET (or multipart POST) of the named interface; fills `record`. The caller judges
    // success by the record.
    void ExecAccess(const RequestValues& values, ReplyTarget record, const std::string& name) const;
    void ExecAccess_post(const RequestValues& values, const std::vector<std::string>& files,
                         ReplyTarget record, const std::string& name) const;

    // Fills `record` with the reader of the named interface and applies the status rule:
    // status "6" clears `loginsuccess`. A member of unexpected shape stops the reading.
    static void ParseParam(const std::string& name, ReplyTarget record, const std::string& reply);

    // The key the reply cache keeps a GET under: the interface and its query, without the
    // device id and channel.
    std::string MakeCacheKey(const std::string& name, const RequestValues& values) const;

    // "%", "&", "+", "#", "=" and space as "%XX"; everything else unchanged.
    static std::string EscapeValue(const std::string& value);

    const Endpoint& GetEndpoint() const { return m_endpoint; }
    // protocol://address:port service, without an interface: what a probe asks.
    std::string GetServiceUrl() const;

    static UrlMgr& Instance();
    static void SetInstance(UrlMgr* instance);

  private:
    std::string Prefix(const std::string& name) const;
    std::string GetUrl(const std::string& name, const RequestValues& values,
                       const std::string& deviceId, bool maskSecrets) const;
    std::string Query(const std::string& name, const RequestValues& values, bool maskSecrets) const;
    static void KeepOrRecall(ReplyCache& cache, const std::string& member, const std::string& key,
                             long httpStatus, std::string& reply);
    static bool IsKeptReply(const std::string& reply);

    Endpoint m_endpoint;
};

}  // namespace ts
