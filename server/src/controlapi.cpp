/*
 * Serves the /control endpoints and the /phone page over the shared service state held in
 * ControlDeps. Mount registers every route through a wrapper that first runs Allowed, so a
 * non-loopback client gets 403 unless allowRemote is set. Handlers read their input through
 * Params, act on the log, fault injector, code book, QR book, settings or database, and answer
 * through SendJson. ConfirmQr serves both the JSON QR routes and the HTML phone page; AddFaultRule
 * and ResetData can also be called directly.
 */
#include "controlapi.h"

#include <filesystem>

#include <httplib.h>

#include "codebook.h"
#include "database.h"
#include "faultinjector.h"
#include "interfaceregistry.h"
#include "members.h"
#include "qrbook.h"
#include "requestlog.h"
#include "runtimesettings.h"
#include "seeder.h"
#include "servicecontext.h"
#include "sitepages.h"

namespace demo {

bool ControlApi::IsLoopback(const std::string& address) {
    // Matches any 127.x.x.x address, the IPv6 loopback, and 127.x.x.x mapped into IPv6.
    return address.rfind("127.", 0) == 0 || address == "::1" ||
           address.rfind("::ffff:127.", 0) == 0;
}

bool ControlApi::Allowed(const httplib::Request& req, httplib::Response& res) const {
    // On refusal the 403 reply is already written, so callers only need to stop.
    if (d_.allowRemote || IsLoopback(req.remote_addr)) return true;
    res.status = 403;
    res.set_content("control is only served to loopback clients", "text/plain");
    return false;
}

Json::Value ControlApi::Params(const httplib::Request& req) {
    Json::Value params(Json::objectValue);
    // Query and form values go in first, and the first of any repeated key wins. A JSON body that
    // parses to an object then overrides them key by key and keeps its own value types.
    for (const auto& [key, value] : req.params)
        if (!params.isMember(key)) params[key] = value;
    if (req.get_header_value("Content-Type").find("application/json") != std::string::npos) {
        Json::Value body;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        // A body that fails to parse or is not an object is ignored without an error reply.
        if (reader->parse(req.body.data(), req.body.data() + req.body.size(), &body, &errors) &&
            body.isObject())
            for (const std::string& key : body.getMemberNames()) params[key] = body[key];
    }
    return params;
}

void ControlApi::SendJson(httplib::Response& res, const Json::Value& value, int status) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    res.status = status;
    res.set_content(Json::writeString(builder, value) + "\n", "application/json;charset=UTF-8");
}

bool ControlApi::AddFaultRule(const std::string& text, std::string* error) {
    // The target may itself hold no ":"; the kind and numbers follow it.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? colon : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 2) {
        *error = "a fault is written target:kind[:value[:count]]";
        return false;
    }
    FaultRule rule;
    rule.target = parts[0];
    rule.kind = parts[1];
    // Example: "login:delay:500:3" gives target "login", kind "delay", ms and rate both 500, and
    // remaining 3. Without a count, remaining is -1; without a value, ms and rate are 0. Fields
    // past the fourth are ignored.
    const long long value = parts.size() > 2 ? std::atoll(parts[2].c_str()) : 0;
    rule.ms = static_cast<int>(value);
    rule.rate = value;
    rule.remaining = parts.size() > 3 ? std::atoi(parts[3].c_str()) : -1;
    return d_.faults.Add(rule, error, nullptr);
}

void ControlApi::ResetData() {
    // Reseeds the database first, then empties the uploads directory by removing and recreating
    // it; filesystem errors are swallowed through ec.
    Seeder::Reseed(d_.db, d_.seed);
    std::error_code ec;
    std::filesystem::remove_all(d_.uploadsDir, ec);
    std::filesystem::create_directories(d_.uploadsDir, ec);
    d_.codes.Clear();
    d_.qr.Clear();
    d_.faults.Clear();
    d_.log.Clear();
}

int ControlApi::ConfirmQr(const std::string& uuid, const std::string& account, bool scanOnly,
                          std::string* message) {
    // The text is tried as account or phone first, then as a member id.
    auto member = Members::ByAccountOrPhone(d_.db, account);
    if (!member) member = Members::ById(d_.db, account);
    // Scanning needs no member, so an unknown account only fails a confirm.
    if (!scanOnly && !member) {
        *message = "unknown member: " + account;
        return 404;
    }
    const auto outcome = scanOnly
                             ? d_.qr.Scan(uuid, ServiceContext::NowMs())
                             : d_.qr.Confirm(uuid, member->Text("id"), ServiceContext::NowMs());
    switch (outcome) {
        case QrBook::Outcome::Ok:
            *message = scanOnly ? "scanned" : "confirmed as " + member->Text("account");
            d_.say("QR code " + uuid + " " + *message);
            return 200;
        case QrBook::Outcome::Unknown:
            *message = "unknown QR code";
            return 404;
        // Every outcome other than Ok and Unknown maps to 410.
        default:
            *message = "QR code expired or already used";
            return 410;
    }
}

void ControlApi::Mount(httplib::Server& server) {
    using httplib::Request;
    using httplib::Response;
    // Wraps a handler so that Allowed runs before it; the body only runs for permitted clients.
    auto guarded = [this](auto body) {
        return [this, body](const Request& req, Response& res) {
            if (Allowed(req, res)) body(req, res);
        };
    };

    server.Get("/control/requests", guarded([this](const Request& req, Response& res) {
                   const Json::Value p = Params(req);
                   // since is read as a 64-bit number and defaults to 0; interface and path
                   // default to empty strings.
                   SendJson(res, d_.log.ToJson(std::atoll(p.get("since", "0").asString().c_str()),
                                               p.get("interface", "").asString(),
                                               p.get("path", "").asString()));
               }));
    server.Post("/control/clear", guarded([this](const Request& req, Response& res) {
                    // what is matched by substring: "requests,codes" clears those two, "all"
                    // clears everything, and an absent value clears requests and faults.
                    const std::string what = Params(req).get("what", "requests,faults").asString();
                    auto wants = [&](const char* name) {
                        return what == "all" || what.find(name) != std::string::npos;
                    };
                    if (wants("requests")) d_.log.Clear();
                    if (wants("faults")) d_.faults.Clear();
                    if (wants("codes")) d_.codes.Clear();
                    if (wants("qr")) d_.qr.Clear();
                    Json::Value reply;
                    reply["result"] = true;
                    SendJson(res, reply);
                }));
    server.Post("/control/fault", guarded([this](const Request& req, Response& res) {
                    const Json::Value p = Params(req);
                    FaultRule rule;
                    // The target comes from target, else interface, else path, else empty.
                    rule.target =
                        p.get("target", p.get("interface", p.get("path", "").asString()).asString())
                            .asString();
                    rule.kind = p.get("kind", "").asString();
                    rule.ms = std::atoi(p.get("ms", "0").asString().c_str());
                    rule.rate = std::atoll(p.get("rate", "0").asString().c_str());
                    // Here an absent count gives 0, while AddFaultRule uses -1 when no count is
                    // written.
                    rule.remaining = std::atoi(p.get("count", "0").asString().c_str());
                    std::string error;
                    int id = 0;
                    Json::Value reply;
                    const bool ok = d_.faults.Add(rule, &error, &id);
                    reply["result"] = ok;
                    if (ok)
                        reply["id"] = id;
                    else
                        reply["msg"] = error;
                    // A rejected rule answers 400 with the injector's message; an accepted one
                    // returns its id.
                    SendJson(res, reply, ok ? 200 : 400);
                }));
    server.Post("/control/fault/remove", guarded([this](const Request& req, Response& res) {
                    Json::Value reply;
                    // An absent or non-numeric id reads as 0.
                    reply["result"] =
                        d_.faults.Remove(std::atoi(Params(req).get("id", "0").asString().c_str()));
                    SendJson(res, reply);
                }));
    server.Get("/control/faults", guarded([this](const Request&, Response& res) {
                   SendJson(res, d_.faults.ToJson());
               }));
    server.Get("/control/codes", guarded([this](const Request& req, Response& res) {
                   // The phone filter passes through Members::NormalizePhone before it is compared
                   // with the stored phones.
                   SendJson(res, d_.codes.ToJson(Members::NormalizePhone(
                                     Params(req).get("phone", "").asString())));
               }));
    server.Get("/control/qr", guarded([this](const Request&, Response& res) {
                   SendJson(res, d_.qr.ToJson(ServiceContext::NowMs()));
               }));
    auto qrAction = [this](bool scanOnly) {
        return [this, scanOnly](const Request& req, Response& res) {
            const Json::Value p = Params(req);
            std::string message;
            const int status = ConfirmQr(p.get("uuid", "").asString(),
                                         p.get("account", "").asString(), scanOnly, &message);
            Json::Value reply;
            // result is true only for status 200; the message and status from ConfirmQr go out
            // unchanged.
            reply["result"] = status == 200;
            reply["msg"] = message;
            SendJson(res, reply, status);
        };
    };
    server.Post("/control/qr/confirm", guarded(qrAction(false)));
    server.Post("/control/qr/scan", guarded(qrAction(true)));
    server.Get("/control/settings", guarded([this](const Request&, Response& res) {
                   SendJson(res, d_.settings.ToJson());
               }));
    server.Post("/control/settings", guarded([this](const Request& req, Response& res) {
                    std::string error;
                    const bool ok = d_.settings.Update(Params(req), &error);
                    // The reply carries the settings as they stand after the update, even when it
                    // failed, with result and msg added.
                    Json::Value reply = d_.settings.ToJson();
                    reply["result"] = ok;
                    if (!ok) reply["msg"] = error;
                    SendJson(res, reply, ok ? 200 : 400);
                }));
    server.Post("/control/reset", guarded([this](const Request&, Response& res) {
                    // ResetData also clears faults and the log, so this call removes any faults
                    // set earlier.
                    ResetData();
                    d_.say("sample data restored");
                    Json::Value reply;
                    reply["result"] = true;
                    SendJson(res, reply);
                }));
    server.Get("/control/health", guarded([this](const Request&, Response& res) {
                   Json::Value reply;
                   reply["baseUrl"] = d_.baseUrl();
                   reply["servicePath"] = d_.servicePath;
                   Json::Value names(Json::arrayValue);
                   for (const std::string& name : d_.registry.Names()) names.append(name);
                   reply["interfaces"] = names;
                   SendJson(res, reply);
               }));
    server.Get("/phone", guarded([this](const Request& req, Response& res) {
                   const std::string uuid = req.get_param_value("uuid");
                   const std::string account = req.get_param_value("account");
                   const bool scanOnly = req.get_param_value("step") == "scan";
                   // Without a uuid, or without an account on a confirm step, the page lists the
                   // current QR codes instead of acting.
                   if (uuid.empty() || (account.empty() && !scanOnly)) {
                       res.set_content(
                           SitePages::Phone(d_.qr.ToJson(ServiceContext::NowMs())["codes"]),
                           "text/html; charset=utf-8");
                       return;
                   }
                   std::string message;
                   // The page's HTTP status follows ConfirmQr: 200, 404 or 410.
                   res.status = ConfirmQr(uuid, account, scanOnly, &message);
                   res.set_content(SitePages::PhoneResult(res.status == 200, message),
                                   "text/html; charset=utf-8");
               }));
}

}  // namespace demo
