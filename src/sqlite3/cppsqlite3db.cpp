/*
 * Owns one sqlite3 connection handle: open swaps in a new one and close releases it. compile
 * prepares SQL whose statement handle then passes to a CppSQLite3Statement, or from it to a
 * CppSQLite3Query.
 */
#include "sqlite3/cppsqlite3db.h"

#include <sqlite3.h>

#include "sqlite3/cppsqlite3exception.h"

namespace ts {

CppSQLite3DB::~CppSQLite3DB() {
    try {
        close();
    } catch (const CppSQLite3Exception&) {
        // A destructor cannot report; sqlite3_close_v2 below releases what it can.
        sqlite3_close_v2(m_db);
    }
}

void CppSQLite3DB::checkDB() const {
    if (m_db == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
    }
}

void CppSQLite3DB::open(const std::string& path) {
    sqlite3* db = nullptr;
    // The new connection is opened before the old one is closed, so a failed open leaves the old
    // connection in place. A handle returned on failure is still closed.
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw CppSQLite3Exception(rc, message);
    }
    close();
    m_db = db;
    // Reapplies the stored timeout (60000 ms unless changed) to the new connection.
    setBusyTimeout(m_busyTimeoutMs);
}

void CppSQLite3DB::close() {
    if (m_db == nullptr) {
        return;
    }
    // sqlite3_close fails with SQLITE_BUSY while statements are still unfinalized; m_db then stays
    // set.
    if (sqlite3_close(m_db) != SQLITE_OK) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Unable to close database");
    }
    m_db = nullptr;
}

void CppSQLite3DB::setBusyTimeout(int milliseconds) {
    m_busyTimeoutMs = milliseconds;
    if (m_db != nullptr) {
        sqlite3_busy_timeout(m_db, milliseconds);
    }
}

sqlite3_stmt* CppSQLite3DB::compile(const std::string& sql) {
    checkDB();
    sqlite3_stmt* vm = nullptr;
    // Only the first statement in sql is compiled. Empty or comment-only SQL succeeds with vm left
    // null, and running it throws the null-pointer error.
    const int rc =
        sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &vm, nullptr);
    if (rc != SQLITE_OK) {
        throw CppSQLite3Exception(rc, sqlite3_errmsg(m_db));
    }
    return vm;
}

int CppSQLite3DB::execDML(const std::string& sql) {
    // The temporary statement finalizes the handle when this returns.
    CppSQLite3Statement statement(m_db, compile(sql));
    return statement.execDML();
}

CppSQLite3Query CppSQLite3DB::execQuery(const std::string& sql) {
    CppSQLite3Statement statement(m_db, compile(sql));
    return statement.execQuery();
}

CppSQLite3Statement CppSQLite3DB::compileStatement(const std::string& sql) {
    return CppSQLite3Statement(m_db, compile(sql));
}

}  // namespace ts
