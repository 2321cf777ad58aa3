// Stores one member's page replies in a SQLite file with a byte bound. Open prepares the file with
// owner-only permissions and creates the table and its usedms index; a damaged file is deleted and
// opened once more. Put writes a reply and evicts inside one transaction. Get returns a reply and
// stamps its use time, which is what Evict orders by. Each row's bytes column holds key length
// plus reply length, and the bound applies to their sum.
#define TS_LOG_MODULE "sqlite3/replycachedb"

#include "sqlite3/replycachedb.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "core/log.h"
#include "sqlite3/cppsqlite3db.h"
#include "sqlite3/cppsqlite3exception.h"
#include "sqlite3/cppsqlite3query.h"
#include "sqlite3/cppsqlite3statement.h"

namespace ts {

namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr int kNotADatabase = 26;  // SQLITE_NOTADB
constexpr int kCorrupt = 11;       // SQLITE_CORRUPT
constexpr const char* kReplyTable =
    "create table if not exists t_reply (replykey text primary key, reply text not null, "
    "receivedms integer not null, usedms integer not null, bytes integer not null);";
constexpr const char* kUsedIndex = "create index if not exists i_reply_used on t_reply (usedms);";

void LogError(const CppSQLite3Exception& error) {
    TS_WRITE_LOG(std::to_string(error.errorCode()) + ":" + error.errorMessage());
}

// The folder (0700) and the file (0600) exist before SQLite opens it, so the replies are never
// readable by other users, not even for a moment.
bool PrepareFile(const std::string& path) {
    // "/a/b/c/x.db" gives folder "/a/b/c": the loop makes "/a" and "/a/b", starting at 1 to skip
    // the root's slash, and then "/a/b/c" follows; a folder that already exists keeps its mode.
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = path.substr(0, slash);
        for (std::size_t at = folder.find('/', 1); at != std::string::npos;
             at = folder.find('/', at + 1)) {
            mkdir(folder.substr(0, at).c_str(), 0700);
        }
        mkdir(folder.c_str(), 0700);
    }
    // O_NOFOLLOW refuses a symbolic link in the file's place; the 0600 given here applies only to
    // a new file, so fchmod sets it on an existing one as well.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    fchmod(fd, 0600);
    close(fd);
    return true;
}

std::unique_ptr<CppSQLite3DB> OpenTables(const std::string& path) {
    auto db = std::make_unique<CppSQLite3DB>();
    db->setBusyTimeout(kBusyTimeoutMs);
    db->open(path);
    // A copy of what the service said: a reply lost with a power cut is asked for again, so a
    // commit need not wait for the disk (write-ahead log, synced at checkpoints only).
    db->execQuery("pragma journal_mode=wal;");
    db->execDML("pragma synchronous=normal;");
    db->execDML(kReplyTable);
    // The usedms index serves Evict's ordering.
    db->execDML(kUsedIndex);
    return db;
}

// Text that is not a number, or is out of range, reads as 0.
std::int64_t ToInt64(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

ReplyCacheDb::ReplyCacheDb(std::unique_ptr<CppSQLite3DB> db, std::int64_t boundBytes)
    : m_db(std::move(db)), m_bound(boundBytes) {}

ReplyCacheDb::~ReplyCacheDb() = default;

std::string ReplyCacheDb::PathOf(const std::string& appDataFolder,
                                 const std::string& memberFolder) {
    return appDataFolder + "/tscaches/" + memberFolder + "/data/replycache.db";
}

// Any error other than not-a-database or corrupt gives null at once. For those two, the file and
// its journal, write-ahead log and shared-memory companions are deleted, and opening is tried
// exactly once more.
std::unique_ptr<ReplyCacheDb> ReplyCacheDb::Open(const std::string& path, std::int64_t boundBytes) {
    if (!PrepareFile(path)) {
        TS_WRITE_LOG("cannot create " + path);
        return nullptr;
    }
    try {
        return std::unique_ptr<ReplyCacheDb>(new ReplyCacheDb(OpenTables(path), boundBytes));
    } catch (const CppSQLite3Exception& error) {
        LogError(error);
        if (error.errorCode() != kNotADatabase && error.errorCode() != kCorrupt) return nullptr;
    }
    // Kept replies are only a copy of what the service said: a damaged file starts afresh.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::remove((path + suffix).c_str());
    }
    if (!PrepareFile(path)) return nullptr;
    try {
        return std::unique_ptr<ReplyCacheDb>(new ReplyCacheDb(OpenTables(path), boundBytes));
    } catch (const CppSQLite3Exception& error) {
        LogError(error);
        return nullptr;
    }
}

bool ReplyCacheDb::Put(const std::string& key, const std::string& text, std::int64_t receivedMs) {
    // A 20-byte key with a 980-byte reply is stored as 1000.
    const std::int64_t bytes = static_cast<std::int64_t>(key.size() + text.size());
    try {
        if (bytes > m_bound) {
            // Larger than the whole cache: an older copy must not stand in for it either.
            CppSQLite3Statement drop =
                m_db->compileStatement("delete from t_reply where replykey = ?;");
            drop.bind(1, key);
            drop.execDML();
            return false;
        }
        // The insert and the evictions commit together, so eviction sees the new reply and a
        // failure rolls both back.
        m_db->execDML("begin;");
        CppSQLite3Statement insert = m_db->compileStatement(
            "insert or replace into t_reply (replykey, reply, receivedms, usedms, bytes) values "
            "(?, ?, ?, ?, ?);");
        insert.bind(1, key);
        insert.bind(2, text);
        insert.bind(3, std::to_string(receivedMs));
        // A new reply counts as used at the moment it was received.
        insert.bind(4, std::to_string(receivedMs));
        insert.bind(5, std::to_string(bytes));
        insert.execDML();
        Evict();
        m_db->execDML("commit;");
        return true;
    } catch (const CppSQLite3Exception& error) {
        LogError(error);
        try {
            // Rollback can itself fail, for instance when begin never ran; that error is dropped
            // and the result stays false.
            m_db->execDML("rollback;");
        } catch (const CppSQLite3Exception&) {
        }
        return false;
    }
}

// Least recently used first; of replies used at the same moment, the one kept first.
void ReplyCacheDb::Evict() {
    // Bound 100, with A 40 bytes used first, B 50 and C 30, totals 120; removing A leaves 80, so B
    // and C stay.
    std::int64_t total = Size();
    if (total <= m_bound) return;
    std::vector<std::string> victims;
    CppSQLite3Query rows =
        m_db->execQuery("select replykey, bytes from t_reply order by usedms, rowid;");
    for (; !rows.eof() && total > m_bound; rows.nextRow()) {
        victims.push_back(rows.getStringField("replykey"));
        total -= ToInt64(rows.getStringField("bytes"));
    }
    // Keys are gathered and the read finalized before any delete runs on the same table.
    rows.finalize();
    CppSQLite3Statement drop = m_db->compileStatement("delete from t_reply where replykey = ?;");
    for (const std::string& victim : victims) {
        drop.bind(1, victim);
        drop.execDML();
        drop.reset();
    }
}

// Reading counts as a use: usedms becomes usedMs, which moves the reply to the back of the
// eviction order. A missing key gives nullopt and changes nothing.
std::optional<StoredReply> ReplyCacheDb::Get(const std::string& key, std::int64_t usedMs) {
    try {
        CppSQLite3Statement select =
            m_db->compileStatement("select reply, receivedms from t_reply where replykey = ?;");
        select.bind(1, key);
        CppSQLite3Query row = select.execQuery();
        if (row.eof()) return std::nullopt;
        StoredReply reply{row.getStringField("reply"), ToInt64(row.getStringField("receivedms"))};
        row.finalize();
        CppSQLite3Statement touch =
            m_db->compileStatement("update t_reply set usedms = ? where replykey = ?;");
        touch.bind(1, std::to_string(usedMs));
        touch.bind(2, key);
        touch.execDML();
        return reply;
    } catch (const CppSQLite3Exception& error) {
        LogError(error);
        return std::nullopt;
    }
}

std::int64_t ReplyCacheDb::Size() {
    try {
        // coalesce turns the null sum of an empty table into 0.
        CppSQLite3Query sum = m_db->execQuery("select coalesce(sum(bytes), 0) from t_reply;");
        return sum.eof() ? 0 : ToInt64(sum.getStringField(0));
    } catch (const CppSQLite3Exception& error) {
        LogError(error);
        return 0;
    }
}

bool ReplyCacheDb::Clear() {
    try {
        m_db->execDML("delete from t_reply;");
        // vacuum rebuilds the file so the freed pages leave it.
        m_db->execDML("vacuum;");
        return true;
    } catch (const CppSQLite3Exception& error) {
        LogError(error);
        return false;
    }
}

}  // namespace ts
