// One SQLite connection. Every failure throws CppSQLite3Exception; callers in other
// subsystems never see it (LocalDBMgr catches and logs).
#pragma once

#include <string>

#include "sqlite3/cppsqlite3query.h"
#include "sqlite3/cppsqlite3statement.h"

namespace ts {

class CppSQLite3DB {
  public:
    CppSQLite3DB() = default;
    CppSQLite3DB(const CppSQLite3DB&) = delete;
    CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
    ~CppSQLite3DB();

    // Opens (creating when missing) the database file; applies the busy timeout.
    void open(const std::string& path);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Milliseconds to wait for a lock held by another connection; kept for later opens.
    void setBusyTimeout(int milliseconds);

    int execDML(const std::string& sql);
    CppSQLite3Query execQuery(const std::string& sql);
    CppSQLite3Statement compileStatement(const std::string& sql);

  private:
    void checkDB() const;
    sqlite3_stmt* compile(const std::string& sql);

    sqlite3* m_db = nullptr;
    int m_busyTimeoutMs = 60000;
};

}  // namespace ts
