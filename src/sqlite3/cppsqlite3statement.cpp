/*
 * Wraps one prepared statement. bind sets parameters, and execDML takes one step and resets the
 * statement for reuse. execQuery hands the stepped handle to a CppSQLite3Query and leaves this
 * object empty, so every later call except finalize throws.
 */
#include "sqlite3/cppsqlite3statement.h"

#include <sqlite3.h>

#include <utility>

#include "sqlite3/cppsqlite3exception.h"

namespace ts {

CppSQLite3Statement::CppSQLite3Statement(sqlite3* db, sqlite3_stmt* vm) : m_db(db), m_vm(vm) {}

CppSQLite3Statement::CppSQLite3Statement(CppSQLite3Statement&& other) noexcept
    : m_db(other.m_db), m_vm(std::exchange(other.m_vm, nullptr)) {}

CppSQLite3Statement& CppSQLite3Statement::operator=(CppSQLite3Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_vm);
        m_db = other.m_db;
        m_vm = std::exchange(other.m_vm, nullptr);
    }
    return *this;
}

CppSQLite3Statement::~CppSQLite3Statement() {
    sqlite3_finalize(m_vm);
}

void CppSQLite3Statement::checkDB() const {
    if (m_db == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
    }
}

void CppSQLite3Statement::checkVM() const {
    if (m_vm == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    }
}

void CppSQLite3Statement::checkBind(int rc) const {
    if (rc != SQLITE_OK) {
        throw CppSQLite3Exception(rc, sqlite3_errmsg(m_db));
    }
}

void CppSQLite3Statement::bind(int param, const std::string& value) {
    checkVM();
    // SQLITE_TRANSIENT makes SQLite copy the text, so value may be freed right after the call.
    checkBind(sqlite3_bind_text(m_vm, param, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
}

void CppSQLite3Statement::bind(int param, int value) {
    checkVM();
    checkBind(sqlite3_bind_int(m_vm, param, value));
}

void CppSQLite3Statement::bindNull(int param) {
    checkVM();
    checkBind(sqlite3_bind_null(m_vm, param));
}

int CppSQLite3Statement::execDML() {
    checkDB();
    checkVM();
    const int rc = sqlite3_step(m_vm);
    // A row also counts as success; only one step is taken, so later rows are never produced.
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        const int changes = sqlite3_changes(m_db);
        sqlite3_reset(m_vm);
        return changes;
    }
    // The message is copied before the reset, which may replace the connection's error.
    const std::string message = sqlite3_errmsg(m_db);
    sqlite3_reset(m_vm);
    throw CppSQLite3Exception(rc, message);
}

CppSQLite3Query CppSQLite3Statement::execQuery() {
    checkDB();
    checkVM();
    const int rc = sqlite3_step(m_vm);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const std::string message = sqlite3_errmsg(m_db);
        sqlite3_reset(m_vm);
        throw CppSQLite3Exception(rc, message);
    }
    // SQLITE_DONE means there is no first row, so the query starts at eof.
    return CppSQLite3Query(m_db, std::exchange(m_vm, nullptr), rc == SQLITE_DONE);
}

void CppSQLite3Statement::reset() {
    checkVM();
    sqlite3_reset(m_vm);
}

void CppSQLite3Statement::finalize() {
    // No null check: finalizing a null handle is a no-op, so repeated calls are harmless.
    sqlite3_finalize(m_vm);
    m_vm = nullptr;
}

}  // namespace ts
