/*
 * Maps the exam's owed-log store onto the local database's owed records of kind "examlog". Each
 * entry's paper is the record's group, its question id is the key and its payload is the payload.
 */
#include "pages/exam/dbowedlogstore.h"

#include "sqlite3/localdbmgr.h"

namespace ts {

namespace {
constexpr const char* kKind = "examlog";
}  // namespace

bool DbOwedLogStore::Keep(const std::string& memberId, const Entry& entry) {
    return LocalDBMgr::Instance().KeepOwedRecord(memberId, kKind,
                                                 {entry.paper, entry.questionId, entry.payload});
}

bool DbOwedLogStore::Forget(const std::string& memberId, const std::string& paper,
                            const std::string& questionId) {
    return LocalDBMgr::Instance().ForgetOwedRecord(memberId, kKind, paper, questionId);
}

std::vector<exam::OwedLogStore::Entry> DbOwedLogStore::Read(const std::string& memberId) {
    std::vector<OwedRecord> records;
    LocalDBMgr::Instance().ReadOwedRecords(memberId, kKind, records);
    std::vector<Entry> entries;
    entries.reserve(records.size());
    // Records are moved into entries, group to paper and key to question id, in the order
    // ReadOwedRecords returned them.
    for (OwedRecord& record : records) {
        entries.push_back(
            {std::move(record.group), std::move(record.key), std::move(record.payload)});
    }
    return entries;
}

}  // namespace ts
