// Answers requests on the service path: parses the interface request, applies the faults
// switched on for it, runs its handler and writes the JSON reply.
#pragma once

#include <functional>
#include <string>

#include <json/json.h>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

class FaultInjector;
class InterfaceRegistry;
class RequestLog;
class StopSignal;
struct ApiRequest;
struct ServiceContext;

class ApiDispatcher {
  public:
    ApiDispatcher(InterfaceRegistry& registry, ServiceContext& ctx, FaultInjector& faults,
                  RequestLog& log, StopSignal& stop, bool verbose)
        : registry_(registry),
          ctx_(ctx),
          faults_(faults),
          log_(log),
          stop_(stop),
          verbose_(verbose) {}

    void Handle(const httplib::Request& req, httplib::Response& res);

    // Builds the interface request: query parameters, and for multipart posts the form
    // fields and the files of the parts named "file" (nested multipart/mixed included).
    static ApiRequest Parse(const httplib::Request& req);
    // The "mistyped" fault: numeric texts become numbers, booleans become texts, and the
    // status becomes a number, the way a broken service might send them.
    static Json::Value Mistype(const Json::Value& value);

  private:
    Json::Value Dispatch(const ApiRequest& request, int* httpStatus);

    InterfaceRegistry& registry_;
    ServiceContext& ctx_;
    FaultInjector& faults_;
    RequestLog& log_;
    StopSignal& stop_;
    bool verbose_;
};

}  // namespace demo
