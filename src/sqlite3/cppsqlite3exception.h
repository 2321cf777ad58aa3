// The error of the SQLite wrapper: a code and the message "NAME[code]: text".
#pragma once

#include <exception>
#include <string>

namespace ts {

// Errors raised by the wrapper itself rather than by SQLite.
constexpr int CPPSQLITE_ERROR = 1000;

class CppSQLite3Exception : public std::exception {
  public:
    CppSQLite3Exception(int code, const std::string& text);

    int errorCode() const { return m_code; }
    const std::string& errorMessage() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

    // "SQLITE_CANTOPEN" for 14, "CPPSQLITE_ERROR" for 1000, "UNKNOWN_ERROR" otherwise.
    static const char* errorCodeAsString(int code);

  private:
    int m_code;
    std::string m_message;
};

}  // namespace ts
