/*
 * Holds the live settings behind one mutex and applies changes as a whole. Update edits a copy and
 * stores it only when every key parsed, so one bad key leaves all values as they were. Get returns
 * a copy taken under the lock, and ToJson serialises such a copy.
 */
#include "runtimesettings.h"

#include <cstdlib>

namespace demo {

SettingsValues RuntimeSettings::Get() const {
    std::lock_guard lock(mutex_);
    return values_;
}

namespace {

// Accepts a JSON integer as it is, or decimal text from 0 to 1000000000; "12abc", "" and "-5" are
// refused.
bool ReadInt(const Json::Value& v, int* out) {
    if (v.isInt()) {
        *out = v.asInt();
        return true;
    }
    if (!v.isString()) return false;
    const std::string s = v.asString();
    char* end = nullptr;
    const long n = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || n < 0 || n > 1000000000) return false;
    *out = static_cast<int>(n);
    return true;
}

bool ReadBool(const Json::Value& v, bool* out) {
    if (v.isBool()) {
        *out = v.asBool();
        return true;
    }
    // Values that are neither bool nor string become empty text, which matches none of the four
    // spellings and is refused.
    const std::string s = v.isString() ? v.asString() : "";
    if (s == "true" || s == "1")
        *out = true;
    else if (s == "false" || s == "0")
        *out = false;
    else
        return false;
    return true;
}

}  // namespace

bool RuntimeSettings::Update(const Json::Value& changes, std::string* error) {
    std::lock_guard lock(mutex_);
    // Working on a copy means that a partial failure, e.g. {"qrSeconds": 60, "foo": 1}, leaves
    // qrSeconds unchanged too.
    SettingsValues next = values_;
    for (const std::string& key : changes.getMemberNames()) {
        const Json::Value& v = changes[key];
        bool ok = true;
        if (key == "qrSeconds")
            ok = ReadInt(v, &next.qrSeconds);
        else if (key == "codeSeconds")
            ok = ReadInt(v, &next.codeSeconds);
        else if (key == "sessionHours")
            ok = ReadInt(v, &next.sessionHours);
        else if (key == "qaPageLimit")
            ok = ReadInt(v, &next.qaPageLimit);
        else if (key == "sessionCheck")
            ok = ReadBool(v, &next.sessionCheck);
        else if (key == "serviceVersion" && v.isString() && !v.asString().empty())
            next.serviceVersion = v.asString();
        else {
            // An empty or non-text serviceVersion also lands here, under the unknown-or-invalid
            // message.
            if (error) *error = "unknown or invalid setting: " + key;
            return false;
        }
        if (!ok) {
            if (error) *error = "invalid value for " + key;
            return false;
        }
    }
    values_ = next;
    return true;
}

Json::Value RuntimeSettings::ToJson() const {
    // One snapshot keeps all six fields from the same state.
    const SettingsValues v = Get();
    Json::Value out;
    out["qrSeconds"] = v.qrSeconds;
    out["codeSeconds"] = v.codeSeconds;
    out["sessionHours"] = v.sessionHours;
    out["qaPageLimit"] = v.qaPageLimit;
    out["serviceVersion"] = v.serviceVersion;
    out["sessionCheck"] = v.sessionCheck;
    return out;
}

}  // namespace demo
