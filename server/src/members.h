// Member look-ups and the member parts of sign-in replies.
#pragma once

#include <optional>
#include <string>

#include <json/json.h>

namespace demo {

class Database;
class Row;
struct ServiceContext;

class Members {
  public:
    // Only members who can sign in (they have a password).
    static std::optional<Row> ById(Database& db, const std::string& id);
    static std::optional<Row> ByPhone(Database& db, const std::string& phone);
    static std::optional<Row> ByAccountOrPhone(Database& db, const std::string& name);

    // "86" + 11 digits becomes the 11 digits; other texts stay as they are.
    static std::string NormalizePhone(const std::string& phone);
    static bool IsValidPhone(const std::string& normalized);  // 11 digits starting with 1

    // The member's limits, all as texts (the client converts them).
    static Json::Value ConfigInfo(const Row& member);
    static Json::Value EmptyConfigInfo();
};

}  // namespace demo
