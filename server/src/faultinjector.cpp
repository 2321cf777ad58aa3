/*
 * Keeps a list of fault rules under a mutex, which tests add, remove and inspect through the
 * control surface. The interface and file handlers call Take, through TakeForInterface or
 * TakeForPath, on each request. Take returns copies of the matching rules, counts down the limited
 * ones and drops those that have run out. A leading '/' on the target marks a rule as a file-path
 * prefix; any other target applies to interface names.
 */
#include "faultinjector.h"

#include <algorithm>

namespace demo {

const std::vector<std::string>& FaultInjector::Kinds() {
    static const std::vector<std::string> kinds = {"delay",   "reset",    "truncate",
                                                   "html500", "nonjson",  "mistyped",
                                                   "status6", "throttle", "notfound"};
    return kinds;
}

const char* FaultInjector::ErrorPage(const std::string& kind) {
    if (kind == "notfound") return "<html><body><h1>404 Not Found</h1></body></html>";
    return "<html><head><title>500 Internal Server Error</title></head>"
           "<body><h1>500 Internal Server Error</h1><p>The server encountered an internal "
           "error.</p></body></html>";
}

// Validation happens before the lock is taken; only the id assignment and the push need the mutex,
// so each rule gets a unique, increasing id.
bool FaultInjector::Add(FaultRule rule, std::string* error, int* id) {
    const auto& kinds = Kinds();
    if (std::find(kinds.begin(), kinds.end(), rule.kind) == kinds.end()) {
        if (error) *error = "unknown fault kind: " + rule.kind;
        return false;
    }
    if (rule.target.empty()) {
        if (error) *error = "a fault needs a target (interface name, * or /path prefix)";
        return false;
    }
    if (rule.kind == "throttle" && rule.rate <= 0) {
        if (error) *error = "throttle needs rate (bytes per second) above 0";
        return false;
    }
    // A remaining count of 0 is stored as -1. Take never counts down a negative value, so such a
    // rule stays until Remove or Clear.
    if (rule.remaining == 0) rule.remaining = -1;
    std::lock_guard lock(mutex_);
    rule.id = nextId_++;
    if (id) *id = rule.id;
    rules_.push_back(rule);
    return true;
}

void FaultInjector::Clear() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

bool FaultInjector::Remove(int id) {
    std::lock_guard lock(mutex_);
    const auto before = rules_.size();
    rules_.erase(std::remove_if(rules_.begin(), rules_.end(),
                                [id](const FaultRule& r) { return r.id == id; }),
                 rules_.end());
    return rules_.size() != before;
}

std::vector<FaultRule> FaultInjector::Take(bool api, const std::string& key) {
    std::lock_guard lock(mutex_);
    std::vector<FaultRule> hits;
    for (FaultRule& rule : rules_) {
        // "*" only ever matches interfaces, and a path rule only ever matches file paths.
        const bool pathRule = !rule.target.empty() && rule.target[0] == '/';
        bool match = false;
        if (api)
            match = !pathRule && (rule.target == "*" || rule.target == key);
        else
            match = pathRule && key.rfind(rule.target, 0) == 0;
        if (!match) continue;
        // The copy is taken before the count goes down, so a rule with remaining 1 reports 1 here,
        // fires this once and is then erased.
        hits.push_back(rule);
        if (rule.remaining > 0) --rule.remaining;
    }
    rules_.erase(std::remove_if(rules_.begin(), rules_.end(),
                                [](const FaultRule& r) { return r.remaining == 0; }),
                 rules_.end());
    return hits;
}

std::vector<FaultRule> FaultInjector::TakeForInterface(const std::string& interfaceName) {
    return Take(true, interfaceName);
}

std::vector<FaultRule> FaultInjector::TakeForPath(const std::string& path) {
    return Take(false, path);
}

Json::Value FaultInjector::ToJson() const {
    std::lock_guard lock(mutex_);
    Json::Value list(Json::arrayValue);
    for (const FaultRule& rule : rules_) {
        Json::Value item;
        item["id"] = rule.id;
        item["target"] = rule.target;
        item["kind"] = rule.kind;
        item["ms"] = rule.ms;
        item["rate"] = Json::Int64(rule.rate);
        item["remaining"] = rule.remaining;
        list.append(item);
    }
    Json::Value reply;
    reply["faults"] = list;
    return reply;
}

}  // namespace demo
