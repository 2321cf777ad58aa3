// The catalogue of interfaces the service answers, by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

namespace demo {

struct ApiRequest;
struct ServiceContext;

using InterfaceHandler = std::function<Json::Value(const ApiRequest&, ServiceContext&)>;

class InterfaceRegistry {
  public:
    struct Entry {
        InterfaceHandler handler;
        bool post = false;  // parameters arrive as a multipart form
    };

    void Add(const std::string& name, InterfaceHandler handler, bool post = false);
    const Entry* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, Entry> entries_;
};

}  // namespace demo
