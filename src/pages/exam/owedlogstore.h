// Where the answer logs a member still owes the service are kept between runs (the local
// database in the client, a map in tests): one entry per member, paper and question.
#pragma once

#include <string>
#include <vector>

namespace ts::exam {

class OwedLogStore {
  public:
    struct Entry {
        std::string paper;  // PaperKeyOf the log's paper
        std::string questionId;
        std::string payload;  // the encoded log
    };

    virtual ~OwedLogStore() = default;
    // A newer entry of the same paper and question replaces the older one.
    virtual bool Keep(const std::string& memberId, const Entry& entry) = 0;
    virtual bool Forget(const std::string& memberId, const std::string& paper,
                        const std::string& questionId) = 0;
    // The member's entries, oldest first.
    virtual std::vector<Entry> Read(const std::string& memberId) = 0;
};

}  // namespace ts::exam
