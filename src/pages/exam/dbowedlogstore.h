// DbOwedLogStore: owed answer logs in the per-user local database, as owed records of the
// kind "examlog" (the paper as group, the question id as key).
#pragma once

#include "pages/exam/owedlogstore.h"

namespace ts {

class DbOwedLogStore : public exam::OwedLogStore {
  public:
    bool Keep(const std::string& memberId, const Entry& entry) override;
    bool Forget(const std::string& memberId, const std::string& paper,
                const std::string& questionId) override;
    std::vector<Entry> Read(const std::string& memberId) override;
};

}  // namespace ts
