// OwedAnswerLogs: answer logs the service has not taken yet. A log that got no usable reply
// is kept in the store, per member, paper and question, until a later send is answered, so
// neither a new start of a paper nor quitting loses it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/exam/examrules.h"
#include "pages/exam/owedlogstore.h"

namespace ts::exam {

enum class LogOutcome {
    Accepted,  // the service took the answer
    Refused,   // the service answered no: its word stands, nothing is owed
    NoReply,   // the service may never have seen it: owed
};

// How a doQuestionLog reply counts. An expired sign-in ("6") refused the member, not the
// answer, so the answer stays owed for when the member is signed in again.
LogOutcome OutcomeOf(bool result, const std::string& status);

// The paper of a log as one text (list id and catalog id, unambiguous whatever they hold).
std::string PaperKeyOf(std::string_view paperListId, std::string_view paperCatalogId);

// The stored form of a log and back; false for a text that is not one.
std::string EncodeLog(const AnswerLogValues& values);
bool DecodeLog(const std::string& payload, AnswerLogValues& values);

class OwedAnswerLogs {
  public:
    using Send = std::function<LogOutcome(const AnswerLogValues&)>;

    explicit OwedAnswerLogs(OwedLogStore& store) : m_store(store) {}

    // Sends one log: without a usable reply it is owed (replacing an owed log of the same
    // question), with one it is no longer owed.
    LogOutcome SendOne(const std::string& memberId, const AnswerLogValues& values,
                       const Send& send);
    // Sends the member's owed logs, oldest first. The first one without a reply ends the
    // round (the service is out of reach; the rest wait for the next contact). A stored log
    // that does not decode can never be sent and is dropped. Returns how many are still owed.
    // Nothing is sent for an empty member id (signed out).
    std::size_t SendOwed(const std::string& memberId, const Send& send);
    // How many logs of a paper the member still owes, and the questions they answer.
    std::size_t CountOwed(const std::string& memberId, const std::string& paper);
    std::vector<std::string> OwedQuestions(const std::string& memberId, const std::string& paper);
    // Drops a paper's owed logs: the service began a new attempt, which they do not belong to.
    void ForgetPaper(const std::string& memberId, const std::string& paper);

  private:
    OwedLogStore& m_store;
};

}  // namespace ts::exam
