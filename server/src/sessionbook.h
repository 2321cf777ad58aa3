// Sign-ins per member and device, kept in the database so that they survive a restart.
#pragma once

#include <cstdint>
#include <string>

namespace demo {

class Database;

class SessionBook {
  public:
    explicit SessionBook(Database& db) : db_(db) {}

    // Starts (or renews) the sign-in; returns its end in milliseconds since 1970.
    std::int64_t Start(const std::string& memberId, const std::string& deviceId, std::int64_t nowMs,
                       int hours);
    void End(const std::string& memberId, const std::string& deviceId);
    bool IsLive(const std::string& memberId, const std::string& deviceId, std::int64_t nowMs) const;
    bool AnyLive(const std::string& deviceId, std::int64_t nowMs) const;

    // Devices a member confirmed with a texted code (see the new-device rule of sign-in).
    bool IsTrusted(const std::string& memberId, const std::string& deviceId) const;
    void Trust(const std::string& memberId, const std::string& deviceId);

  private:
    Database& db_;
};

}  // namespace demo
