/*
 * Keeps sign-ins in a sessions table keyed by member and device, each with an end time in
 * milliseconds, plus a trusted_devices table of member and device pairs. Start writes or extends a
 * row and End deletes it. IsLive and AnyLive compare end times with a clock the caller passes, so
 * an expired row counts as signed out without being removed.
 */
#include "sessionbook.h"

#include "database.h"

namespace demo {

std::int64_t SessionBook::Start(const std::string& memberId, const std::string& deviceId,
                                std::int64_t nowMs, int hours) {
    // For 168 hours the end is nowMs + 604800000; the cast to 64 bits before multiplying keeps
    // large hour counts from overflowing int.
    const std::int64_t until = nowMs + static_cast<std::int64_t>(hours) * 3600 * 1000;
    // A second sign-in on the same device moves the end time instead of adding a row.
    db_.Execute(
        "INSERT INTO sessions (member_id, device_id, valid_until) VALUES (?, ?, ?) "
        "ON CONFLICT (member_id, device_id) DO UPDATE SET valid_until = excluded.valid_until",
        {memberId, deviceId, until});
    return until;
}

void SessionBook::End(const std::string& memberId, const std::string& deviceId) {
    db_.Execute("DELETE FROM sessions WHERE member_id = ? AND device_id = ?", {memberId, deviceId});
}

bool SessionBook::IsLive(const std::string& memberId, const std::string& deviceId,
                         std::int64_t nowMs) const {
    return db_
        .QueryOne(
            "SELECT 1 FROM sessions WHERE member_id = ? AND device_id = ? AND valid_until > ?",
            {memberId, deviceId, nowMs})
        .has_value();
}

// Ignores which member is signed in; any live row for the device counts.
bool SessionBook::AnyLive(const std::string& deviceId, std::int64_t nowMs) const {
    return db_
        .QueryOne("SELECT 1 FROM sessions WHERE device_id = ? AND valid_until > ?",
                  {deviceId, nowMs})
        .has_value();
}

bool SessionBook::IsTrusted(const std::string& memberId, const std::string& deviceId) const {
    return db_
        .QueryOne("SELECT 1 FROM trusted_devices WHERE member_id = ? AND device_id = ?",
                  {memberId, deviceId})
        .has_value();
}

void SessionBook::Trust(const std::string& memberId, const std::string& deviceId) {
    // Trusting an already trusted pair is ignored, not an error.
    db_.Execute("INSERT OR IGNORE INTO trusted_devices (member_id, device_id) VALUES (?, ?)",
                {memberId, deviceId});
}

}  // namespace demo
