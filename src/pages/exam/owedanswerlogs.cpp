// Sends answer logs and keeps, per member in an OwedLogStore, the ones that got no reply so they
// can be retried later. Each kept log is compact JSON of its seven string values, stored under a
// key built from its paper and catalog ids plus the question id. SendOne sends a fresh log and
// keeps or forgets it by outcome, and SendOwed retries the kept logs in store order. CountOwed,
// OwedQuestions and ForgetPaper read or clear one paper's entries.
#define TS_LOG_MODULE "pages/exam/owedanswerlogs"

#include "pages/exam/owedanswerlogs.h"

#include <iterator>

#include <json/value.h>
#include <json/writer.h>

#include "core/log.h"
#include "httpmgr/tsjsonmgr.h"

namespace ts::exam {

namespace {

// The members of a stored log, in the order of doQuestionLog's values.
constexpr std::string AnswerLogValues::*kFields[] = {
    &AnswerLogValues::paperId,  &AnswerLogValues::paperCatalogId, &AnswerLogValues::questionId,
    &AnswerLogValues::result,   &AnswerLogValues::isCorrect,      &AnswerLogValues::queScore,
    &AnswerLogValues::queTypeId};
// The names pair with kFields by index, so both arrays must keep the same order and length.
constexpr const char* kFieldNames[] = {"paperId",   "paperCatalogId", "questionId", "result",
                                       "isCorrect", "queScore",       "queTypeId"};

}  // namespace

LogOutcome OutcomeOf(bool result, const std::string& status) {
    if (result) return LogOutcome::Accepted;
    // A missing result with an empty status, or with status "6", counts as no reply and gets kept;
    // any other status is a refusal.
    return status.empty() || status == "6" ? LogOutcome::NoReply : LogOutcome::Refused;
}

std::string PaperKeyOf(std::string_view paperListId, std::string_view paperCatalogId) {
    // The length in front keeps ("1", "23") apart from ("12", "3").
    return std::to_string(paperListId.size()) + ":" + std::string(paperListId) +
           std::string(paperCatalogId);
}

std::string EncodeLog(const AnswerLogValues& values) {
    Json::Value log(Json::objectValue);
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        log[kFieldNames[i]] = values.*kFields[i];
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    // Empty indentation gives a one-line payload, and non-ASCII text is written as UTF-8 rather
    // than escaped.
    builder["emitUTF8"] = true;
    return Json::writeString(builder, log);
}

bool DecodeLog(const std::string& payload, AnswerLogValues& values) {
    Json::Value log;
    if (readJsonString(payload, log) != 0 || !log.isObject()) return false;
    AnswerLogValues decoded;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const Json::Value& field = log[kFieldNames[i]];
        // Every one of the seven fields must be a string. On any failure values is left untouched,
        // because the fields are decoded into a local first.
        if (!field.isString()) return false;
        decoded.*kFields[i] = field.asString();
    }
    values = std::move(decoded);
    return true;
}

LogOutcome OwedAnswerLogs::SendOne(const std::string& memberId, const AnswerLogValues& values,
                                   const Send& send) {
    const LogOutcome outcome = send(values);
    const std::string paper = PaperKeyOf(values.paperId, values.paperCatalogId);
    if (outcome == LogOutcome::NoReply) {
        if (!m_store.Keep(memberId, {paper, values.questionId, EncodeLog(values)})) {
            TS_WRITE_LOG("an unanswered answer log could not be kept: " + values.questionId);
        }
    } else {
        m_store.Forget(memberId, paper, values.questionId);
    }
    return outcome;
}

std::size_t OwedAnswerLogs::SendOwed(const std::string& memberId, const Send& send) {
    const std::vector<OwedLogStore::Entry> owed = m_store.Read(memberId);
    // Signed out there is no member to send for: logs kept under no id are nobody's answers.
    if (memberId.empty()) {
        return owed.size();
    }
    std::size_t left = owed.size();
    for (const OwedLogStore::Entry& entry : owed) {
        AnswerLogValues values;
        // An entry that no longer decodes is dropped, not retried.
        if (!DecodeLog(entry.payload, values)) {
            m_store.Forget(memberId, entry.paper, entry.questionId);
            --left;
            continue;
        }
        // Settled under the key it was stored with, whatever the payload says.
        if (send(values) == LogOutcome::NoReply) break;
        m_store.Forget(memberId, entry.paper, entry.questionId);
        --left;
    }
    return left;
}

std::size_t OwedAnswerLogs::CountOwed(const std::string& memberId, const std::string& paper) {
    return OwedQuestions(memberId, paper).size();
}

std::vector<std::string> OwedAnswerLogs::OwedQuestions(const std::string& memberId,
                                                       const std::string& paper) {
    std::vector<std::string> questions;
    for (const OwedLogStore::Entry& entry : m_store.Read(memberId)) {
        if (entry.paper == paper) questions.push_back(entry.questionId);
    }
    return questions;
}

void OwedAnswerLogs::ForgetPaper(const std::string& memberId, const std::string& paper) {
    for (const OwedLogStore::Entry& entry : m_store.Read(memberId)) {
        if (entry.paper == paper) m_store.Forget(memberId, entry.paper, entry.questionId);
    }
}

}  // namespace ts::exam
