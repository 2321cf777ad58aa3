/*
 * Serves the question-and-answer interfaces: second-level classes with question counts, paged and
 * searchable question lists, one question with its answers and attachments, and posting questions
 * and answers. Each handler turns request parameters into SQL through ctx.db and builds a JSON
 * reply, with Reply::Url and Reply::Rich making stored addresses absolute. Handlers whose answer
 * depends on who asks call Caller::Resolve first and echo caller.status. Posting validates
 * everything before opening a transaction, then picks the next id, stores uploads under a name
 * built from that id, inserts the row and its attachments in order, and commits. Register binds
 * each handler to its interface name.
 */
#include "probleminterfaces.h"

#include <algorithm>
#include <cstdlib>

#include "apirequest.h"
#include "caller.h"
#include "database.h"
#include "interfaceregistry.h"
#include "members.h"
#include "reply.h"
#include "runtimesettings.h"
#include "servicecontext.h"
#include "uploadstore.h"

namespace demo {

namespace {

// Lists level-2 classes, all of them when courseClassId is empty and otherwise only the children
// of that parent. The subquery counts each class's questions, so classes with no questions still
// appear with 0. totalCount is the sum, e.g. counts 3, 0 and 5 give 8.
Json::Value GetNetProblemClass(const ApiRequest& req, ServiceContext& ctx) {
    const std::string parent = req.Param("courseClassId");
    Json::Value list(Json::arrayValue);
    int total = 0;
    for (const Row& row : ctx.db.Query(
             "SELECT k.id, k.name, (SELECT COUNT(*) FROM problems p WHERE p.class_id = k.id) AS n "
             "FROM course_classes k WHERE k.level = 2 AND (? = '' OR k.pid = ?) "
             "ORDER BY k.pid, k.sort, k.id",
             {parent, parent})) {
        Json::Value item;
        item["netProblemClassId"] = row.Text("id");
        item["netProblemClassName"] = row.Text("name");
        item["queCount"] = static_cast<int>(row.Int("n"));
        total += static_cast<int>(row.Int("n"));
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["netProblemClassList"] = list;
    reply["totalCount"] = total;
    reply["status"] = "0";
    return reply;
}

// Wraps the keyword in % on both sides and puts a backslash before %, _ and backslash so they
// match literally under the ESCAPE clause of the query. For example "50%_off" becomes
// "%50\%\_off%".
std::string LikePattern(const std::string& keyword) {
    std::string pattern = "%";
    for (char c : keyword) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

// flag 1: the questions of a classification; flag 0: the member's own questions.
// pageNum counts from 0. Readers who are not paying members see at most qaPageLimit pages.
Json::Value GetNetProblemList(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    // Only "0" selects the member's own questions; any other flag, a missing one included, lists
    // by classification.
    const bool own = req.Param("flag") == "0";
    // A negative or unreadable pageNum becomes page 0; pageSize falls back to 10 when not positive
    // and is capped at 1000.
    const std::int64_t page = std::max<std::int64_t>(std::atoll(req.Param("pageNum").c_str()), 0);
    std::int64_t size = std::atoll(req.Param("pageSize").c_str());
    if (size <= 0) size = 10;
    size = std::min<std::int64_t>(size, 1000);
    const int limit = ctx.settings.Get().qaPageLimit;
    // The page limit applies only to classification lists, only when qaPageLimit is positive and
    // only to non-paying readers. With a limit of 3, pages 0 to 2 are served, and page 3 onward
    // returns an empty list with isExceedViewPageNum true.
    const bool exceeded = !own && limit > 0 && !caller.paying && page >= limit;
    Json::Value list(Json::arrayValue);
    // A guest asking for their own questions also gets an empty list, but without the exceeded
    // flag.
    if (!exceeded && (!own || caller.SignedIn())) {
        const std::string classId = req.Param("courseClassId");
        const std::string keyword = req.Param("proContent");
        // Each filter is switched off by binding empty text: ?2 is empty for classification lists
        // so the member filter drops out, and an empty proContent skips the title and content
        // search. The offset is page times size, so page 2 of size 10 skips 20 rows. Ordering
        // newest first with id as the tie-break keeps pages stable.
        for (const Row& row : ctx.db.Query(
                 "SELECT p.id, k.name AS class_name, p.title, p.solved, p.create_name, p.created "
                 "FROM problems p JOIN course_classes k ON k.id = p.class_id "
                 "WHERE (?1 = '' OR p.class_id = ?1) AND (?2 = '' OR p.member_id = ?2) "
                 "AND (?3 = '' OR p.title LIKE ?4 ESCAPE '\\' OR p.content LIKE ?4 ESCAPE '\\') "
                 "ORDER BY p.created DESC, p.id DESC LIMIT ?5 OFFSET ?6",
                 {classId, own ? caller.memberId : std::string(), keyword, LikePattern(keyword),
                  size, page * size})) {
            Json::Value item;
            item["id"] = row.Text("id");
            item["courseClassName"] = row.Text("class_name");
            item["problemTitle"] = row.Text("title");
            // solved is stored as an integer; any nonzero value reports true.
            item["problemState"] = row.Int("solved") != 0;
            item["createName"] = row.Text("create_name");
            item["createDate"] = row.Text("created");
            list.append(item);
        }
    }
    Json::Value reply(Json::objectValue);
    reply["netProblemList"] = list;
    reply["isExceedViewPageNum"] = exceeded;
    reply["status"] = caller.status;
    return reply;
}

// Returns the attachments of one question or answer in ord order. Table and key are spliced into
// the SQL text while the id is bound, and both callers here pass literal table and column names.
Json::Value Adjuncts(ServiceContext& ctx, const char* table, const char* key,
                     const std::string& id) {
    Json::Value list(Json::arrayValue);
    for (const Row& row : ctx.db.Query(
             std::string("SELECT url, type FROM ") + table + " WHERE " + key + " = ? ORDER BY ord",
             {id})) {
        Json::Value item;
        item["adjunctUrl"] = Reply::Url(ctx, row.Text("url"));
        item["adjunctType"] = row.Text("type");
        list.append(item);
    }
    return list;
}

Json::Value GetNetProblemInfo(const ApiRequest& req, ServiceContext& ctx) {
    const auto row = ctx.db.QueryOne(
        "SELECT p.*, k.name AS class_name FROM problems p "
        "JOIN course_classes k ON k.id = p.class_id WHERE p.id = ?",
        {req.Param("netProblemId")});
    // When no question has that id, p refers to an empty Row so the reply keeps its shape, and the
    // attachment list is left empty instead of being queried.
    const Row empty;
    const Row& p = row ? *row : empty;
    Json::Value reply(Json::objectValue);
    reply["id"] = p.Text("id");
    reply["courseClassName"] = p.Text("class_name");
    reply["problemTitle"] = p.Text("title");
    // Reply::Rich replaces each {{base}} marker in the stored HTML with the service address.
    reply["problemContent"] = Reply::Rich(ctx, p.Text("content"));
    reply["problemState"] = p.Int("solved") != 0;
    reply["createName"] = p.Text("create_name");
    reply["createDate"] = p.Text("created");
    reply["netAnswerAdjunctList"] =
        row ? Adjuncts(ctx, "problem_adjuncts", "problem_id", p.Text("id"))
            : Json::Value(Json::arrayValue);
    reply["status"] = "0";
    return reply;
}

// Answers come oldest first, with id breaking ties. Each answer queries its own attachments, so a
// question with n answers costs n+1 queries.
Json::Value GetNetAnswerList(const ApiRequest& req, ServiceContext& ctx) {
    Json::Value list(Json::arrayValue);
    for (const Row& row :
         ctx.db.Query("SELECT id, content, user_type, create_name, created FROM answers "
                      "WHERE problem_id = ? ORDER BY created, id",
                      {req.Param("netProblemId")})) {
        Json::Value item;
        item["answerContent"] = Reply::Rich(ctx, row.Text("content"));
        item["userType"] = static_cast<int>(row.Int("user_type"));
        item["createName"] = row.Text("create_name");
        item["createDate"] = row.Text("created");
        item["netAnswerAdjunctList"] =
            Adjuncts(ctx, "answer_adjuncts", "answer_id", row.Text("id"));
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["netAnswerList"] = list;
    reply["status"] = "0";
    return reply;
}

// Plain text the member typed becomes a paragraph; markup is escaped so that a post
// cannot inject links or pictures of its own.
std::string PostText(const std::string& text) {
    // For example "a<b\r\nc" becomes "<p>a&lt;b</p><p>c</p>".
    std::string html = "<p>";
    for (char c : text) {
        switch (c) {
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '&':
                html += "&amp;";
                break;
            case '"':
                html += "&quot;";
                break;
            // Carriage returns are dropped, so a CRLF break yields one paragraph break, not two.
            case '\r':
                break;
            case '\n':
                html += "</p><p>";
                break;
            default:
                html += c;
        }
    }
    return html + "</p>";
}

// The limit is in bytes because size() counts bytes, so text made of three-byte characters reaches
// it at about 1333 characters.
constexpr size_t kMaxPostBytes = 4000;

Json::Value DoNetProblem(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    // Guests are turned away with the sign-in message and the caller's status before anything else
    // is read.
    if (!caller.SignedIn()) return Reply::Action(false, caller.NeedSignInMessage(), caller.status);
    const auto member = Members::ById(ctx.db, caller.memberId);
    // A can_ask of 0 withholds the right to ask; GetNetProblemPower applies the same test.
    if (member->Int("can_ask") == 0)
        return Reply::Action(false, "您的账号暂无提问权限，请联系客服", "0");
    const std::string classId = req.Param("courseClassId");
    const std::string title = req.Param("problemTitle");
    const std::string content = req.Param("problemContent");
    // The class must exist and be level 2, the same level that GetNetProblemClass lists.
    if (!ctx.db.QueryOne("SELECT 1 FROM course_classes WHERE id = ? AND level = 2", {classId}))
        return Reply::Action(false, "请选择问题分类", "0");
    if (title.empty()) return Reply::Action(false, "问题标题不可为空", "0");
    if (content.empty()) return Reply::Action(false, "问题内容不可为空", "0");
    // The title is limited to 300 bytes and the content to kMaxPostBytes. Both are measured before
    // PostText escapes the content, so the stored HTML may be longer.
    if (title.size() > 300 || content.size() > kMaxPostBytes)
        return Reply::Action(false, "问题内容过长", "0");
    // Upload limits are checked against the member row before the transaction opens, so a refusal
    // writes nothing. A nonempty text is the reason shown to the member.
    const std::string refused = UploadStore::CheckLimits(*member, req.files);
    if (!refused.empty()) return Reply::Action(false, refused, "0");

    Transaction tx(ctx.db);
    // The new id is one above the largest numeric id, starting at 9001 on an empty table; if 9005
    // is the largest, the next is 9006. It is chosen after the transaction opens, so choosing and
    // inserting belong to the same transaction.
    const std::string id = ctx.db
                               .QueryOne(
                                   "SELECT CAST(COALESCE(MAX(CAST(id AS INTEGER)), 9000) + 1 AS "
                                   "TEXT) AS id FROM problems")
                               ->Text("id");
    std::vector<StoredUpload> stored;
    // Uploads are stored under "p" plus the id before the row is inserted. If storing fails, the
    // handler returns without reaching Commit.
    if (!ctx.uploads.Store("p" + id, req.files, &stored))
        return Reply::Action(false, "附件保存失败", "0");
    ctx.db.Execute(
        "INSERT INTO problems (id, class_id, member_id, create_name, title, content, "
        "solved, created) VALUES (?, ?, ?, ?, ?, ?, 0, ?)",
        {id, classId, caller.memberId, member->Text("name"), title, PostText(content),
         ServiceContext::NowText()});
    // Attachments get ord 1, 2, … in upload order, which is the order Adjuncts reads them back.
    for (size_t i = 0; i < stored.size(); ++i)
        ctx.db.Execute(
            "INSERT INTO problem_adjuncts (problem_id, ord, url, type) VALUES (?, ?, ?, ?)",
            {id, static_cast<std::int64_t>(i + 1), stored[i].url, stored[i].type});
    tx.Commit();
    return Reply::Action(true, "提问成功", "0");
}

Json::Value DoNetAnswer(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    if (!caller.SignedIn()) return Reply::Action(false, caller.NeedSignInMessage(), caller.status);
    const auto member = Members::ById(ctx.db, caller.memberId);
    const std::string problemId = req.Param("netProblemId");
    const std::string content = req.Param("answerContent");
    // Unlike asking, answering does not test can_ask. The question must exist before the content
    // is checked.
    if (!ctx.db.QueryOne("SELECT 1 FROM problems WHERE id = ?", {problemId}))
        return Reply::Action(false, "问题不存在", "0");
    if (content.empty()) return Reply::Action(false, "回复内容不可为空", "0");
    if (content.size() > kMaxPostBytes) return Reply::Action(false, "回复内容过长", "0");
    const std::string refused = UploadStore::CheckLimits(*member, req.files);
    if (!refused.empty()) return Reply::Action(false, refused, "0");

    Transaction tx(ctx.db);
    // The number after the leading letter is read from existing ids, so if A007 is the largest the
    // next is A008, and an empty table gives A001.
    const auto next = ctx.db.QueryOne(
        "SELECT COALESCE(MAX(CAST(substr(id, 2) AS INTEGER)), 0) + 1 AS n FROM answers");
    char id[16];
    // %03lld pads to at least three digits: 8 gives A008 and 1234 gives A1234, which still fits
    // the 16-byte buffer.
    std::snprintf(id, sizeof id, "A%03lld", static_cast<long long>(next->Int("n")));
    std::vector<StoredUpload> stored;
    // The upload name is "a" followed by the answer id, e.g. "aA008".
    if (!ctx.uploads.Store(std::string("a") + id, req.files, &stored))
        return Reply::Action(false, "附件保存失败", "0");
    // Answers posted here always get user_type 0.
    ctx.db.Execute(
        "INSERT INTO answers (id, problem_id, member_id, create_name, user_type, content, "
        "created) VALUES (?, ?, ?, ?, 0, ?, ?)",
        {std::string(id), problemId, caller.memberId, member->Text("name"), PostText(content),
         ServiceContext::NowText()});
    for (size_t i = 0; i < stored.size(); ++i)
        ctx.db.Execute(
            "INSERT INTO answer_adjuncts (answer_id, ord, url, type) VALUES (?, ?, ?, ?)",
            {std::string(id), static_cast<std::int64_t>(i + 1), stored[i].url, stored[i].type});
    tx.Commit();
    return Reply::Action(true, "回复成功", "0");
}

// Tells in advance whether DoNetProblem would pass its sign-in and can_ask tests, returning true
// with an empty message if so. The class, content and upload checks are not made here.
Json::Value GetNetProblemPower(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    if (!caller.SignedIn()) return Reply::Action(false, caller.NeedSignInMessage(), caller.status);
    const auto member = Members::ById(ctx.db, caller.memberId);
    if (member->Int("can_ask") == 0)
        return Reply::Action(false, "您的账号暂无提问权限，请联系客服", caller.status);
    return Reply::Action(true, "", caller.status);
}

// Lists only classes holding at least one of the signed-in member's questions, since the join with
// GROUP BY yields no row for empty classes. courseClassifyId optionally limits them to one parent.
// Guests get an empty list and a total of 0.
Json::Value GetMyNetProblemCourseClass(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    const std::string parent = req.Param("courseClassifyId");
    Json::Value list(Json::arrayValue);
    int total = 0;
    if (caller.SignedIn()) {
        for (const Row& row :
             ctx.db.Query("SELECT k.id, k.name, COUNT(*) AS n FROM problems p "
                          "JOIN course_classes k ON k.id = p.class_id "
                          "WHERE p.member_id = ? AND (? = '' OR k.pid = ?) GROUP BY k.id "
                          "ORDER BY k.pid, k.sort, k.id",
                          {caller.memberId, parent, parent})) {
            Json::Value item;
            item["id"] = row.Text("id");
            item["courseClassName"] = row.Text("name");
            item["problemCount"] = static_cast<int>(row.Int("n"));
            total += static_cast<int>(row.Int("n"));
            list.append(item);
        }
    }
    Json::Value reply(Json::objectValue);
    reply["courseClassList"] = list;
    reply["totalCount"] = total;
    reply["status"] = caller.status;
    return reply;
}

}  // namespace

// doNetProblem and doNetAnswer, the two handlers that read req.files, are registered with the
// extra true argument.
void ProblemInterfaces::Register(InterfaceRegistry& registry) {
    registry.Add("getNetProblemClass", GetNetProblemClass);
    registry.Add("getNetProblemList", GetNetProblemList);
    registry.Add("getNetProblemInfo", GetNetProblemInfo);
    registry.Add("getNetAnswerList", GetNetAnswerList);
    registry.Add("doNetProblem", DoNetProblem, true);
    registry.Add("doNetAnswer", DoNetAnswer, true);
    registry.Add("getNetProblemPower", GetNetProblemPower);
    registry.Add("getMyNetProblemCourseClass", GetMyNetProblemCourseClass);
}

}  // namespace demo
