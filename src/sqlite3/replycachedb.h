// ReplyCacheDb: one member's kept page replies in a database file of the member's own
// (table t_reply), readable by this user only (mode 0600 in a 0700 folder). Bounded in bytes;
// storing beyond the bound drops the replies used least recently first.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "httpmgr/replystore.h"

namespace ts {

class CppSQLite3DB;

class ReplyCacheDb : public ReplyStore {
  public:
    // Opens (creating when missing) the file; a file that is no database is started afresh.
    // Null when it cannot be opened at all.
    static std::unique_ptr<ReplyCacheDb> Open(const std::string& path,
                                              std::int64_t boundBytes = kReplyStoreBoundBytes);
    ~ReplyCacheDb() override;

    bool Put(const std::string& key, const std::string& text, std::int64_t receivedMs) override;
    std::optional<StoredReply> Get(const std::string& key, std::int64_t usedMs) override;
    std::int64_t Size() override;
    bool Clear() override;

    // The file of a member's replies below the per-user data folder (tscaches/<member>/data/).
    static std::string PathOf(const std::string& appDataFolder, const std::string& memberFolder);

  private:
    ReplyCacheDb(std::unique_ptr<CppSQLite3DB> db, std::int64_t boundBytes);
    void Evict();

    std::unique_ptr<CppSQLite3DB> m_db;
    std::int64_t m_bound;
};

}  // namespace ts
