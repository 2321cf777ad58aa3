/*
 * Wraps one SQLite connection behind a recursive mutex. Query prepares, binds and steps a
 * statement and copies each result row into a Row that maps column names to optional text.
 * QueryOne and Execute are built on Query. Transaction holds the lock from BEGIN until COMMIT or
 * ROLLBACK. Every value comes back as text, and Row converts it when read.
 */
#include "database.h"

#include <sqlite3.h>

#include <cstdlib>

namespace demo {

void Row::Set(const std::string& column, std::optional<std::string> value) {
    values_[column] = std::move(value);
}

std::string Row::Text(const std::string& column) const {
    auto it = values_.find(column);
    if (it == values_.end() || !it->second) return {};
    return *it->second;
}

std::int64_t Row::Int(const std::string& column) const {
    // Parses the leading decimal digits, so NULL, missing or non-numeric text reads as 0 and
    // "12abc" reads as 12.
    return std::strtoll(Text(column).c_str(), nullptr, 10);
}

double Row::Real(const std::string& column) const {
    return std::strtod(Text(column).c_str(), nullptr);
}

bool Row::IsNull(const std::string& column) const {
    auto it = values_.find(column);
    // A missing column also counts as NULL.
    return it == values_.end() || !it->second;
}

Database::~Database() {
    Close();
}

bool Database::Open(const std::string& path, std::string* error) {
    std::lock_guard lock(mutex_);
    // Re-opening closes any previous handle first; the mutex is recursive, so Close can lock it
    // again.
    Close();
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // sqlite3_open can hand back a handle even when it fails; that handle carries the message
        // and must still be closed.
        if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open database";
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_exec(db_, "PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL;", nullptr, nullptr,
                 nullptr);
    return true;
}

void Database::Close() {
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Database::ExecScript(const std::string& sql) {
    std::lock_guard lock(mutex_);
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "script failed";
        sqlite3_free(message);
        throw DbError(text);
    }
}

namespace {

// Finalizes the statement on every exit from Query, including a thrown DbError; finalizing a null
// statement does nothing in SQLite.
struct StatementGuard {
    sqlite3_stmt* stmt = nullptr;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

void Bind(sqlite3* db, sqlite3_stmt* stmt, const SqlParams& params) {
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite parameters are numbered from 1.
        const int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        const SqlValue& value = params[i];
        if (std::holds_alternative<std::nullptr_t>(value)) {
            rc = sqlite3_bind_null(stmt, index);
        } else if (auto* n = std::get_if<std::int64_t>(&value)) {
            rc = sqlite3_bind_int64(stmt, index, *n);
        } else if (auto* d = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(stmt, index, *d);
        } else {
            const std::string& s = std::get<std::string>(value);
            // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on the
            // parameter string staying alive.
            rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw DbError(sqlite3_errmsg(db));
    }
}

}  // namespace

Rows Database::Query(const std::string& sql, const SqlParams& params) {
    std::lock_guard lock(mutex_);
    if (!db_) throw DbError("database is not open");
    StatementGuard guard;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &guard.stmt, nullptr) != SQLITE_OK)
        throw DbError(sqlite3_errmsg(db_));
    Bind(db_, guard.stmt, params);
    Rows rows;
    for (;;) {
        const int rc = sqlite3_step(guard.stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw DbError(sqlite3_errmsg(db_));
        Row row;
        const int columns = sqlite3_column_count(guard.stmt);
        for (int c = 0; c < columns; ++c) {
            std::optional<std::string> value;
            // Every non-NULL column is read as text, so numbers arrive as their decimal text; NULL
            // becomes an empty optional.
            if (sqlite3_column_type(guard.stmt, c) != SQLITE_NULL) {
                const auto* text = sqlite3_column_text(guard.stmt, c);
                const int size = sqlite3_column_bytes(guard.stmt, c);
                value = std::string(reinterpret_cast<const char*>(text), size);
            }
            // Columns are keyed by name, so two columns with the same name keep only the later
            // value. Joined queries alias clashing names, such as t.name AS teacher.
            row.Set(sqlite3_column_name(guard.stmt, c), std::move(value));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<Row> Database::QueryOne(const std::string& sql, const SqlParams& params) {
    // Runs the full query and keeps only the first row.
    Rows rows = Query(sql, params);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

int Database::Execute(const std::string& sql, const SqlParams& params) {
    // Holding the lock across Query and sqlite3_changes stops another thread's statement from
    // changing the count in between. The recursive mutex lets Query lock again.
    std::lock_guard lock(mutex_);
    Query(sql, params);
    return sqlite3_changes(db_);
}

// lock_ is declared after db_, so the mutex is held before BEGIN runs and stays held until the
// Transaction is destroyed.
Transaction::Transaction(Database& db) : db_(db), lock_(db.Mutex()) {
    db_.Execute("BEGIN");
}

Transaction::~Transaction() {
    if (!done_) {
        // Errors are swallowed because a destructor must not throw, for example while unwinding
        // from a DbError.
        try {
            db_.Execute("ROLLBACK");
        } catch (const DbError&) {
        }
    }
}

void Transaction::Commit() {
    // If COMMIT throws, done_ stays false and the destructor attempts ROLLBACK.
    db_.Execute("COMMIT");
    done_ = true;
}

}  // namespace demo
