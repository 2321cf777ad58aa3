/*
 * Reads the rows of an already-stepped statement forward; m_eof says whether the last step left a
 * row. A move hands the handle over and leaves the source null and at eof, so any later read on
 * the source throws from checkVM. finalize and the destructor release the handle.
 */
#include "sqlite3/cppsqlite3query.h"

#include <sqlite3.h>

#include <utility>

#include "sqlite3/cppsqlite3exception.h"

namespace ts {

CppSQLite3Query::CppSQLite3Query(sqlite3* db, sqlite3_stmt* vm, bool eof)
    : m_db(db), m_vm(vm), m_eof(eof) {}

CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept
    : m_db(other.m_db), m_vm(std::exchange(other.m_vm, nullptr)), m_eof(other.m_eof) {
    other.m_eof = true;
}

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept {
    if (this != &other) {
        // The handle held here is finalized before the other's is taken; finalizing null is a
        // no-op.
        sqlite3_finalize(m_vm);
        m_db = other.m_db;
        m_vm = std::exchange(other.m_vm, nullptr);
        m_eof = std::exchange(other.m_eof, true);
    }
    return *this;
}

CppSQLite3Query::~CppSQLite3Query() {
    sqlite3_finalize(m_vm);
}

void CppSQLite3Query::checkVM() const {
    if (m_vm == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    }
}

bool CppSQLite3Query::eof() const {
    checkVM();
    return m_eof;
}

void CppSQLite3Query::nextRow() {
    checkVM();
    const int rc = sqlite3_step(m_vm);
    if (rc == SQLITE_ROW) {
        return;
    }
    // Set before the error check, so a failed step also ends the rows.
    m_eof = true;
    if (rc != SQLITE_DONE) {
        throw CppSQLite3Exception(rc, sqlite3_errmsg(m_db));
    }
}

int CppSQLite3Query::numFields() const {
    checkVM();
    return sqlite3_column_count(m_vm);
}

int CppSQLite3Query::fieldIndex(const std::string& name) const {
    checkVM();
    const int count = sqlite3_column_count(m_vm);
    // Exact, case-sensitive match; among duplicate column names, the first one wins.
    for (int i = 0; i < count; ++i) {
        const char* column = sqlite3_column_name(m_vm, i);
        if (column != nullptr && name == column) {
            return i;
        }
    }
    throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field name requested");
}

std::string CppSQLite3Query::getStringField(int index, const std::string& nullValue) const {
    checkVM();
    // The index is checked before eof, so a bad index throws even past the last row.
    if (index < 0 || index >= sqlite3_column_count(m_vm)) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field index requested");
    }
    if (m_eof || sqlite3_column_type(m_vm, index) == SQLITE_NULL) {
        return nullValue;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_vm, index));
    // Read after sqlite3_column_text, so the count is that of the text form; embedded zero bytes
    // are kept.
    const int size = sqlite3_column_bytes(m_vm, index);
    return text == nullptr ? nullValue : std::string(text, static_cast<std::size_t>(size));
}

std::string CppSQLite3Query::getStringField(const std::string& name,
                                            const std::string& nullValue) const {
    return getStringField(fieldIndex(name), nullValue);
}

void CppSQLite3Query::finalize() {
    if (m_vm != nullptr) {
        sqlite3_finalize(m_vm);
        m_vm = nullptr;
    }
    m_eof = true;
}

}  // namespace ts
