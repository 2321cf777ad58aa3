/*
 * Fetches member rows by id, phone or account, always restricted to members who have a password
 * hash, so members who cannot sign in are never found. It also normalizes and checks phone
 * numbers, and turns a member row's limit columns into the JSON object sent with sign-in replies.
 */
#include "members.h"

#include <cctype>

#include "database.h"

namespace demo {

namespace {
// Ends in "AND " so each look-up appends exactly one condition; the password_hash test thereby
// applies to every query built from it.
const char* kColumns =
    "SELECT id, account, name, password_salt, password_hash, phone, email, company, position, "
    "state, photo, first_login, confirm_new_device, can_ask, upload_size, download_size, "
    "download_speed, upload_img_size, upload_img_type, upload_video_size, upload_video_type "
    "FROM members WHERE password_hash <> '' AND ";
}

std::optional<Row> Members::ById(Database& db, const std::string& id) {
    // An empty key returns nothing without querying.
    if (id.empty()) return std::nullopt;
    return db.QueryOne(std::string(kColumns) + "id = ?", {id});
}

std::optional<Row> Members::ByPhone(Database& db, const std::string& phone) {
    if (phone.empty()) return std::nullopt;
    // The stored phone is matched in normalized form, so "86" followed by 11 digits finds the same
    // member as the 11 digits alone.
    return db.QueryOne(std::string(kColumns) + "phone = ?", {NormalizePhone(phone)});
}

std::optional<Row> Members::ByAccountOrPhone(Database& db, const std::string& name) {
    if (name.empty()) return std::nullopt;
    // The account is tried first: if one member's account equals another member's phone, the
    // account owner is returned.
    if (auto row = db.QueryOne(std::string(kColumns) + "account = ?", {name})) return row;
    return ByPhone(db, name);
}

std::string Members::NormalizePhone(const std::string& phone) {
    // Only the length and the "86" prefix are checked, not the digits: "8613800000000" becomes
    // "13800000000", while "8612" stays unchanged.
    if (phone.size() == 13 && phone.rfind("86", 0) == 0) return phone.substr(2);
    return phone;
}

bool Members::IsValidPhone(const std::string& normalized) {
    if (normalized.size() != 11 || normalized[0] != '1') return false;
    for (char c : normalized)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

Json::Value Members::ConfigInfo(const Row& member) {
    Json::Value config(Json::objectValue);
    // Each limit is read with Text, so every value reaches the client as a string.
    config["uploadSize"] = member.Text("upload_size");
    config["downloadSize"] = member.Text("download_size");
    config["downloadSpeed"] = member.Text("download_speed");
    config["uploadImgSize"] = member.Text("upload_img_size");
    config["uploadImgType"] = member.Text("upload_img_type");
    config["uploadVideoSize"] = member.Text("upload_video_size");
    config["uploadVideoType"] = member.Text("upload_video_type");
    return config;
}

Json::Value Members::EmptyConfigInfo() {
    return Json::Value(Json::objectValue);
}

}  // namespace demo
