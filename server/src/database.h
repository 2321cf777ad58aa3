// A small SQLite wrapper: every statement takes its values through bound parameters.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace demo {

// Raised inside the service for database failures; the dispatcher turns it into an error reply.
class DbError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlParams = std::vector<SqlValue>;

// One result row, addressed by column name. Missing columns and NULL read as empty / 0.
class Row {
  public:
    void Set(const std::string& column, std::optional<std::string> value);
    std::string Text(const std::string& column) const;
    std::int64_t Int(const std::string& column) const;
    double Real(const std::string& column) const;
    bool IsNull(const std::string& column) const;

  private:
    std::map<std::string, std::optional<std::string>> values_;
};

using Rows = std::vector<Row>;

class Database {
  public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating) the file; false with a message on failure.
    bool Open(const std::string& path, std::string* error);
    void Close();

    // Runs a trusted script (the seed files shipped with the service), never outside input.
    void ExecScript(const std::string& sql);

    Rows Query(const std::string& sql, const SqlParams& params = {});
    std::optional<Row> QueryOne(const std::string& sql, const SqlParams& params = {});
    // Returns the number of changed rows.
    int Execute(const std::string& sql, const SqlParams& params = {});

    // Serialises multi-statement work of one request; the lock is recursive so that the
    // single-statement calls above can run inside it.
    std::recursive_mutex& Mutex() { return mutex_; }

  private:
    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
};

// Holds the database lock and a transaction; rolls back unless Commit() was called.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    void Commit();

  private:
    Database& db_;
    std::lock_guard<std::recursive_mutex> lock_;
    bool done_ = false;
};

}  // namespace demo
