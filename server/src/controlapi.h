// The scripting surface for tests and demonstrations: request log, faults, texted codes,
// QR codes, runtime settings and reset (/control/...), and the "phone" page (/phone)
// that confirms a QR sign-in. Only loopback clients may use it unless allowed otherwise.
#pragma once

#include <functional>
#include <string>

#include <json/json.h>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

class CodeBook;
class Database;
class FaultInjector;
class InterfaceRegistry;
class QrBook;
class RequestLog;
class RuntimeSettings;
struct SeedSource;

struct ControlDeps {
    RequestLog& log;
    FaultInjector& faults;
    CodeBook& codes;
    QrBook& qr;
    RuntimeSettings& settings;
    Database& db;
    const SeedSource& seed;
    const InterfaceRegistry& registry;
    std::string uploadsDir;
    std::function<std::string()> baseUrl;
    std::string servicePath;
    bool allowRemote = false;
    std::function<void(const std::string&)> say;
};

class ControlApi {
  public:
    explicit ControlApi(ControlDeps deps) : d_(std::move(deps)) {}

    void Mount(httplib::Server& server);

    // "target:kind[:value[:count]]" as given to --fault; value is ms or bytes per second.
    bool AddFaultRule(const std::string& text, std::string* error);
    // Restores the seeded data and forgets codes, QR codes, faults and the log.
    void ResetData();

    static bool IsLoopback(const std::string& address);
    // Finds a member by account, phone or id and confirms (or only scans) the QR code.
    // Returns an HTTP status: 200, 404 (unknown code or member), 410 (expired or used).
    int ConfirmQr(const std::string& uuid, const std::string& account, bool scanOnly,
                  std::string* message);

  private:
    bool Allowed(const httplib::Request& req, httplib::Response& res) const;
    static Json::Value Params(const httplib::Request& req);
    static void SendJson(httplib::Response& res, const Json::Value& value, int status = 200);

    ControlDeps d_;
};

}  // namespace demo
