// Faults that tests switch on per interface (by name) or per file path (by prefix).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <json/json.h>

namespace demo {

struct FaultRule {
    int id = 0;
    std::string target;     // interface name, "*" for every interface, or a path prefix "/..."
    std::string kind;       // see FaultInjector::Kinds()
    int ms = 0;             // delay
    std::int64_t rate = 0;  // throttle, bytes per second
    int remaining = -1;     // how many more requests it hits; -1 until cleared
};

class FaultInjector {
  public:
    static const std::vector<std::string>& Kinds();
    // The HTML body a "html500" or "notfound" fault answers with.
    static const char* ErrorPage(const std::string& kind);

    // Adds a rule; false with a message for an unknown kind or a missing target.
    bool Add(FaultRule rule, std::string* error, int* id);
    void Clear();
    bool Remove(int id);
    // The rules hitting this request, each counted once.
    std::vector<FaultRule> TakeForInterface(const std::string& interfaceName);
    std::vector<FaultRule> TakeForPath(const std::string& path);
    Json::Value ToJson() const;

  private:
    std::vector<FaultRule> Take(bool api, const std::string& key);

    mutable std::mutex mutex_;
    std::vector<FaultRule> rules_;
    int nextId_ = 1;
};

}  // namespace demo
