/*
 * Holds the paper being answered as a map from sequence number to question record, together with
 * the paper's fields and the practice and answering flags. Begin, BeginSingle and
 * BeginWrongPractice each clear and rebuild the map. The other calls edit records in place:
 * ApplyQuestionInfo fills a record from the service, RecordAnswer stores the user's answer, and
 * FillSheet or FillPracticeResult set the states and total the scores. In a practice the user
 * answers are not taken from the service, and m_practiceRecorded tracks which records RecordAnswer
 * has touched.
 */
#include "pages/exam/examsession.h"

#include <cmath>
#include <limits>

namespace ts::exam {

namespace {

// Totals are summed wide and held at the int range: a hostile reply can carry scores near
// its ends, and a sum past them must not wrap.
std::int32_t HoldInRange(std::int64_t total) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    // Two prior scores of 2,000,000,000 sum to 4,000,000,000 in the wide total and come back as
    // 2,147,483,647, not as a wrapped negative.
    return static_cast<std::int32_t>(total > kMax ? kMax : total < kMin ? kMin : total);
}

// A record's score (held as a decimal) as whole points within the int range.
std::int64_t ScorePoints(double score) {
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    // A NaN score would fail both comparisons and reach the cast, so it counts as 0. Other values
    // are clamped first, then truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(score)) return 0;
    return static_cast<std::int64_t>(score > kMax ? kMax : score < kMin ? kMin : score);
}

}  // namespace

void ExamSession::Begin(const PaperFields& paper, std::string_view idString, bool analysisView,
                        bool practice) {
    m_paper = paper;
    m_practice = practice;
    m_questions.clear();
    m_practiceRecorded.clear();
    const std::vector<QuestionListEntry> entries = ParseQuestionList(idString);
    // An analysis view or an empty list starts with nothing to answer.
    m_answering = !analysisView && !entries.empty();
    const auto count = static_cast<std::int32_t>(entries.size());
    std::int32_t seqNo = 0;
    for (const QuestionListEntry& entry : entries) {
        QuestionFields question;
        question.oneLevelId = paper.oneLevelId;
        question.twoLevelId = paper.twoLevelId;
        question.paperTypeId = paper.paperTypeId;
        question.paperListId = paper.paperListId;
        question.paperCatalogId = paper.catalogId;
        question.paperName = paper.catalogName;
        // Sequence numbers run 1 … n in the parsed list's order, and each record also carries n.
        question.seqNo = ++seqNo;
        question.questionCount = count;
        question.id = entry.id;
        question.typeCode = entry.type;
        question.analysisView = analysisView;
        m_questions.emplace(seqNo, std::move(question));
    }
}

void ExamSession::BeginSingle(QuestionFields question) {
    // The paper is whatever the collected question remembers of it.
    m_paper = PaperFields{};
    m_paper.oneLevelId = question.oneLevelId;
    m_paper.twoLevelId = question.twoLevelId;
    m_paper.paperTypeId = question.paperTypeId;
    m_paper.paperListId = question.paperListId;
    m_paper.catalogId = question.paperCatalogId;
    m_paper.catalogName = question.paperName;
    m_paper.count = 1;
    m_practice = false;
    m_answering = false;
    m_questions.clear();
    m_practiceRecorded.clear();
    question.seqNo = 1;
    question.questionCount = 1;
    question.analysisView = true;
    m_questions.emplace(1, std::move(question));
}

void ExamSession::BeginWrongPractice() {
    std::vector<QuestionFields> wrong;
    for (const auto& [seqNo, question] : m_questions) {
        // The wrong records are copied out before the map is cleared, which would destroy them.
        // Their fetched fields survive; only the answer fields below are reset.
        if (question.state == kWrong) wrong.push_back(question);
    }
    m_practice = true;
    m_answering = !wrong.empty();
    m_questions.clear();
    m_practiceRecorded.clear();
    const auto count = static_cast<std::int32_t>(wrong.size());
    std::int32_t seqNo = 0;
    for (QuestionFields& question : wrong) {
        question.seqNo = ++seqNo;
        question.questionCount = count;
        question.state = kNotDone;
        question.correctFlag = 0;
        question.score = 0;
        question.userAnswer.clear();
        question.analysisView = false;
        m_questions.emplace(seqNo, std::move(question));
    }
}

void ExamSession::ApplyPriorAnswers(std::string_view beforeQueids) {
    const std::map<std::string, PriorAnswer> prior = ParsePriorAnswers(beforeQueids);
    // A record whose id is absent from the earlier answers keeps its present state.
    for (auto& [seqNo, question] : m_questions) {
        const auto found = prior.find(question.id);
        if (found == prior.end()) continue;
        question.state = kDone;
        question.correctFlag = found->second.flag;
        question.score = found->second.score;
    }
}

const QuestionFields* ExamSession::Find(std::int32_t seqNo) const {
    const auto found = m_questions.find(seqNo);
    return found == m_questions.end() ? nullptr : &found->second;
}

std::vector<QuestionFields> ExamSession::Questions() const {
    std::vector<QuestionFields> questions;
    questions.reserve(m_questions.size());
    for (const auto& [seqNo, question] : m_questions) questions.push_back(question);
    return questions;
}

const QuestionFields* ExamSession::ApplyQuestionInfo(std::int32_t seqNo,
                                                     const QuestionInfoReply& reply) {
    const auto found = m_questions.find(seqNo);
    if (found == m_questions.end()) return nullptr;
    QuestionFields& question = found->second;
    question.id = reply.id;
    question.typeCode = reply.queTypeId;
    // All six option slots are stored as the reply holds them, empty ones included.
    question.options = {reply.A, reply.B, reply.C, reply.D, reply.E, reply.F};
    question.title = reply.questionTitle;
    question.problem = reply.questionProblem;
    question.answer = reply.questionAnswer;
    question.fullScore = reply.questionScore;
    question.analysis = reply.questionAnalysis;
    question.document = reply.document;
    question.video = reply.video;
    question.image = reply.image;
    question.collected = reply.isCollect;
    // A practice keeps its own answers: the service's are those of the paper's attempt.
    if (!m_practice) {
        question.userAnswer = reply.beforeResult;
    }
    return &question;
}

void ExamSession::RecordAnswer(std::int32_t seqNo, const Judgement& judgement) {
    const auto found = m_questions.find(seqNo);
    if (found == m_questions.end()) return;
    QuestionFields& question = found->second;
    question.userAnswer = judgement.answer;
    // Flag 0 means matched, the same convention FillSheet and FillPracticeResult read as right.
    question.correctFlag = judgement.matched ? 0 : 1;
    question.score = judgement.score;
    if (m_practice) {
        // Nothing is sent in a practice, so the sheet judges straight away.
        question.state = judgement.matched ? kRight : kWrong;
        m_practiceRecorded.insert(seqNo);
    }
}

void ExamSession::SetCollected(std::int32_t seqNo, bool collected) {
    const auto found = m_questions.find(seqNo);
    if (found != m_questions.end()) found->second.collected = collected;
}

std::int32_t ExamSession::FillSheet(std::string_view beforeQueids, bool forResult) {
    const std::map<std::string, PriorAnswer> prior = ParsePriorAnswers(beforeQueids);
    std::int64_t total = 0;
    // A result ends the answering and moves every record to the analysis view, found or not.
    if (forResult) m_answering = false;
    for (auto& [seqNo, question] : m_questions) {
        if (forResult) question.analysisView = true;
        const auto found = prior.find(question.id);
        if (found == prior.end()) continue;  // keeps its state: not answered before
        const PriorAnswer& answer = found->second;
        question.correctFlag = answer.flag;
        question.score = answer.score;
        if (forResult) {
            question.state = answer.flag != 0 ? kWrong : kRight;
        } else {
            question.state = kDone;
        }
        // Only found questions add to the total: prior scores 5 and 3 with one question unanswered
        // return 8.
        total += answer.score;
    }
    return HoldInRange(total);
}

void ExamSession::MarkAnswered(const std::string& questionId) {
    for (auto& [seqNo, question] : m_questions) {
        // Only records not yet done are raised, so right or wrong ones keep their state, and every
        // record with this id is marked.
        if (question.id == questionId && question.state == kNotDone) question.state = kDone;
    }
}

std::int32_t ExamSession::FillPracticeResult() {
    std::int64_t total = 0;
    m_answering = false;
    for (auto& [seqNo, question] : m_questions) {
        question.analysisView = true;
        const bool recorded = m_practiceRecorded.contains(seqNo);
        // A record RecordAnswer never touched counts as not done, whatever its state said, and
        // earns nothing.
        if (!recorded) {
            question.state = kNotDone;
            continue;
        }
        question.state = question.correctFlag == 0 ? kRight : kWrong;
        // Right or wrong comes from correctFlag, while the points come from the stored score,
        // clamped as above.
        total += ScorePoints(question.score);
    }
    return HoldInRange(total);
}

bool ExamSession::HasWrongQuestions() const {
    for (const auto& [seqNo, question] : m_questions) {
        if (question.state == kWrong) return true;
    }
    return false;
}

}  // namespace ts::exam
