// The per-user parameter database: table t_configparam (paramno, paramkey, paramvalue).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/paramstorage.h"

namespace ts {

class CppSQLite3DB;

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

    static LocalDBMgr& Instance();
    static void SetInstance(LocalDBMgr* instance);

  private:
    bool EnsurePlayPositionTable();

    std::string m_templatePath;
    std::string m_workingPath;
    std::unique_ptr<CppSQLite3DB> m_db;
    bool m_playPositionTable = false;
};

// Shown when the template is missing; standard error until the GUI installs its own.
using MissingTemplateHandler = void (*)(const std::string& text, const std::string& title);
void SetMissingTemplateHandler(MissingTemplateHandler handler);

}  // namespace ts
