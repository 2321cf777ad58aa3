/*
 * Implements the question-bank interfaces over the SQL database held by ServiceContext, with each
 * handler turning one ApiRequest into a JSON reply. Almost every handler first resolves the
 * Caller, whose status is echoed in the reply and whose member id scopes per-user data: attempts,
 * answer logs, the error book and collections. Reads build nested JSON from ordered queries. The
 * writes (starting an attempt, logging an answer) run inside a Transaction so that their related
 * rows commit together. Paid lists are gated through Rights::CanUsePaid before questions are
 * listed, shown or logged. Register publishes every handler under its interface name.
 */
#include "examinterfaces.h"

#include <algorithm>
#include <cstdlib>

#include "apirequest.h"
#include "caller.h"
#include "database.h"
#include "interfaceregistry.h"
#include "reply.h"
#include "rights.h"
#include "servicecontext.h"

namespace demo {

namespace {

// Paper lists grouped by paper type, for one classification.
Json::Value TypeList(const Rows& lists) {
    // Groups rows into one entry per paper type by comparing each row with the last group only.
    // This works because the callers order by t.sort and then l.type_id, which keeps a type's rows
    // contiguous; without that order, one type would be split into several groups.
    Json::Value types(Json::arrayValue);
    for (const Row& row : lists) {
        if (types.empty() ||
            types[types.size() - 1]["paperTypeId"].asString() != row.Text("type_id")) {
            Json::Value type;
            type["paperTypeId"] = row.Text("type_id");
            type["paperTypeName"] = row.Text("type_name");
            type["paperList"] = Json::Value(Json::arrayValue);
            types.append(type);
        }
        Json::Value paper;
        paper["paperListId"] = row.Text("id");
        paper["paperListName"] = row.Text("name");
        paper["paperSize"] = row.Text("size");  // sent as text
        types[types.size() - 1]["paperList"].append(paper);
    }
    return types;
}

// Selects every paper list of one classification, with its type name and, as size, the number of
// catalogues in it. The trailing space lets callers append extra conditions and an ORDER BY.
const char* kListsOfClass =
    "SELECT l.id, l.name, l.type_id, t.name AS type_name, "
    "(SELECT COUNT(*) FROM paper_catalogs p WHERE p.list_id = l.id) AS size "
    "FROM paper_lists l JOIN paper_types t ON t.id = l.type_id WHERE l.class_id = ? ";

Json::Value GetPaperList(const ApiRequest& req, ServiceContext& ctx) {
    const std::string classId = req.Param("courseClassId");
    // A two-level id gives one item; a one-level id one per two-level classification.
    const Rows classes = ctx.db.Query(
        "SELECT id FROM course_classes WHERE level = 2 AND (id = ? OR pid = ?) ORDER BY sort, id",
        {classId, classId});
    Json::Value list(Json::arrayValue);
    for (const Row& cls : classes) {
        Json::Value item;
        item["paperTypeList"] = TypeList(ctx.db.Query(
            std::string(kListsOfClass) + "ORDER BY t.sort, l.type_id, l.sort", {cls.Text("id")}));
        item["courseClassId"] = cls.Text("id");
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["courseClasslist"] = list;
    reply["status"] = "0";
    return reply;
}

// Lists only classifications in which the member has started at least one paper. Inside each
// classification, only the lists holding such papers are shown.
Json::Value GetMyPaper(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    Json::Value list(Json::arrayValue);
    if (caller.SignedIn()) {
        const std::string parent = req.Param("courseClassifyId");
        // An empty courseClassifyId disables the parent filter; otherwise only classifications
        // whose pid equals it are returned. A caller who is not signed in gets an empty list.
        for (const Row& cls :
             ctx.db.Query("SELECT DISTINCT k.id, k.name, k.icon, k.sort FROM attempts a "
                          "JOIN paper_catalogs p ON p.id = a.catalog_id JOIN paper_lists l ON l.id "
                          "= p.list_id "
                          "JOIN course_classes k ON k.id = l.class_id "
                          "WHERE a.member_id = ? AND (? = '' OR k.pid = ?) ORDER BY k.sort, k.id",
                          {caller.memberId, parent, parent})) {
            Json::Value item;
            item["id"] = cls.Text("id");
            item["courseClassName"] = cls.Text("name");
            item["litimg"] = Reply::Url(ctx, cls.Text("icon"));
            item["paperTypeList"] = TypeList(ctx.db.Query(
                std::string(kListsOfClass) +
                    "AND l.id IN (SELECT p.list_id FROM attempts a JOIN paper_catalogs p "
                    "ON p.id = a.catalog_id WHERE a.member_id = ?) "
                    "ORDER BY t.sort, l.type_id, l.sort",
                {cls.Text("id"), caller.memberId}));
            list.append(item);
        }
    }
    Json::Value reply(Json::objectValue);
    reply["courseClasslist"] = list;
    reply["status"] = caller.status;
    return reply;
}

Json::Value GetPaperCatalog(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    Json::Value list(Json::arrayValue);
    // The numbered placeholders ?1 and ?2 let the member id be bound once but used in two
    // subqueries. did counts the member's answer logs, takers counts all attempts, and active
    // tells whether this member has an attempt.
    for (const Row& row : ctx.db.Query(
             "SELECT p.id, p.name, p.list_id, p.star, p.teacher, p.member_num, "
             "(SELECT COUNT(*) FROM questions q WHERE q.catalog_id = p.id) AS count, "
             "(SELECT COUNT(*) FROM answer_logs g WHERE g.catalog_id = p.id AND g.member_id = ?1) "
             "AS did, "
             "(SELECT COUNT(*) FROM attempts a WHERE a.catalog_id = p.id) AS takers, "
             "EXISTS (SELECT 1 FROM attempts a WHERE a.catalog_id = p.id AND a.member_id = ?1) "
             "AS active FROM paper_catalogs p WHERE p.list_id = ?2 ORDER BY p.sort, p.id",
             {caller.memberId, req.Param("paperListId")})) {
        Json::Value item;
        item["id"] = row.Text("id");
        item["catalogName"] = row.Text("name");
        item["pId"] = row.Text("list_id");
        item["count"] = static_cast<int>(row.Int("count"));
        item["didCount"] = static_cast<int>(row.Int("did"));
        item["starLevel"] = static_cast<int>(row.Int("star"));
        item["teacher"] = row.Text("teacher");
        // The seeded member_num plus the live attempt count; for example, 120 seeded and 3
        // attempts gives 123.
        item["memberNum"] = static_cast<int>(row.Int("member_num") + row.Int("takers"));
        item["result"] = row.Int("active") != 0;  // the member has started this paper
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["paperCatalogList"] = list;
    reply["status"] = caller.status;
    return reply;
}

// The catalogue with its list's payment flag; the list id must match when one is given.
std::optional<Row> Catalog(ServiceContext& ctx, const std::string& catalogId,
                           const std::string& listId) {
    // The three placeholders take the catalogue id and the list id twice; with an empty list id
    // the list condition is always true.
    return ctx.db.QueryOne(
        "SELECT p.id, p.test_time, p.list_id, l.paid FROM paper_catalogs p "
        "JOIN paper_lists l ON l.id = p.list_id WHERE p.id = ? AND (? = '' OR p.list_id = ?)",
        {catalogId, listId, listId});
}

// Encodes the member's logged answers as "questionId#isCorrect*score" joined by commas, in
// question order; for example, "12#1*5,13#0*0". It returns an empty string when nothing is logged.
std::string BeforeQueids(ServiceContext& ctx, const std::string& memberId,
                         const std::string& catalogId) {
    std::string text;
    for (const Row& row :
         ctx.db.Query("SELECT question_id, is_correct, score FROM answer_logs "
                      "WHERE member_id = ? AND catalog_id = ? ORDER BY question_id",
                      {memberId, catalogId})) {
        if (!text.empty()) text += ",";
        text += row.Text("question_id") + "#" + row.Text("is_correct") + "*" + row.Text("score");
    }
    return text;
}

// With fresh set, the earlier answer logs are deleted and the attempt row is replaced, which
// resets its start time. Otherwise an existing attempt keeps its original start and only a missing
// one is created. The transaction makes the delete and the insert commit together.
void StartAttempt(ServiceContext& ctx, const std::string& memberId, const std::string& catalogId,
                  bool fresh) {
    Transaction tx(ctx.db);
    if (fresh)
        ctx.db.Execute("DELETE FROM answer_logs WHERE member_id = ? AND catalog_id = ?",
                       {memberId, catalogId});
    ctx.db.Execute(fresh ? "INSERT OR REPLACE INTO attempts (member_id, catalog_id, started) "
                           "VALUES (?, ?, ?)"
                         : "INSERT OR IGNORE INTO attempts (member_id, catalog_id, started) "
                           "VALUES (?, ?, ?)",
                   {memberId, catalogId, ServiceContext::NowMs()});
    tx.Commit();
}

// flag: 0 start, 4 restart (both begin a new attempt), 5 continue / answer sheet / result,
// 1 analysis, 3 the member's wrong questions.
Json::Value GetPaperQuestion(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    const std::string flag = req.Param("flag");
    const auto catalog = Catalog(ctx, req.Param("paperCatalogId"), req.Param("paperListId"));
    Json::Value reply(Json::objectValue);
    std::string ids, before;
    int total = 0, minutes = 0;
    // An unknown catalogue, or a paid list the caller may not use, falls through to a reply with
    // empty strings and zero counts, but the caller's status is still included.
    if (catalog && (catalog->Int("paid") == 0 || Rights::CanUsePaid(caller, true))) {
        const std::string catalogId = catalog->Text("id");
        minutes = static_cast<int>(catalog->Int("test_time"));
        // Flags 0 and 4 wipe the member's progress, flag 5 only makes sure an attempt exists, and
        // flags 1 and 3 leave attempts untouched. Callers who are not signed in never create
        // attempts.
        if (caller.SignedIn() && (flag == "0" || flag == "4"))
            StartAttempt(ctx, caller.memberId, catalogId, true);
        if (caller.SignedIn() && flag == "5") StartAttempt(ctx, caller.memberId, catalogId, false);
        // Flag 3 restricts the paper to the questions in the member's error book for this
        // catalogue; every other flag takes all of the catalogue's questions.
        const Rows rows =
            flag == "3" ? ctx.db.Query(
                              "SELECT q.id, b.type FROM error_book e JOIN questions q "
                              "ON q.id = e.question_id JOIN question_bank b ON b.id = q.bank_id "
                              "WHERE e.member_id = ? AND e.catalog_id = ? ORDER BY q.id",
                              {caller.memberId, catalogId})
                        : ctx.db.Query(
                              "SELECT q.id, b.type FROM questions q JOIN question_bank b "
                              "ON b.id = q.bank_id WHERE q.catalog_id = ? ORDER BY q.id",
                              {catalogId});
        for (const Row& row : rows) {
            if (!ids.empty()) ids += ",";
            // Builds "questionId#type" pairs separated by commas, for example "7#0,8#1", with
            // questionSum counting them.
            ids += row.Text("id") + "#" + row.Text("type");
            ++total;
        }
        if (caller.SignedIn()) before = BeforeQueids(ctx, caller.memberId, catalogId);
    }
    reply["idString"] = ids;
    reply["testTime"] = minutes;
    reply["questionSum"] = total;
    reply["beforeQueids"] = before;
    reply["status"] = caller.status;
    return reply;
}

// One joined row carrying the question's bank content plus its catalogue, list and paid flag, so
// that callers can check ownership and payment without further queries.
std::optional<Row> Question(ServiceContext& ctx, const std::string& id) {
    return ctx.db.QueryOne(
        "SELECT q.id, q.catalog_id, p.list_id, l.paid, b.type, b.title, b.problem, b.a, b.b, b.c, "
        "b.d, b.e, b.f, b.answer, b.score, b.analysis, b.document, b.video, b.image FROM questions "
        "q "
        "JOIN question_bank b ON b.id = q.bank_id JOIN paper_catalogs p ON p.id = q.catalog_id "
        "JOIN paper_lists l ON l.id = p.list_id WHERE q.id = ?",
        {id});
}

Json::Value GetQuestionInfo(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    // The row is looked up without any catalogue check; only the payment gate below applies.
    auto row = Question(ctx, req.Param("id"));
    // Paid papers are only shown to those who may take them.
    if (row && row->Int("paid") != 0 && !Rights::CanUsePaid(caller, true)) row.reset();
    // When the question is missing or hidden, the fields below are read from a default-constructed
    // Row, so the reply keeps the same shape with an empty id.
    const Row empty;
    const Row& q = row ? *row : empty;
    Json::Value reply(Json::objectValue);
    reply["id"] = row ? q.Text("id") : "";
    reply["queTypeId"] = static_cast<int>(q.Int("type"));
    for (const char* option : {"A", "B", "C", "D", "E", "F"}) {
        // Maps each option letter to its lowercase column name, for example "C" to column "c",
        // matching the b.a through b.f columns of the query.
        std::string column(1, static_cast<char>(option[0] - 'A' + 'a'));
        reply[option] = q.Text(column);
    }
    reply["questionTitle"] = Reply::Rich(ctx, q.Text("title"));
    reply["questionProblem"] = Reply::Rich(ctx, q.Text("problem"));
    reply["questionAnswer"] = Reply::Rich(ctx, q.Text("answer"));
    reply["questionScore"] = static_cast<int>(q.Int("score"));
    reply["questionAnalysis"] = Reply::Rich(ctx, q.Text("analysis"));
    reply["document"] = Reply::Url(ctx, q.Text("document"));
    reply["video"] = Reply::Url(ctx, q.Text("video"));
    reply["image"] = Reply::Url(ctx, q.Text("image"));
    bool collected = false;
    std::string before;
    // Whether the question is collected, and the previous answer, are looked up only for a visible
    // question and a signed-in caller. The previous answer is read only when isContinue is exactly
    // "true".
    if (row && caller.SignedIn()) {
        collected = ctx.db
                        .QueryOne(
                            "SELECT 1 FROM collections WHERE member_id = ? AND kind = 1 "
                            "AND item_id = ?",
                            {caller.memberId, q.Text("id")})
                        .has_value();
        if (req.Param("isContinue") == "true") {
            if (const auto log = ctx.db.QueryOne(
                    "SELECT answer FROM answer_logs WHERE member_id = ? AND catalog_id = ? "
                    "AND question_id = ?",
                    {caller.memberId, q.Text("catalog_id"), q.Text("id")}))
                before = log->Text("answer");
        }
    }
    reply["isCollect"] = Reply::MixedBool(collected, static_cast<int>(q.Int("score")));
    reply["beforeResult"] = before;
    reply["status"] = caller.status;
    return reply;
}

// Accepts the text only if strtod consumes all of it, so "5" and "2.5" pass while "5x" and an
// empty string fail.
bool IsNumber(const std::string& text, double* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// Stores one answer. A caller who is not signed in is rejected first, then a question that does
// not belong to the given catalogue, or to paperId when that parameter is present, then a paid
// list without rights, and finally any malformed numbers.
Json::Value DoQuestionLog(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    if (!caller.SignedIn()) return Reply::Action(false, caller.NeedSignInMessage(), caller.status);
    const auto q = Question(ctx, req.Param("questionId"));
    if (!q || q->Text("catalog_id") != req.Param("paperCatalogId") ||
        (req.Has("paperId") && q->Text("list_id") != req.Param("paperId")))
        return Reply::Action(false, "题目不存在", "0");
    if (q->Int("paid") != 0 && !Rights::CanUsePaid(caller, true))
        return Reply::Action(false, "该试卷为会员专享，请开通会员后答题", "0");
    double correct = 0, score = 0;
    const std::string answer = req.Param("result");
    // queScore must lie between 0 and the question's own score, and the answer text may be at most
    // 4000 bytes.
    if (!IsNumber(req.Param("isCorrect"), &correct) || !IsNumber(req.Param("queScore"), &score) ||
        score < 0 || score > static_cast<double>(q->Int("score")) || answer.size() > 4000)
        return Reply::Action(false, "答题记录参数不正确", "0");
    // The attempt insert keeps any existing start time. The answer-log insert replaces any earlier
    // row that conflicts on a unique key, and it stores isCorrect and queScore as the request text
    // rather than the parsed numbers.
    Transaction tx(ctx.db);
    ctx.db.Execute(
        "INSERT OR IGNORE INTO attempts (member_id, catalog_id, started) VALUES (?, ?, ?)",
        {caller.memberId, q->Text("catalog_id"), ServiceContext::NowMs()});
    ctx.db.Execute(
        "INSERT OR REPLACE INTO answer_logs (member_id, catalog_id, question_id, answer, "
        "is_correct, score, logged) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {caller.memberId, q->Text("catalog_id"), q->Text("id"), answer, req.Param("isCorrect"),
         req.Param("queScore"), ServiceContext::NowMs()});
    if (correct != 0)
        ctx.db.Execute(
            "INSERT OR IGNORE INTO error_book (member_id, catalog_id, question_id, "
            "created) VALUES (?, ?, ?, ?)",
            {caller.memberId, q->Text("catalog_id"), q->Text("id"), ServiceContext::NowText()});
    tx.Commit();
    return Reply::Action(true, "提交成功", "0");
}

// The order of the checks decides the message: a missing catalogue is reported before sign-in, and
// sign-in before payment rights.
Json::Value DoQuestionPower(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    const auto catalog = Catalog(ctx, req.Param("paperCatalogId"), req.Param("paperId"));
    if (!catalog) return Reply::Action(false, "试卷不存在", caller.status);
    if (!caller.SignedIn()) return Reply::Action(false, caller.NeedSignInMessage(), caller.status);
    if (!Rights::CanUsePaid(caller, catalog->Int("paid") != 0))
        return Reply::Action(false, "该试卷为会员专享，请开通会员后答题", caller.status);
    return Reply::Action(true, "", caller.status);
}

Json::Value GetErrorQuestionList(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    // Paging: a missing, non-numeric or non-positive pageSize becomes 10, and the size is capped
    // at 1000. The page is at least 1, so pageNum=3 with pageSize=20 skips 40 rows.
    std::int64_t size = std::atoll(req.Param("pageSize").c_str());
    if (size <= 0) size = 10;
    size = std::min<std::int64_t>(size, 1000);
    const std::int64_t page = std::max<std::int64_t>(std::atoll(req.Param("pageNum").c_str()), 1);
    Json::Value list(Json::arrayValue);
    if (caller.SignedIn()) {
        for (const Row& row :
             ctx.db.Query("SELECT e.catalog_id, p.name, p.list_id, SUM(b.type = 1) AS many, "
                          "SUM(b.type = 0) AS one, MIN(e.created) AS created FROM error_book e "
                          "JOIN questions q ON q.id = e.question_id JOIN question_bank b ON b.id = "
                          "q.bank_id "
                          "JOIN paper_catalogs p ON p.id = e.catalog_id WHERE e.member_id = ? "
                          "GROUP BY e.catalog_id ORDER BY MIN(e.created) DESC, e.catalog_id "
                          "LIMIT ? OFFSET ?",
                          {caller.memberId, size, (page - 1) * size})) {
            Json::Value item;
            item["id"] = row.Text("catalog_id");
            item["catalogName"] = row.Text("name");
            item["paperId"] = row.Text("list_id");
            item["checkMany"] = static_cast<int>(row.Int("many"));
            item["checkOne"] = static_cast<int>(row.Int("one"));
            item["createTime"] = row.Text("created");
            list.append(item);
        }
    }
    Json::Value reply(Json::objectValue);
    reply["paperCatalogList"] = list;
    reply["status"] = caller.status;
    return reply;
}

// True when the signed-in member has any answer log for the catalogue; an empty paperListId skips
// the list check.
Json::Value IsQuestionLog(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    const bool logged =
        caller.SignedIn() && ctx.db
                                 .QueryOne(
                                     "SELECT 1 FROM answer_logs g JOIN paper_catalogs p "
                                     "ON p.id = g.catalog_id WHERE g.member_id = ? AND "
                                     "g.catalog_id = ? AND (? = '' OR p.list_id = ?)",
                                     {caller.memberId, req.Param("paperCatalogId"),
                                      req.Param("paperListId"), req.Param("paperListId")})
                                 .has_value();
    Json::Value reply(Json::objectValue);
    reply["result"] = logged;
    reply["status"] = caller.status;
    return reply;
}

}  // namespace

// The strings given here are the wire names that requests use to reach each handler.
void ExamInterfaces::Register(InterfaceRegistry& registry) {
    registry.Add("getPaperList", GetPaperList);
    registry.Add("getMyPaper", GetMyPaper);
    registry.Add("getPaperCatalog", GetPaperCatalog);
    registry.Add("getPaperQuestion", GetPaperQuestion);
    registry.Add("getQuestionInfo", GetQuestionInfo);
    registry.Add("doQuestionLog", DoQuestionLog);
    registry.Add("doQuestionPower", DoQuestionPower);
    registry.Add("getErrorQuestionList", GetErrorQuestionList);
    registry.Add("isQuestionLog", IsQuestionLog);
}

}  // namespace demo
