/*
 * Tests the keeping of answer logs that the service did not answer, and the helpers they rely on.
 * A log with no reply is stored per member under its paper key and question. It stays owed until a
 * later send of the same question is either accepted or refused. MapStore holds the rows as an
 * in-memory list, and ScriptedService replays a queue of outcomes while recording each log it
 * receives. The fixture ties both to one OwedAnswerLogs and reads back what is still owed as
 * "question=result" texts, the same form ScriptedService records.
 */
#include "pages/exam/owedanswerlogs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ts::exam {
namespace {

// The store as a list in insertion order, like the database's (a replacement goes last).
class MapStore : public OwedLogStore {
  public:
    // Removing the old row before appending moves a replaced question to the end of the list,
    // which is why the tests expect "q2=B" ahead of "q1=C".
    bool Keep(const std::string& memberId, const Entry& entry) override {
        Forget(memberId, entry.paper, entry.questionId);
        rows.push_back({memberId, entry});
        return true;
    }
    bool Forget(const std::string& memberId, const std::string& paper,
                const std::string& questionId) override {
        // Every matching row goes, and forgetting a row that is not there still reports success.
        std::erase_if(rows, [&](const auto& row) {
            return row.first == memberId && row.second.paper == paper &&
                   row.second.questionId == questionId;
        });
        return true;
    }
    // An unknown member yields an empty vector; entries come back in insertion order, so oldest
    // first.
    std::vector<Entry> Read(const std::string& memberId) override {
        std::vector<Entry> entries;
        for (const auto& [member, entry] : rows) {
            if (member == memberId) entries.push_back(entry);
        }
        return entries;
    }
    std::vector<std::pair<std::string, Entry>> rows;
};

// Every log uses the catalog id "CAT", so PaperKeyOf(list id, "CAT") is the key these logs are
// counted and forgotten under.
AnswerLogValues Log(const std::string& paperListId, const std::string& questionId,
                    const std::string& result) {
    return {paperListId, "CAT", questionId, result, "0", "5", "1"};
}

// A service that answers each log with the next outcome of a script (then accepts) and notes
// what it got.
struct ScriptedService {
    explicit ScriptedService(std::vector<LogOutcome> outcomes = {}) : script(std::move(outcomes)) {}
    LogOutcome operator()(const AnswerLogValues& values) {
        // Recorded in the same "question=result" form that Owed produces, so sent and owed lists
        // compare directly.
        sent.push_back(values.questionId + "=" + values.result);
        // Once the script is used up every further log is accepted, so a default-constructed
        // service accepts everything.
        const LogOutcome outcome = script.empty() ? LogOutcome::Accepted : script.front();
        if (!script.empty()) script.erase(script.begin());
        return outcome;
    }
    std::vector<LogOutcome> script;
    std::vector<std::string> sent;
};

class OwedAnswerLogsTest : public ::testing::Test {
  protected:
    // Each stored payload is expected to decode; the texts follow the store's order.
    std::vector<std::string> Owed(const std::string& member) {
        std::vector<std::string> owed;
        for (const auto& entry : store.Read(member)) {
            AnswerLogValues values;
            EXPECT_TRUE(DecodeLog(entry.payload, values));
            owed.push_back(values.questionId + "=" + values.result);
        }
        return owed;
    }
    // The lambda holds the service by reference, so the service must outlive every call made
    // through it, and its script and sent list carry over between calls.
    OwedAnswerLogs::Send Through(ScriptedService& service) {
        return [&service](const AnswerLogValues& values) { return service(values); };
    }

    MapStore store;
    OwedAnswerLogs logs{store};
    using Texts = std::vector<std::string>;
};

// A successful result is accepted whatever its status; a failed one is refused for status "0" or
// "1" and counts as no reply for an empty status or "6".
TEST(OwedAnswerLogOutcomeTest, OnlyAnAnsweredRefusalSettlesAFailedLog) {
    struct Case {
        bool result;
        const char* status;
        LogOutcome outcome;
    };
    const Case cases[] = {
        {true, "0", LogOutcome::Accepted}, {true, "", LogOutcome::Accepted},
        {false, "", LogOutcome::NoReply},  {false, "6", LogOutcome::NoReply},
        {false, "0", LogOutcome::Refused}, {false, "1", LogOutcome::Refused},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutcomeOf(c.result, c.status), c.outcome) << c.result << " " << c.status;
    }
}

TEST(OwedAnswerLogCodingTest, LogsRoundTripAndOtherTextsAreRejected) {
    // The result holds a quote, a newline, a comma and braces, so the round trip exercises
    // escaping as well as plain fields.
    const AnswerLogValues values{"501", "624", "62401", "资产\"\n,#*{}", "1", "-3", "2"};
    AnswerLogValues back;
    ASSERT_TRUE(DecodeLog(EncodeLog(values), back));
    EXPECT_EQ(EncodeLog(back), EncodeLog(values));
    EXPECT_EQ(back.result, values.result);
    EXPECT_EQ(back.queScore, "-3");
    for (const char* bad : {"", "[]", "not json", "{\"paperId\":1}", "{}"}) {
        EXPECT_FALSE(DecodeLog(bad, back)) << bad;
    }
    // Paper keys keep list and catalog ids apart.
    EXPECT_NE(PaperKeyOf("1", "23"), PaperKeyOf("12", "3"));
    EXPECT_EQ(PaperKeyOf("501", "624"), PaperKeyOf("501", "624"));
}

// Trace: the first three sends get NoReply, so q1=A, then q2=B, then q1=C are kept, with C
// replacing A and moving last. The fourth gets Refused, and after that the empty script accepts.
TEST_F(OwedAnswerLogsTest, AnUnansweredLogIsOwedUntilAnsweredAndANewerOneReplacesIt) {
    ScriptedService service(
        {LogOutcome::NoReply, LogOutcome::NoReply, LogOutcome::NoReply, LogOutcome::Refused});
    EXPECT_EQ(logs.SendOne("m1", Log("P", "q1", "A"), Through(service)), LogOutcome::NoReply);
    logs.SendOne("m1", Log("P", "q2", "B"), Through(service));
    logs.SendOne("m1", Log("P", "q1", "C"), Through(service));  // the newer answer of q1
    EXPECT_EQ(Owed("m1"), (Texts{"q2=B", "q1=C"}));
    EXPECT_EQ(logs.CountOwed("m1", PaperKeyOf("P", "CAT")), 2u);
    EXPECT_EQ(logs.CountOwed("m1", PaperKeyOf("Q", "CAT")), 0u);
    EXPECT_EQ(logs.OwedQuestions("m1", PaperKeyOf("P", "CAT")), (Texts{"q2", "q1"}));
    EXPECT_TRUE(Owed("m2").empty());

    // A refusal is the service's word: the owed log of that question goes too.
    EXPECT_EQ(logs.SendOne("m1", Log("P", "q2", "D"), Through(service)), LogOutcome::Refused);
    EXPECT_EQ(Owed("m1"), (Texts{"q1=C"}));
    // So does an accepted one.
    logs.SendOne("m1", Log("P", "q1", "E"), Through(service));
    EXPECT_TRUE(Owed("m1").empty());
}

// Trace: flaky accepts q1 and refuses q2, which settles both. It gives no reply for q3, so
// SendOwed stops there without trying q4 and returns the 2 logs still owed.
TEST_F(OwedAnswerLogsTest, SendingOwedLogsGoesOldestFirstAndStopsWhereTheServiceIsGone) {
    ScriptedService offline(std::vector<LogOutcome>(5, LogOutcome::NoReply));
    for (const char* q : {"q1", "q2", "q3", "q4"}) {
        logs.SendOne("m1", Log("P", q, "A"), Through(offline));
    }
    logs.SendOne("m2", Log("P", "q9", "A"), Through(offline));

    ScriptedService flaky({LogOutcome::Accepted, LogOutcome::Refused, LogOutcome::NoReply});
    EXPECT_EQ(logs.SendOwed("m1", Through(flaky)), 2u);
    EXPECT_EQ(flaky.sent, (Texts{"q1=A", "q2=A", "q3=A"}));  // q4 waits: the service is gone
    EXPECT_EQ(Owed("m1"), (Texts{"q3=A", "q4=A"}));

    ScriptedService back;
    EXPECT_EQ(logs.SendOwed("m1", Through(back)), 0u);
    EXPECT_EQ(back.sent, (Texts{"q3=A", "q4=A"}));
    EXPECT_TRUE(Owed("m1").empty());
    EXPECT_EQ(Owed("m2"), (Texts{"q9=A"}));  // another member's stay for that member

    // Signed out (no member id): nothing goes, whatever was kept under no id.
    store.rows.push_back({"", {PaperKeyOf("P", "CAT"), "q5", EncodeLog(Log("P", "q5", "A"))}});
    ScriptedService nobody;
    // The row kept under the empty id is counted as owed, yet nothing is sent for it.
    EXPECT_EQ(logs.SendOwed("", Through(nobody)), 1u);
    EXPECT_TRUE(nobody.sent.empty());
}

// The undecodable "{broken" row is dropped without being sent. The row keyed "keyed" carries a
// payload for q7 and is still removed once q7 is accepted, so the store ends empty.
TEST_F(OwedAnswerLogsTest, AStoredLogThatDoesNotDecodeIsDroppedAndOthersStillGo) {
    store.rows.push_back({"m1", {"P", "bad", "{broken"}});
    ScriptedService offline({LogOutcome::NoReply});
    logs.SendOne("m1", Log("P", "q1", "A"), Through(offline));
    // A payload whose values name another question is settled under its own key.
    store.rows.push_back({"m1", {PaperKeyOf("P", "CAT"), "keyed", EncodeLog(Log("P", "q7", "B"))}});
    ScriptedService service;
    EXPECT_EQ(logs.SendOwed("m1", Through(service)), 0u);
    EXPECT_EQ(service.sent, (Texts{"q1=A", "q7=B"}));
    EXPECT_TRUE(store.rows.empty());
}

TEST_F(OwedAnswerLogsTest, ForgettingAPaperLeavesOtherPapersAndMembers) {
    ScriptedService offline(std::vector<LogOutcome>(4, LogOutcome::NoReply));
    logs.SendOne("m1", Log("P", "q1", "A"), Through(offline));
    logs.SendOne("m1", Log("Q", "q2", "A"), Through(offline));
    logs.SendOne("m1", Log("P", "q3", "A"), Through(offline));
    logs.SendOne("m2", Log("P", "q1", "A"), Through(offline));
    // Only m1's rows under paper P go; m1's Q row and m2's row under P stay.
    logs.ForgetPaper("m1", PaperKeyOf("P", "CAT"));
    EXPECT_EQ(Owed("m1"), (Texts{"q2=A"}));
    EXPECT_EQ(Owed("m2"), (Texts{"q1=A"}));
}

}  // namespace
}  // namespace ts::exam
