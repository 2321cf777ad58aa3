// The rows of one SELECT, read forward. Must not outlive the CppSQLite3DB it came from.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

class CppSQLite3Query {
  public:
    CppSQLite3Query() = default;
    // Takes over a statement that has been stepped once; `eof` when that step gave no row.
    CppSQLite3Query(sqlite3* db, sqlite3_stmt* vm, bool eof);
    CppSQLite3Query(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query(const CppSQLite3Query&) = delete;
    CppSQLite3Query& operator=(const CppSQLite3Query&) = delete;
    ~CppSQLite3Query();

    bool eof() const;
    void nextRow();
    int numFields() const;
    int fieldIndex(const std::string& name) const;
    // A NULL field reads as `nullValue`.
    std::string getStringField(int index, const std::string& nullValue = "") const;
    std::string getStringField(const std::string& name, const std::string& nullValue = "") const;
    void finalize();

  private:
    void checkVM() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_vm = nullptr;
    bool m_eof = true;
};

}  // namespace ts
