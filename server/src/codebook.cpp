/*
 * Keeps one live code per phone and purpose, a history of the 200 newest issued codes, and
 * per-device reset permissions, all under one mutex. Issue replaces any earlier code for the same
 * pair and Verify spends it. GrantReset and TakeReset pair up the same way for password resets.
 */
#include "codebook.h"

#include <random>

namespace demo {

namespace {
constexpr int kMaxFailures = 5;
constexpr std::int64_t kResetWindowMs = 10 * 60 * 1000;
}  // namespace

std::string CodeBook::Issue(const std::string& phone, const std::string& purpose,
                            std::int64_t nowMs, int lifetimeSeconds) {
    // Each thread has its own generator, so drawing digits needs no lock; only the containers are
    // guarded.
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> digits(0, 999999);
    char text[8];
    // Zero-padded to six digits, so 42 becomes "000042"; the 8-byte buffer holds them plus the
    // terminator.
    std::snprintf(text, sizeof text, "%06d", digits(generator));
    std::lock_guard lock(mutex_);
    Entry entry;
    entry.code = text;
    entry.expiresMs = nowMs + static_cast<std::int64_t>(lifetimeSeconds) * 1000;
    // Overwrites any earlier code for the pair, which also resets its failure count.
    live_[{phone, purpose}] = entry;
    history_.push_front({phone, purpose, entry.code, nowMs, entry.expiresMs});
    while (history_.size() > 200) history_.pop_back();
    return entry.code;
}

bool CodeBook::Verify(const std::string& phone, const std::string& purpose, const std::string& code,
                      std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = live_.find({phone, purpose});
    if (it == live_.end()) return false;
    // A code is dead at exactly its expiry. Example: issued at 0 with 300 s, it fails from 300000
    // ms on.
    if (it->second.expiresMs <= nowMs) {
        live_.erase(it);
        return false;
    }
    if (code.empty() || it->second.code != code) {
        if (++it->second.failures >= kMaxFailures) live_.erase(it);
        return false;
    }
    live_.erase(it);
    return true;
}

void CodeBook::GrantReset(const std::string& deviceId, const std::string& memberId,
                          std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    // Ten minutes from now; granting again moves the end of the window.
    resets_[{deviceId, memberId}] = nowMs + kResetWindowMs;
}

bool CodeBook::TakeReset(const std::string& deviceId, const std::string& memberId,
                         std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = resets_.find({deviceId, memberId});
    if (it == resets_.end()) return false;
    // One-shot: the permission is erased whether or not it has run out.
    const bool valid = it->second > nowMs;
    resets_.erase(it);
    return valid;
}

Json::Value CodeBook::ToJson(const std::string& phone) const {
    std::lock_guard lock(mutex_);
    Json::Value list(Json::arrayValue);
    for (const History& h : history_) {
        if (!phone.empty() && h.phone != phone) continue;
        Json::Value item;
        item["phone"] = h.phone;
        item["purpose"] = h.purpose;
        item["code"] = h.code;
        item["issued"] = Json::Int64(h.issuedMs);
        item["expires"] = Json::Int64(h.expiresMs);
        list.append(item);
    }
    Json::Value reply;
    reply["codes"] = list;
    return reply;
}

void CodeBook::Clear() {
    std::lock_guard lock(mutex_);
    live_.clear();
    history_.clear();
    resets_.clear();
}

}  // namespace demo
