// A compiled statement with bound parameters, executed any number of times.
// Must not outlive the CppSQLite3DB it came from.
#pragma once

#include <string>

#include "sqlite3/cppsqlite3query.h"

namespace ts {

class CppSQLite3Statement {
  public:
    CppSQLite3Statement() = default;
    CppSQLite3Statement(sqlite3* db, sqlite3_stmt* vm);
    CppSQLite3Statement(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement& operator=(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement(const CppSQLite3Statement&) = delete;
    CppSQLite3Statement& operator=(const CppSQLite3Statement&) = delete;
    ~CppSQLite3Statement();

    // Parameters are numbered from 1. Texts are copied by SQLite.
    void bind(int param, const std::string& value);
    void bind(int param, int value);
    void bindNull(int param);

    // Runs a statement that returns no rows; the number of rows changed.
    int execDML();
    // Runs a statement that returns rows; the query takes the statement over.
    CppSQLite3Query execQuery();
    // Makes the statement ready to run again; bound values stay.
    void reset();
    void finalize();

  private:
    void checkDB() const;
    void checkVM() const;
    void checkBind(int rc) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_vm = nullptr;
};

}  // namespace ts
