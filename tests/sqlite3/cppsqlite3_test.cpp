/*
 * Checks the SQLite wrapper's exception: its message joins a code's name, the code in brackets and
 * SQLite's or the wrapper's own text. Misusing a closed database, a field that does not exist, a
 * finalized query or a connection that is still busy throws that exception, with the wrapper's
 * code 1000 or SQLite's own code, instead of crashing.
 */
#include <gtest/gtest.h>

#include "core/testenv.h"
#include "sqlite3/cppsqlite3db.h"
#include "sqlite3/cppsqlite3exception.h"

namespace ts {
namespace {

// Runs `body` and returns the message of the wrapper's exception ("" when none).
template <typename Body>
std::string ErrorOf(Body body) {
    // Only the wrapper's exception is caught, so any other exception leaves the helper and fails
    // the test. The code comes first in the result, so one comparison checks both the code and the
    // message, as in "1|SQLITE_ERROR[1]: no such table: missing".
    try {
        body();
    } catch (const CppSQLite3Exception& error) {
        return std::to_string(error.errorCode()) + "|" + error.errorMessage();
    }
    return "";
}

TEST(CppSQLite3Test, ErrorShapeAndNames) {
    // The message is the code's name, then the number in brackets, then a colon and the text. Here
    // 14 gives SQLITE_CANTOPEN.
    EXPECT_EQ(CppSQLite3Exception(14, "unable to open database file").errorMessage(),
              "SQLITE_CANTOPEN[14]: unable to open database file");
    EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(1000), "CPPSQLITE_ERROR");
    EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(101), "SQLITE_DONE");
    EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(23), "SQLITE_AUTH");
    // A number that is neither an SQLite code nor the wrapper's 1000 is named UNKNOWN_ERROR.
    EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(12345), "UNKNOWN_ERROR");
}

TEST(CppSQLite3Test, MisuseIsReportedNotCrashed) {
    test::TempHome home;
    CppSQLite3DB db;
    EXPECT_EQ(ErrorOf([&] { db.execDML("select 1"); }),
              "1000|CPPSQLITE_ERROR[1000]: Database not open");
    db.open(home.Root() + "/t.db");
    db.execDML("create table t (a text, b text)");
    db.execDML("insert into t values ('x', NULL)");
    CppSQLite3Query query = db.execQuery("select a, b from t");
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.getStringField("a"), "x");
    // Column b holds NULL, so the default that is passed in comes back instead of an empty string.
    EXPECT_EQ(query.getStringField("b", "null"), "null");
    EXPECT_EQ(ErrorOf([&] { query.getStringField("c"); }),
              "1000|CPPSQLITE_ERROR[1000]: Invalid field name requested");
    EXPECT_EQ(ErrorOf([&] { query.getStringField(2); }),
              "1000|CPPSQLITE_ERROR[1000]: Invalid field index requested");
    query.nextRow();
    EXPECT_TRUE(query.eof());
    // After finalize the query holds no statement, so even eof throws.
    query.finalize();
    EXPECT_EQ(ErrorOf([&] { query.eof(); }),
              "1000|CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    EXPECT_EQ(ErrorOf([&] { db.execDML("insert into missing values (1)"); }),
              "1|SQLITE_ERROR[1]: no such table: missing");
    // An open statement keeps the connection busy.
    CppSQLite3Statement statement = db.compileStatement("select 1");
    // Close fails while a compiled statement is still open on the connection. Once that statement
    // is finalized, the same close succeeds.
    EXPECT_EQ(ErrorOf([&] { db.close(); }), "1000|CPPSQLITE_ERROR[1000]: Unable to close database");
    statement.finalize();
    EXPECT_EQ(ErrorOf([&] { db.close(); }), "");
}

}  // namespace
}  // namespace ts
