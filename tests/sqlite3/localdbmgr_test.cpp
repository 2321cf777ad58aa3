/*
 * Tests the local database manager in a scratch home. On first Init the template file is copied to
 * a working path, and later starts keep that copy. Parameters move between a map and
 * t_configparam, while play positions and owed records are kept per member. Failures are reported
 * through a missing-template handler and written to the log. The fixture sends that handler's
 * messages to g_shown and removes it again, and the helpers read and write the SQLite file
 * directly, so each check sees what is really stored.
 */
#include "sqlite3/localdbmgr.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <utility>
#include <vector>

#include "core/fileutil.h"
#include "core/paths.h"
#include "core/testenv.h"

namespace ts {
namespace {

using Rows = std::vector<std::tuple<long, std::string, std::string>>;

// The template is read from the folder named by TESSALY_HOME, so that variable must be set for
// these tests.
std::string TemplatePath() {
    return std::string(std::getenv("TESSALY_HOME")) + "/tscaches/data/localdata.db";
}

// Reads the table directly, bypassing the code under test.
Rows ReadRows(const std::string& path) {
    // Rows are ordered by paramno, so a test sees the numbering the manager wrote. If the prepare
    // fails, vm stays null and the result is empty.
    Rows rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* vm = nullptr;
    sqlite3_prepare_v2(db,
                       "select paramno, paramkey, paramvalue from t_configparam order by paramno",
                       -1, &vm, nullptr);
    while (vm != nullptr && sqlite3_step(vm) == SQLITE_ROW) {
        rows.emplace_back(sqlite3_column_int64(vm, 0),
                          reinterpret_cast<const char*>(sqlite3_column_text(vm, 1)),
                          reinterpret_cast<const char*>(sqlite3_column_text(vm, 2)));
    }
    sqlite3_finalize(vm);
    sqlite3_close(db);
    return rows;
}

// Runs SQL on the file outside the manager, to plant rows or tables it did not write. An ASSERT
// inside a void helper ends only this helper, not the test.
void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Each message shown about a missing template, as a text and title pair, in the order shown.
std::vector<std::pair<std::string, std::string>> g_shown;
void RecordMessage(const std::string& text, const std::string& title) {
    g_shown.emplace_back(text, title);
}

class LocalDBMgrTest : public ::testing::Test {
  protected:
    // Installed before each test, so a template problem is recorded instead of shown. TearDown
    // removes it again, so nothing is added to g_shown after the test ends.
    void SetUp() override {
        g_shown.clear();
        SetMissingTemplateHandler(&RecordMessage);
    }
    void TearDown() override { SetMissingTemplateHandler(nullptr); }

    // Each test passes this same path to its manager, so the file can be inspected or planted
    // beforehand.
    std::string WorkingPath() const { return GetAppDataFolder() + "/tscaches/data/localdata.db"; }
    // Joins every file in the log folder, because a test does not know which file a failure was
    // written to.
    std::string LogText() const {
        std::string all;
        for (const auto& entry :
             std::filesystem::directory_iterator(GetTempFolder() + "tscaches/log")) {
            all += test::ReadWholeFile(entry.path().string());
        }
        return all;
    }

    // A member, so the scratch home lasts through SetUp, the test body and TearDown.
    test::TempHome home;
};

// The inner scope closes the first manager before a second one opens the same file. The template's
// bytes are compared before and after, which shows that only the copy is ever written.
TEST_F(LocalDBMgrTest, FirstStartCopiesTemplateSecondStartKeepsTheCopy) {
    const std::string templateBefore = test::ReadWholeFile(TemplatePath());
    {
        LocalDBMgr db(TemplatePath(), WorkingPath());
        ASSERT_TRUE(db.Init());
        EXPECT_FALSE(db.Init());  // once only
        ASSERT_TRUE(db.AddParam({{"downnum", "3"}}));
    }
    // When the template is present, no message is shown.
    EXPECT_TRUE(g_shown.empty());
    LocalDBMgr again(TemplatePath(), WorkingPath());
    ASSERT_TRUE(again.Init());
    std::map<std::string, std::string> values;
    ASSERT_TRUE(again.ReadParam(values));
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"downnum", "3"}}));
    EXPECT_EQ(test::ReadWholeFile(TemplatePath()), templateBefore);  // never written
}

// An empty file at the working path counts as no copy. Init replaces it with the template, so
// t_configparam exists and reads with no rows.
TEST_F(LocalDBMgrTest, ZeroLengthWorkingCopyIsReplaced) {
    CreateDirectories(GetParentPath(WorkingPath()));
    test::WriteWholeFile(WorkingPath(), "");
    LocalDBMgr db(TemplatePath(), WorkingPath());
    ASSERT_TRUE(db.Init());
    std::map<std::string, std::string> values;
    EXPECT_TRUE(db.ReadParam(values));  // the table exists: the template was copied
    EXPECT_TRUE(values.empty());
}

// AddParam replaces the table's rows with the map's entries, numbered from 1 in key order. After
// the second call only a'b, empty and username remain, as rows 1, 2 and 3, and the first call's
// four keys are gone. Quotes and SQL text in keys and values are stored as given.
TEST_F(LocalDBMgrTest, SaveRenumbersRowsInKeyOrderAndKeepsQuotes) {
    LocalDBMgr db(TemplatePath(), WorkingPath());
    ASSERT_TRUE(db.Init());
    ASSERT_TRUE(db.AddParam({{"z", "1"}, {"a", "2"}, {"m", "3"}, {"x", "4"}}));
    const std::map<std::string, std::string> quoted = {{"username", "O'Brien \"the\" user"},
                                                       {"a'b", "'); drop table t_configparam; --"},
                                                       {"empty", ""}};
    ASSERT_TRUE(db.AddParam(quoted));
    EXPECT_EQ(ReadRows(WorkingPath()), (Rows{{1, "a'b", "'); drop table t_configparam; --"},
                                             {2, "empty", ""},
                                             {3, "username", "O'Brien \"the\" user"}}));
    // ReadParam adds to the map it is given. Here keep stays and the three stored keys join it,
    // which makes four entries.
    std::map<std::string, std::string> values = {{"keep", "me"}};
    ASSERT_TRUE(db.ReadParam(values));
    EXPECT_EQ(values.at("username"), "O'Brien \"the\" user");
    EXPECT_EQ(values.at("keep"), "me");
    EXPECT_EQ(values.size(), 4u);
}

// With two rows for k, the later row is read last and overwrites the earlier one in the map. A
// NULL value reads as an empty string.
TEST_F(LocalDBMgrTest, NullsReadEmptyAndTheLaterDuplicateWins) {
    LocalDBMgr db(TemplatePath(), WorkingPath());
    ASSERT_TRUE(db.Init());
    Exec(WorkingPath(),
         "insert into t_configparam (paramkey, paramvalue) values ('k', 'first');"
         "insert into t_configparam (paramkey, paramvalue) values ('k', 'second');"
         "insert into t_configparam (paramkey, paramvalue) values ('n', NULL);");
    std::map<std::string, std::string> values;
    ASSERT_TRUE(db.ReadParam(values));
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"k", "second"}, {"n", ""}}));
}

// With no template file, Init still succeeds but shows exactly one message. The tables are then
// missing, so reading and saving fail, and each failure is logged with the method's name and
// SQLite's error.
TEST_F(LocalDBMgrTest, MissingTemplateIsReportedAndFailuresAreLogged) {
    LocalDBMgr db(home.Root() + "/no-template.db", WorkingPath());
    EXPECT_TRUE(db.Init());  // opening creates an empty database
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].first, "安装目录中缺失数据文件，需重新安装!!!");
    EXPECT_EQ(g_shown[0].second, "岚拓网校");
    std::map<std::string, std::string> values;
    EXPECT_FALSE(db.ReadParam(values));
    EXPECT_FALSE(db.AddParam({{"k", "v"}}));
    const std::string log = LogText();
    // The log entry gives the source and the method. After the closing brackets come the result -1
    // and SQLite's code, name and text.
    EXPECT_NE(log.find("[sqlite3/tssqlitemgr(ts::LocalDBMgr::ReadParam)("), std::string::npos);
    EXPECT_NE(log.find(")]-1:SQLITE_ERROR[1]: no such table: t_configparam\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("[sqlite3/tssqlitemgr(ts::LocalDBMgr::AddParam)("), std::string::npos);
}

// Because a file sits where the folder should be, Init fails with SQLITE_CANTOPEN. Every later
// call then fails with the wrapper's "Database not open", code 1000.
TEST_F(LocalDBMgrTest, UnopenableWorkingCopyFailsEveryCall) {
    // The working path's folder is a file, so the copy and the open both fail.
    test::WriteWholeFile(home.Root() + "/blocker", "x");
    LocalDBMgr db(TemplatePath(), home.Root() + "/blocker/localdata.db");
    EXPECT_FALSE(db.Init());
    std::map<std::string, std::string> values;
    EXPECT_FALSE(db.ReadParam(values));
    // Even an empty map fails when no database is open.
    EXPECT_FALSE(db.AddParam({}));
    const std::string log = LogText();
    EXPECT_NE(log.find("(ts::LocalDBMgr::Init)("), std::string::npos);
    EXPECT_NE(log.find("]-14:SQLITE_CANTOPEN[14]: "), std::string::npos) << log;
    EXPECT_NE(log.find("]-1000:CPPSQLITE_ERROR[1000]: Database not open\n"), std::string::npos)
        << log;
}

// Positions are kept per member and item, and a second save for the same pair replaces the first.
// The value 3000000000 survives even though it is above 2^31, and -1 means nothing is kept.
// Forgetting one pair leaves the other pairs and the parameter table alone.
TEST_F(LocalDBMgrTest, PlayPositionsArePerMemberAndSurviveAReopen) {
    {
        LocalDBMgr db(TemplatePath(), WorkingPath());
        ASSERT_TRUE(db.Init());
        EXPECT_EQ(db.ReadPlayPosition("10001", "200101"), -1);  // nothing kept yet
        ASSERT_TRUE(db.SavePlayPosition("10001", "200101", 65000));
        ASSERT_TRUE(db.SavePlayPosition("10001", "200101", 3000000000LL));  // replaces, > 2^31
        ASSERT_TRUE(db.SavePlayPosition("10002", "200101", 7000));
        // An empty member and an item holding SQL text are stored and found like any other pair.
        ASSERT_TRUE(db.SavePlayPosition("", "x'); drop table t_playposition; --", 9000));
    }
    LocalDBMgr db(TemplatePath(), WorkingPath());
    ASSERT_TRUE(db.Init());
    EXPECT_EQ(db.ReadPlayPosition("10001", "200101"), 3000000000LL);
    EXPECT_EQ(db.ReadPlayPosition("10002", "200101"), 7000);
    EXPECT_EQ(db.ReadPlayPosition("", "x'); drop table t_playposition; --"), 9000);
    ASSERT_TRUE(db.ForgetPlayPosition("10001", "200101"));
    EXPECT_EQ(db.ReadPlayPosition("10001", "200101"), -1);
    EXPECT_EQ(db.ReadPlayPosition("10002", "200101"), 7000);
    std::map<std::string, std::string> values;
    EXPECT_TRUE(db.ReadParam(values));  // the parameter table is untouched
}

// A user database made before owed records existed: it gets the table on first use; records
// are per member and kind, replaced per group and key (the replacement counts as newest),
// and survive a reopen.
TEST_F(LocalDBMgrTest, OwedRecordsArePerMemberAndKindAndSurviveAReopen) {
    // The planted file has only t_configparam with one row, k. Init must add the owed-record table
    // and leave that row untouched, as the end of the test checks.
    CreateDirectories(GetParentPath(WorkingPath()));
    Exec(WorkingPath(),
         "create table t_configparam (paramno integer primary key autoincrement, paramkey text, "
         "paramvalue text); insert into t_configparam (paramkey, paramvalue) values ('k', 'v');");
    const std::string hostile = "x'); drop table t_owedrecord; --";
    {
        LocalDBMgr db(TemplatePath(), WorkingPath());
        ASSERT_TRUE(db.Init());
        ASSERT_TRUE(db.KeepOwedRecord("10001", "examlog", {"paper1", "q1", "first"}));
        ASSERT_TRUE(db.KeepOwedRecord("10001", "examlog", {"paper1", "q2", "second"}));
        ASSERT_TRUE(db.KeepOwedRecord("10001", "examlog", {"paper2", "q1", "other paper"}));
        // This has the same member, kind, group and key as the first call, so it replaces that
        // record and moves it to the end of the order.
        ASSERT_TRUE(db.KeepOwedRecord("10001", "examlog", {"paper1", "q1", "first, newer"}));
        ASSERT_TRUE(db.KeepOwedRecord("10002", "examlog", {"paper1", "q1", "other member"}));
        ASSERT_TRUE(db.KeepOwedRecord("10001", "otherkind", {"paper1", "q1", "other kind"}));
        ASSERT_TRUE(db.KeepOwedRecord(hostile, "examlog", {hostile, hostile, hostile}));
    }
    LocalDBMgr db(TemplatePath(), WorkingPath());
    ASSERT_TRUE(db.Init());
    auto read = [&](const std::string& member, const std::string& kind) {
        std::vector<OwedRecord> records;
        EXPECT_TRUE(db.ReadOwedRecords(member, kind, records));
        std::vector<std::string> texts;
        for (const OwedRecord& r : records)
            texts.push_back(r.group + "|" + r.key + "|" + r.payload);
        return texts;
    };
    using Texts = std::vector<std::string>;
    // Records come back oldest first, so the replaced paper1/q1 record comes last.
    EXPECT_EQ(read("10001", "examlog"),
              (Texts{"paper1|q2|second", "paper2|q1|other paper", "paper1|q1|first, newer"}));
    EXPECT_EQ(read("10002", "examlog"), (Texts{"paper1|q1|other member"}));
    EXPECT_EQ(read("10001", "otherkind"), (Texts{"paper1|q1|other kind"}));
    EXPECT_EQ(read(hostile, "examlog"), (Texts{hostile + "|" + hostile + "|" + hostile}));
    // A member with nothing owed reads as an empty list, and the call still succeeds.
    EXPECT_EQ(read("10003", "examlog"), Texts{});

    ASSERT_TRUE(db.ForgetOwedRecord("10001", "examlog", "paper1", "q1"));
    // Forgetting a record that does not exist still returns true.
    ASSERT_TRUE(db.ForgetOwedRecord("10001", "examlog", "paper9", "q9"));  // nothing owed
    EXPECT_EQ(read("10001", "examlog"), (Texts{"paper1|q2|second", "paper2|q1|other paper"}));
    EXPECT_EQ(read("10002", "examlog"), (Texts{"paper1|q1|other member"}));
    std::map<std::string, std::string> values;
    ASSERT_TRUE(db.ReadParam(values));  // the parameter rows are untouched
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"k", "v"}}));
}

TEST_F(LocalDBMgrTest, OwedRecordsWithoutADatabaseFailCleanly) {
    // Without Init no database is open, so every owed-record call returns false and the vector is
    // left empty.
    LocalDBMgr db(TemplatePath(), WorkingPath());  // never opened
    std::vector<OwedRecord> records;
    EXPECT_FALSE(db.KeepOwedRecord("10001", "examlog", {"p", "q", "x"}));
    EXPECT_FALSE(db.ReadOwedRecords("10001", "examlog", records));
    EXPECT_FALSE(db.ForgetOwedRecord("10001", "examlog", "p", "q"));
    EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace ts
