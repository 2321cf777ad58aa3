/*
 * Turns an HTTP request into an ApiRequest, runs the registered handler and writes its JSON reply.
 * Handle is the entry point: it parses the request, builds a log entry with secrets masked,
 * applies the fault rules taken for the interface, then calls Dispatch; the reply may afterwards
 * be marked with status "6", given wrong types, or cut short. Each return path of Handle adds
 * exactly one log entry. Dispatch maps a missing name, an unknown interface, a wrong method and a
 * handler exception to 400, 404, 405 and 500.
 */
#include "apidispatcher.h"

#include <cctype>
#include <chrono>

#include <httplib.h>

#include "apirequest.h"
#include "connectionkiller.h"
#include "database.h"
#include "faultinjector.h"
#include "interfaceregistry.h"
#include "multipartmixed.h"
#include "reply.h"
#include "requestlog.h"
#include "servicecontext.h"
#include "stopsignal.h"

namespace demo {

namespace {

bool IsDecimal(const std::string& text) {
    // At most 18 digits, so std::stoll in Mistype cannot overflow; signs and the empty string are
    // rejected.
    if (text.empty() || text.size() > 18) return false;
    for (unsigned char c : text)
        if (!std::isdigit(c)) return false;
    return true;
}

}  // namespace

ApiRequest ApiDispatcher::Parse(const httplib::Request& req) {
    const size_t question = req.target.find('?');
    ApiRequest request = ApiRequest::FromQuery(
        req.method, question == std::string::npos ? "" : req.target.substr(question + 1));
    // Only POST reads a body; other methods keep just the query parameters.
    if (req.method != "POST") return request;
    // A "file" part declared multipart/mixed yields several files, any other "file" part one file,
    // and other parts without a file name become parameters. Parts with a file name under another
    // name are dropped.
    if (req.is_multipart_form_data()) {
        for (const auto& [name, part] : req.files) {
            if (name == "file") {
                if (part.content_type.rfind("multipart/mixed", 0) == 0) {
                    for (UploadedFile& file :
                         MultipartMixed::Split(part.content_type, part.content))
                        request.files.push_back(std::move(file));
                } else {
                    request.files.push_back({part.filename, part.content});
                }
            } else if (part.filename.empty()) {
                request.params.emplace_back(name, part.content);
            }
        }
    } else if (req.get_header_value("Content-Type").find("application/x-www-form-urlencoded") !=
               std::string::npos) {
        // Body fields are appended after the query parameters; Handle relies on this order to log
        // only the form fields.
        const ApiRequest form = ApiRequest::FromQuery("POST", "form&" + req.body);
        request.params.insert(request.params.end(), form.params.begin(), form.params.end());
    }
    return request;
}

// Recursively gives a reply wrong types: decimal strings become integers and booleans become the
// strings "true" and "false".
Json::Value ApiDispatcher::Mistype(const Json::Value& value) {
    if (value.isObject()) {
        Json::Value out(Json::objectValue);
        for (const std::string& key : value.getMemberNames()) out[key] = Mistype(value[key]);
        // The per-key pass only converts decimal text, so this also catches a status like "" or
        // "6a", which atoi turns into 0 and 6.
        if (value["status"].isString())
            out["status"] = std::atoi(value["status"].asString().c_str());
        return out;
    }
    if (value.isArray()) {
        Json::Value out(Json::arrayValue);
        for (const Json::Value& item : value) out.append(Mistype(item));
        return out;
    }
    if (value.isString() && IsDecimal(value.asString()))
        return Json::Value(static_cast<Json::Int64>(std::stoll(value.asString())));
    if (value.isBool()) return Json::Value(value.asBool() ? "true" : "false");
    return value;
}

Json::Value ApiDispatcher::Dispatch(const ApiRequest& request, int* httpStatus) {
    // The checks run in this order, and httpStatus is written only on failure, so the caller's
    // initial 200 stands otherwise.
    if (request.interfaceName.empty()) {
        *httpStatus = 400;
        return Reply::Error("缺少接口名");
    }
    const InterfaceRegistry::Entry* entry = registry_.Find(request.interfaceName);
    if (!entry) {
        *httpStatus = 404;
        return Reply::Error("未知接口：" + request.interfaceName);
    }
    // A GET to a POST interface and a POST to a GET interface both get 405.
    if (entry->post != (request.method == "POST")) {
        *httpStatus = 405;
        return Reply::Error(entry->post ? "该接口只接受 POST 请求" : "该接口只接受 GET 请求");
    }
    // The exception detail goes only to ctx.say; the client sees a generic message.
    try {
        return entry->handler(request, ctx_);
    } catch (const std::exception& e) {
        ctx_.say(std::string("error in ") + request.interfaceName + ": " + e.what());
        *httpStatus = 500;
        return Reply::Error("服务器内部错误");
    }
}

void ApiDispatcher::Handle(const httplib::Request& req, httplib::Response& res) {
    const auto started = std::chrono::steady_clock::now();
    const ApiRequest request = Parse(req);
    RequestLogEntry entry;
    entry.timeMs = ServiceContext::NowMs();
    entry.method = req.method;
    entry.path = req.path;
    entry.interfaceName = request.interfaceName;
    entry.query = ApiRequest::MaskSecrets(request.rawQuery);
    entry.deviceId = request.DeviceId();
    if (req.method == "POST") {
        // Form fields follow the query parameters in the parsed request.
        const size_t fromQuery = ApiRequest::FromQuery("POST", request.rawQuery).params.size();
        for (size_t i = fromQuery; i < request.params.size(); ++i) {
            const auto& [name, value] = request.params[i];
            entry.fields.emplace_back(name, ApiRequest::IsSecret(name) ? "***" : value);
        }
        for (const UploadedFile& file : request.files)
            entry.files.emplace_back(file.fileName, static_cast<std::int64_t>(file.content.size()));
    }

    bool status6 = false, mistyped = false, truncate = false;
    // Rules are applied in the order taken. "reset", "html500", "notfound" and "nonjson" each log
    // and return at once, so later rules are skipped and no handler runs. "status6", "mistyped"
    // and "truncate" only set flags used after dispatch. Unknown kinds are just listed in
    // entry.faults.
    for (const FaultRule& fault : faults_.TakeForInterface(request.interfaceName)) {
        entry.faults += (entry.faults.empty() ? "" : ",") + fault.kind;
        if (fault.kind == "delay") {
            stop_.WaitFor(fault.ms);
        } else if (fault.kind == "reset") {
            ConnectionKiller::Reset(req.local_port, req.remote_port);
            res.status = 500;
            // Logged with status 0 rather than the 500 set on the response.
            entry.status = 0;
            log_.Add(entry);
            return;
        } else if (fault.kind == "html500" || fault.kind == "notfound") {
            res.status = fault.kind == "html500" ? 500 : 404;
            res.set_content(FaultInjector::ErrorPage(fault.kind), "text/html");
            entry.status = res.status;
            log_.Add(entry);
            return;
        } else if (fault.kind == "nonjson") {
            res.status = 200;
            res.set_content("Service temporarily unavailable, please try again later.",
                            "text/plain");
            entry.status = 200;
            log_.Add(entry);
            return;
        } else if (fault.kind == "status6") {
            status6 = true;
        } else if (fault.kind == "mistyped") {
            mistyped = true;
        } else if (fault.kind == "truncate") {
            truncate = true;
        }
    }

    int httpStatus = 200;
    Json::Value reply = Dispatch(request, &httpStatus);
    // Setting status "6" before Mistype means a mistyped reply carries the number 6.
    if (status6 && reply.isObject()) reply["status"] = "6";
    if (mistyped) reply = Mistype(reply);
    const std::string body = Reply::Serialize(reply);
    res.status = httpStatus;
    entry.status = httpStatus;
    log_.Add(entry);
    if (verbose_) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - started)
                            .count();
        ctx_.say(req.method + " " + request.interfaceName + " " + std::to_string(httpStatus) + " " +
                 std::to_string(ms) + " ms" +
                 (entry.faults.empty() ? "" : " [" + entry.faults + "]"));
    }
    if (!truncate) {
        res.set_content(body, "application/json;charset=UTF-8");
        return;
    }
    // Announce the whole length, send half, then drop the connection.
    const std::string half = body.substr(0, body.size() / 2);
    // The content length announced is the whole body, but the provider writes only the first half.
    // It returns false once offset reaches that half, so a 100-byte reply announces 100 bytes and
    // sends 50.
    res.set_content_provider(body.size(), "application/json;charset=UTF-8",
                             [half](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= half.size()) return false;
                                 sink.write(half.data() + offset, half.size() - offset);
                                 return true;
                             });
}

}  // namespace demo
