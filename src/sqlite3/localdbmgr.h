// The per-user parameter database: table t_configparam (paramno, paramkey, paramvalue).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/paramstorage.h"

namespace ts {

class CppSQLite3DB;
class CppSQLite3Statement;

// Something a member still owes the service, kept until the service takes it. Within a
// member and kind, one payload per group and key: a newer one replaces the older.
struct OwedRecord {
    std::string group;
    std::string key;
    std::string payload;
};

class LocalDBMgr : public ParamStorage {
  public:
    // templatePath: the shipped template; workingPath: the user's copy.
    LocalDBMgr(std::string templatePath, std::string workingPath);
    ~LocalDBMgr() override;

    bool Init();
    bool ReadParam(std::map<std::string, std::string>& target) override;
    bool AddParam(const std::map<std::string, std::string>& source) override;

    // Where a member stopped watching a course ware (table t_playposition, made on first
    // use). Read gives -1 when nothing is kept.
    std::int64_t ReadPlayPosition(const std::string& memberId, const std::string& cwid);
    bool SavePlayPosition(const std::string& memberId, const std::string& cwid,
                          std::int64_t positionMs);
    bool ForgetPlayPosition(const std::string& memberId, const std::string& cwid);

    // Records owed to the service (table t_owedrecord, made on first use, so an older user
    // database gets it too). Read gives a member's records of one kind, oldest first (a
    // replaced record counts as new).
    bool KeepOwedRecord(const std::string& memberId, const std::string& kind,
                        const OwedRecord& record);
    bool ForgetOwedRecord(const std::string& memberId, const std::string& kind,
                          const std::string& group, const std::string& key);
    bool ReadOwedRecords(const std::string& memberId, const std::string& kind,
                         std::vector<OwedRecord>& records);

    static LocalDBMgr& Instance();
    static void SetInstance(LocalDBMgr* instance);

  private:
    // Creates a table of our own when missing, once per connection.
    void EnsureTable(bool& made, const char* createStatement);
    // A statement on such a table with its parameters bound in order; throws the kit's error.
    CppSQLite3Statement Prepare(bool& made, const char* createStatement, const char* sql,
                                std::initializer_list<std::string> values);
    // Runs one, logging a failure.
    bool ExecBound(bool& made, const char* createStatement, const char* sql,
                   std::initializer_list<std::string> values);

    std::string m_templatePath;
    std::string m_workingPath;
    std::unique_ptr<CppSQLite3DB> m_db;
    bool m_playPositionTable = false;
    bool m_owedRecordTable = false;
};

// Shown when the template is missing; standard error until the GUI installs its own.
using MissingTemplateHandler = void (*)(const std::string& text, const std::string& title);
void SetMissingTemplateHandler(MissingTemplateHandler handler);

}  // namespace ts
