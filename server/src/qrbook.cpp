/*
 * Keeps QR sign-in codes in a map keyed by a random 32-hex-character id, with all access under one
 * mutex. A code moves from Pending to Scanned on Scan, to Confirmed with a member id on Confirm,
 * and to Used when the first Poll after confirmation reports it. Check decides whether Scan and
 * Confirm may act. Prune runs on each Issue and drops codes an hour after they expire.
 */
#include "qrbook.h"

#include <algorithm>
#include <random>
#include <vector>

namespace demo {

std::string QrBook::Issue(const std::string& deviceId, const std::string& deviceModel,
                          std::int64_t nowMs, int lifetimeSeconds) {
    // Each thread has its own generator, seeded once from random_device, so drawing needs no lock.
    // Each of the 32 characters takes the low four bits of its own draw.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string uuid;
    for (int i = 0; i < 32; ++i) uuid += hex[generator() & 15];
    std::lock_guard lock(mutex_);
    Prune(nowMs);
    Code code;
    code.deviceId = deviceId;
    code.deviceModel = deviceModel;
    code.issuedMs = nowMs;
    // The lifetime is converted to milliseconds in 64 bits, e.g. 120 seconds issued at 1000 ms
    // expires at 121000.
    code.expiresMs = nowMs + static_cast<std::int64_t>(lifetimeSeconds) * 1000;
    codes_[uuid] = code;
    return uuid;
}

QrBook::Outcome QrBook::Check(const Code* code, std::int64_t nowMs) const {
    if (!code) return Outcome::Unknown;
    // A confirmed or used code is refused as already used before its expiry is checked, so it
    // never reads as expired here.
    if (code->state == State::Used || code->state == State::Confirmed) return Outcome::AlreadyUsed;
    if (code->expiresMs <= nowMs) return Outcome::Expired;
    return Outcome::Ok;
}

QrBook::PollResult QrBook::Poll(const std::string& uuid, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    PollResult result;
    auto it = codes_.find(uuid);
    // For an unknown uuid, every flag stays false, known included.
    if (it == codes_.end()) return result;
    Code& code = it->second;
    result.known = true;
    switch (code.state) {
        case State::Confirmed:
            result.confirmed = true;
            result.scanned = true;
            result.memberId = code.memberId;
            // The confirmation is handed out only once: the next poll sees Used and reads expired.
            code.state = State::Used;
            break;
        case State::Used:
            result.expired = true;
            break;
        default:
            result.scanned = code.state == State::Scanned;
            // Pending and Scanned codes report expiry by time; they are not removed here.
            result.expired = code.expiresMs <= nowMs;
    }
    return result;
}

std::optional<std::string> QrBook::DeviceOf(const std::string& uuid) const {
    std::lock_guard lock(mutex_);
    auto it = codes_.find(uuid);
    if (it == codes_.end()) return std::nullopt;
    return it->second.deviceId;
}

QrBook::Outcome QrBook::Scan(const std::string& uuid, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = codes_.find(uuid);
    const Outcome outcome = Check(it == codes_.end() ? nullptr : &it->second, nowMs);
    // Only Ok moves the state forward, and scanning an already scanned code returns Ok again.
    if (outcome == Outcome::Ok) it->second.state = State::Scanned;
    return outcome;
}

QrBook::Outcome QrBook::Confirm(const std::string& uuid, const std::string& memberId,
                                std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = codes_.find(uuid);
    // Confirm does not require a prior Scan; a pending code that is still in time is confirmed
    // directly.
    const Outcome outcome = Check(it == codes_.end() ? nullptr : &it->second, nowMs);
    if (outcome == Outcome::Ok) {
        it->second.state = State::Confirmed;
        it->second.memberId = memberId;
    }
    return outcome;
}

Json::Value QrBook::ToJson(std::int64_t nowMs) const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, const Code*>> sorted;
    for (const auto& [uuid, code] : codes_) sorted.emplace_back(uuid, &code);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second->issuedMs > b.second->issuedMs; });
    // Indexed by the State value, so this order must follow the enum.
    static const char* names[] = {"pending", "scanned", "confirmed", "used"};
    Json::Value list(Json::arrayValue);
    for (const auto& [uuid, code] : sorted) {
        Json::Value item;
        item["uuid"] = uuid;
        item["deviceId"] = code->deviceId;
        item["deviceModel"] = code->deviceModel;
        item["issued"] = Json::Int64(code->issuedMs);
        item["expires"] = Json::Int64(code->expiresMs);
        item["state"] = names[static_cast<int>(code->state)];
        item["expired"] = code->expiresMs <= nowMs;
        item["memberId"] = code->memberId;
        list.append(item);
    }
    Json::Value reply;
    reply["codes"] = list;
    return reply;
}

void QrBook::Clear() {
    std::lock_guard lock(mutex_);
    codes_.clear();
}

void QrBook::Prune(std::int64_t nowMs) {
    // Codes are kept an hour past their expiry so that late polls still read "expired".
    for (auto it = codes_.begin(); it != codes_.end();)
        it = it->second.expiresMs + 3600 * 1000 < nowMs ? codes_.erase(it) : std::next(it);
}

}  // namespace demo
