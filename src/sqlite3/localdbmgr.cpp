// Keeps one user's local SQLite database. Init makes sure a working copy exists, copying the
// template when the copy is missing or empty, and then opens it. After that the parameter table
// and two tables created on demand are read and written through the one connection. Every public
// operation catches the wrapper's exception, logs it, and reports failure as false or -1 instead
// of throwing. The play-position and owed-record methods share one path: Prepare first runs
// EnsureTable with that table's flag, then compiles the SQL and binds the given strings in order.
// Calls made before a successful Init fail with a logged "Database not open".
#define TS_LOG_MODULE "sqlite3/tssqlitemgr"

#include "sqlite3/localdbmgr.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/fileutil.h"
#include "core/instanceslot.h"
#include "core/log.h"
#include "sqlite3/cppsqlite3db.h"
#include "sqlite3/cppsqlite3exception.h"
#include "sqlite3/cppsqlite3query.h"
#include "sqlite3/cppsqlite3statement.h"

namespace ts {

namespace {

// SQLite waits up to 60 seconds for another connection's lock before a statement fails as busy.
constexpr int kBusyTimeoutMs = 60000;
constexpr const char* kMissingTemplateText = "安装目录中缺失数据文件，需重新安装!!!";
constexpr const char* kMissingTemplateTitle = "岚拓网校";

// Tables of our own beside t_configparam, created when first used.
constexpr const char* kPlayPositionTable =
    "create table if not exists t_playposition (memberid text not null, cwid text not null, "
    "positionms integer not null, primary key (memberid, cwid));";
constexpr const char* kOwedRecordTable =
    "create table if not exists t_owedrecord (memberid text not null, kind text not null, "
    "groupkey text not null, itemkey text not null, payload text not null, "
    "primary key (memberid, kind, groupkey, itemkey));";

InstanceSlot<LocalDBMgr> g_instance("LocalDBMgr");

void ReportToStandardError(const std::string& text, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

// Atomic so the handler can be swapped while Init reads it; SetMissingTemplateHandler never stores
// null, so load() always yields something callable.
std::atomic<MissingTemplateHandler> g_missingTemplateHandler{&ReportToStandardError};

// Code, a colon, then the message: code 1 with "no such table: t_configparam" logs as "1:no such
// table: t_configparam".
std::string ErrorText(const CppSQLite3Exception& error) {
    return std::to_string(error.errorCode()) + ":" + error.errorMessage();
}

// Copies the template through a temporary file and a rename, so a crash mid-copy never
// leaves a half database that would later be taken for a good one. A failed copy is not
// reported: opening then creates an empty database and the table errors are logged there.
void CopyTemplate(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        return;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return;
    }
    WriteFileAtomically(to, content.str());
}

}  // namespace

LocalDBMgr::LocalDBMgr(std::string templatePath, std::string workingPath)
    : m_templatePath(std::move(templatePath)), m_workingPath(std::move(workingPath)) {}

LocalDBMgr::~LocalDBMgr() = default;

// A second call returns false and leaves the open connection alone. A missing template is only
// reported through the handler; opening still goes on, so SQLite creates an empty database and
// later table reads fail and are logged.
bool LocalDBMgr::Init() {
    if (m_db) {
        return false;
    }
    m_db = std::make_unique<CppSQLite3DB>();
    m_db->setBusyTimeout(kBusyTimeoutMs);
    if (!FileExists(m_templatePath)) {
        g_missingTemplateHandler.load()(kMissingTemplateText, kMissingTemplateTitle);
    }
    try {
        // Copies only when the working file is absent or zero bytes long, so existing user data is
        // never overwritten by the template.
        if (!(FileExists(m_workingPath) && GetFileLength(m_workingPath) > 0)) {
            CreateDirectories(GetParentPath(m_workingPath));
            CopyTemplate(m_templatePath, m_workingPath);
        }
        m_db->open(m_workingPath);
        m_db->setBusyTimeout(kBusyTimeoutMs);
        return true;
    } catch (const CppSQLite3Exception& error) {
        TS_WRITE_LOG(ErrorText(error));
        return false;
    }
}

// Merges into target without clearing it: each row's paramkey adds or overwrites an entry, and
// keys absent from the table stay; of two rows with the same key, the later row read wins.
bool LocalDBMgr::ReadParam(std::map<std::string, std::string>& target) {
    try {
        if (!m_db) {
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
        }
        CppSQLite3Query query = m_db->execQuery("select * from t_configparam;");
        for (; !query.eof(); query.nextRow()) {
            query.getStringField("paramno");  // read, as the table defines it, but unused
            target[query.getStringField("paramkey")] = query.getStringField("paramvalue");
        }
        return true;
    } catch (const CppSQLite3Exception& error) {
        TS_WRITE_LOG(ErrorText(error));
        return false;
    }
}

// Replaces every row with the entries of source; an empty map leaves the table empty.
bool LocalDBMgr::AddParam(const std::map<std::string, std::string>& source) {
    try {
        if (!m_db) {
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
        }
        m_db->execDML("delete from t_configparam;");
        // Resets the AUTOINCREMENT counter, so the new rows take paramno 1, 2, 3 and so on again,
        // in key order; with no sqlite_sequence row for the table this updates nothing.
        m_db->execDML("update sqlite_sequence set seq = 0 where name = 't_configparam';");
        CppSQLite3Statement insert = m_db->compileStatement(
            "insert into t_configparam (paramkey, paramvalue) values (?, ?);");
        for (const auto& [key, value] : source) {  // std::map: ascending key order
            insert.bind(1, key);
            insert.bind(2, value);
            insert.execDML();
            insert.reset();
        }
        return true;
    } catch (const CppSQLite3Exception& error) {
        TS_WRITE_LOG(ErrorText(error));
        return false;
    }
}

// made is the table's flag member and turns true only after the create statement succeeded, so a
// failure is retried on the next call; "if not exists" leaves a table that is already there
// untouched.
void LocalDBMgr::EnsureTable(bool& made, const char* createStatement) {
    if (!m_db) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
    }
    if (!made) {
        m_db->execDML(createStatement);
        made = true;
    }
}

// Binds from 1 in list order: {memberId, cwid} sets ?1 to memberId and ?2 to cwid. Every value is
// bound as text, and numbers arrive as decimal strings.
CppSQLite3Statement LocalDBMgr::Prepare(bool& made, const char* createStatement, const char* sql,
                                        std::initializer_list<std::string> values) {
    EnsureTable(made, createStatement);
    CppSQLite3Statement statement = m_db->compileStatement(sql);
    int index = 0;
    for (const std::string& value : values) {
        statement.bind(++index, value);
    }
    return statement;
}

bool LocalDBMgr::ExecBound(bool& made, const char* createStatement, const char* sql,
                           std::initializer_list<std::string> values) {
    try {
        Prepare(made, createStatement, sql, values).execDML();
        return true;
    } catch (const CppSQLite3Exception& error) {
        TS_WRITE_LOG(ErrorText(error));
        return false;
    }
}

// -1 when no row matches, on a logged database error, or when the stored value does not parse as a
// 64-bit integer, which is not logged.
std::int64_t LocalDBMgr::ReadPlayPosition(const std::string& memberId, const std::string& cwid) {
    try {
        CppSQLite3Statement select =
            Prepare(m_playPositionTable, kPlayPositionTable,
                    "select positionms from t_playposition where memberid = ? and cwid = ?;",
                    {memberId, cwid});
        CppSQLite3Query row = select.execQuery();
        return row.eof() ? -1 : std::stoll(row.getStringField("positionms"));
    } catch (const CppSQLite3Exception& error) {
        TS_WRITE_LOG(ErrorText(error));
    } catch (const std::exception&) {
    }
    return -1;
}

bool LocalDBMgr::SavePlayPosition(const std::string& memberId, const std::string& cwid,
                                  std::int64_t positionMs) {
    // The primary key is (memberid, cwid), so saving 125000 after 90000 leaves the single row
    // 125000.
    return ExecBound(m_playPositionTable, kPlayPositionTable,
                     "insert or replace into t_playposition (memberid, cwid, positionms) values "
                     "(?, ?, ?);",
                     {memberId, cwid, std::to_string(positionMs)});
}

bool LocalDBMgr::ForgetPlayPosition(const std::string& memberId, const std::string& cwid) {
    return ExecBound(m_playPositionTable, kPlayPositionTable,
                     "delete from t_playposition where memberid = ? and cwid = ?;",
                     {memberId, cwid});
}

bool LocalDBMgr::KeepOwedRecord(const std::string& memberId, const std::string& kind,
                                const OwedRecord& record) {
    // "or replace" deletes the older row, so the new one also takes the newest row id.
    return ExecBound(m_owedRecordTable, kOwedRecordTable,
                     "insert or replace into t_owedrecord (memberid, kind, groupkey, itemkey, "
                     "payload) values (?, ?, ?, ?, ?);",
                     {memberId, kind, record.group, record.key, record.payload});
}

bool LocalDBMgr::ForgetOwedRecord(const std::string& memberId, const std::string& kind,
                                  const std::string& group, const std::string& key) {
    return ExecBound(m_owedRecordTable, kOwedRecordTable,
                     "delete from t_owedrecord where memberid = ? and kind = ? and groupkey = ? "
                     "and itemkey = ?;",
                     {memberId, kind, group, key});
}

// Appends to records without clearing it; on failure, rows added before the error stay there.
bool LocalDBMgr::ReadOwedRecords(const std::string& memberId, const std::string& kind,
                                 std::vector<OwedRecord>& records) {
    try {
        CppSQLite3Statement select =
            Prepare(m_owedRecordTable, kOwedRecordTable,
                    "select groupkey, itemkey, payload from t_owedrecord where memberid = ? and "
                    "kind = ? order by rowid;",
                    {memberId, kind});
        for (CppSQLite3Query row = select.execQuery(); !row.eof(); row.nextRow()) {
            records.push_back({row.getStringField("groupkey"), row.getStringField("itemkey"),
                               row.getStringField("payload")});
        }
        return true;
    } catch (const CppSQLite3Exception& error) {
        TS_WRITE_LOG(ErrorText(error));
        return false;
    }
}

LocalDBMgr& LocalDBMgr::Instance() {
    return g_instance.Get();
}

void LocalDBMgr::SetInstance(LocalDBMgr* instance) {
    g_instance.Set(instance);
}

// Null restores the default, which writes to standard error.
void SetMissingTemplateHandler(MissingTemplateHandler handler) {
    g_missingTemplateHandler.store(handler != nullptr ? handler : &ReportToStandardError);
}

}  // namespace ts
