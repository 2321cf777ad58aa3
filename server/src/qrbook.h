// QR sign-in codes: issued to a desktop, scanned and confirmed by a phone, then reported
// to the desktop's poll exactly once.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <json/json.h>

namespace demo {

class QrBook {
  public:
    enum class State { Pending, Scanned, Confirmed, Used };
    enum class Outcome { Ok, Unknown, Expired, AlreadyUsed };

    struct PollResult {
        bool known = false;
        bool expired = false;  // also for codes already reported as signed in
        bool scanned = false;
        bool confirmed = false;  // reported once; the code is then used up
        std::string memberId;
    };

    std::string Issue(const std::string& deviceId, const std::string& deviceModel,
                      std::int64_t nowMs, int lifetimeSeconds);
    PollResult Poll(const std::string& uuid, std::int64_t nowMs);
    std::optional<std::string> DeviceOf(const std::string& uuid) const;
    Outcome Scan(const std::string& uuid, std::int64_t nowMs);
    Outcome Confirm(const std::string& uuid, const std::string& memberId, std::int64_t nowMs);

    Json::Value ToJson(std::int64_t nowMs) const;  // newest first
    void Clear();

  private:
    struct Code {
        std::string deviceId, deviceModel, memberId;
        std::int64_t issuedMs = 0, expiresMs = 0;
        State state = State::Pending;
    };
    Outcome Check(const Code* code, std::int64_t nowMs) const;
    void Prune(std::int64_t nowMs);

    mutable std::mutex mutex_;
    std::map<std::string, Code> codes_;
};

}  // namespace demo
