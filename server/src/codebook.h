// Texted codes (printed on the console instead of being texted) and the short-lived
// permission to reset a password that a verified code grants to one device.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <json/json.h>

namespace demo {

class CodeBook {
  public:
    // Purposes: "1" registration, "2" sign-in, "3" phone binding, "4" password reset.
    std::string Issue(const std::string& phone, const std::string& purpose, std::int64_t nowMs,
                      int lifetimeSeconds);
    // Consumes the code when it matches; five wrong tries spend it.
    bool Verify(const std::string& phone, const std::string& purpose, const std::string& code,
                std::int64_t nowMs);

    void GrantReset(const std::string& deviceId, const std::string& memberId, std::int64_t nowMs);
    bool TakeReset(const std::string& deviceId, const std::string& memberId, std::int64_t nowMs);

    // The codes issued so far (newest first), optionally for one phone.
    Json::Value ToJson(const std::string& phone) const;
    void Clear();

  private:
    struct Entry {
        std::string code;
        std::int64_t expiresMs = 0;
        int failures = 0;
    };
    struct History {
        std::string phone, purpose, code;
        std::int64_t issuedMs = 0, expiresMs = 0;
    };

    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Entry> live_;
    std::deque<History> history_;
    std::map<std::pair<std::string, std::string>, std::int64_t> resets_;
};

}  // namespace demo
