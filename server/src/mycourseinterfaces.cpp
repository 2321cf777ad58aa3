/*
 * Handlers for a member's own courses, classifications, collections, play history and home-page
 * notices, registered by request name. Every member handler first resolves the caller. A caller
 * who is not signed in gets the same reply shape with empty lists and the caller's status. The
 * shared kMyCourses subquery uses the numbered parameter ?1, so the single member id bound first
 * is reused by all three branches of the union.
 */
#include "mycourseinterfaces.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "apirequest.h"
#include "caller.h"
#include "database.h"
#include "interfaceregistry.h"
#include "reply.h"
#include "servicecontext.h"

namespace demo {

namespace {

// The member's courses: bought, watched or with a collected course ware (?1 = member id).
const char* kMyCourses =
    "SELECT course_id FROM member_courses WHERE member_id = ?1 "
    "UNION SELECT w.course_id FROM play_logs p JOIN coursewares w ON w.id = p.courseware_id "
    "WHERE p.member_id = ?1 "
    "UNION SELECT w.course_id FROM collections k JOIN coursewares w ON w.id = k.item_id "
    "WHERE k.member_id = ?1 AND k.kind = 0";

// Returns the caller's course classes, each holding its courses in a nested list.
Json::Value GetMyCourseClassify(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    Json::Value list(Json::arrayValue);
    if (caller.SignedIn()) {
        // ?2 is the optional courseClassifyId. When it is empty, classes under every parent are
        // returned; otherwise only classes whose pid equals it.
        const Rows rows = ctx.db.Query(
            std::string("SELECT c.id, c.name, k.id AS class_id, k.name AS class_name, k.icon "
                        "FROM courses c JOIN course_classes k ON k.id = c.class_id "
                        "WHERE c.id IN (") +
                kMyCourses + ") AND (?2 = '' OR k.pid = ?2) ORDER BY k.pid, k.sort, k.id, c.sort",
            {caller.memberId, req.Param("courseClassifyId")});
        for (const Row& row : rows) {
            // Rows come sorted by parent, class sort and class id, so all courses of one class are
            // adjacent. A new class entry starts only when class_id differs from the last entry's
            // id.
            if (list.empty() || list[list.size() - 1]["id"].asString() != row.Text("class_id")) {
                Json::Value cls;
                cls["id"] = row.Text("class_id");
                cls["courseClassName"] = row.Text("class_name");
                cls["litimg"] = Reply::Url(ctx, row.Text("icon"));
                cls["netCourseList"] = Json::Value(Json::arrayValue);
                list.append(cls);
            }
            Json::Value course;
            course["courseClassId"] = row.Text("class_id");
            course["courseClassName"] = row.Text("class_name");
            course["netCourseId"] = row.Text("id");
            // The course picture path is built from the course id rather than read from a column.
            course["litimg"] = Reply::Url(ctx, "/files/img/course-" + row.Text("id") + ".png");
            course["netCourseName"] = row.Text("name");
            list[list.size() - 1]["netCourseList"].append(course);
        }
    }
    Json::Value reply(Json::objectValue);
    reply["courseClassList"] = list;
    reply["status"] = caller.status;
    return reply;
}

// Returns the parent classes of every class the caller is involved in: through courses
// (kMyCourses), through test attempts via paper catalogs and lists, or through problems the caller
// posted.
Json::Value GetMyCourseClassifyLv1(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    Json::Value list(Json::arrayValue);
    if (caller.SignedIn()) {
        // pId: ids joined with ","; a root id stands for its one-level children.
        std::set<std::string> wanted;
        std::stringstream ids(req.Param("pId"));
        std::string id;
        // Empty items are dropped, so "3,,7" gives {3, 7}. An empty pId leaves the set empty and
        // disables the filter.
        while (std::getline(ids, id, ','))
            if (!id.empty()) wanted.insert(id);
        const Rows rows = ctx.db.Query(
            std::string("WITH mine(class_id) AS ("
                        "SELECT class_id FROM courses WHERE id IN (") +
                kMyCourses +
                ") UNION SELECT l.class_id FROM attempts a "
                "JOIN paper_catalogs p ON p.id = a.catalog_id JOIN paper_lists l ON l.id = "
                "p.list_id "
                "WHERE a.member_id = ?1 "
                "UNION SELECT class_id FROM problems WHERE member_id = ?1) "
                "SELECT DISTINCT k1.id, k1.pid, k1.name, k1.sort FROM course_classes k2 "
                "JOIN course_classes k1 ON k1.id = k2.pid WHERE k2.id IN (SELECT class_id FROM "
                "mine) "
                "ORDER BY k1.sort, k1.id",
            {caller.memberId});
        for (const Row& row : rows) {
            // A row passes when its own id is wanted, or when its pid is wanted. The second case
            // lets a root id bring in all its direct children.
            if (!wanted.empty() && !wanted.count(row.Text("id")) && !wanted.count(row.Text("pid")))
                continue;
            Json::Value item;
            item["id"] = row.Text("id");
            item["courseClassName"] = row.Text("name");
            list.append(item);
        }
    }
    Json::Value reply(Json::objectValue);
    reply["courseClassList"] = list;
    reply["status"] = caller.status;
    return reply;
}

Json::Value GetMyCollectList(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    const std::string kind = req.Param("flag");
    // limit and offset page through the one list that flag selects.
    const auto [limit, offset] = req.PageWindow();
    Json::Value courses(Json::arrayValue), questions(Json::arrayValue), rooms(Json::arrayValue);
    // Flag "0", "1" and "2" select collected course wares, questions and live rooms, which are
    // collection kinds 0, 1 and 2. Any other flag leaves all three lists empty.
    if (caller.SignedIn() && kind == "0") {
        for (const Row& row : ctx.db.Query(
                 "SELECT w.id, w.name, w.image, c.id AS course_id, c.name AS course_name, "
                 "t.name AS teacher FROM collections k JOIN coursewares w ON w.id = k.item_id "
                 "JOIN courses c ON c.id = w.course_id JOIN teachers t ON t.id = c.teacher_id "
                 "WHERE k.member_id = ? AND k.kind = 0 ORDER BY k.created DESC, w.id "
                 "LIMIT ? OFFSET ?",
                 {caller.memberId, limit, offset})) {
            Json::Value item;
            item["id"] = row.Text("id");
            item["courseName"] = row.Text("course_name");
            item["courseTeacher"] = row.Text("teacher");
            item["litimg"] = Reply::Url(ctx, row.Text("image"));
            item["netCourseId"] = row.Text("course_id");
            item["netCourseName"] = row.Text("name");
            courses.append(item);
        }
    } else if (caller.SignedIn() && kind == "1") {
        for (const Row& row : ctx.db.Query(
                 "SELECT q.id, b.title FROM collections k JOIN questions q ON q.id = k.item_id "
                 "JOIN question_bank b ON b.id = q.bank_id WHERE k.member_id = ? AND k.kind = 1 "
                 "ORDER BY k.created DESC, q.id LIMIT ? OFFSET ?",
                 {caller.memberId, limit, offset})) {
            Json::Value item;
            item["id"] = row.Text("id");
            // Question titles go through Reply::Rich, not plain text.
            item["questionTitle"] = Reply::Rich(ctx, row.Text("title"));
            questions.append(item);
        }
    } else if (caller.SignedIn() && kind == "2") {
        // Takes every live room column, so the fields below rely on the names name, image,
        // teacher, begin_date, begin_time and end_time.
        for (const Row& row : ctx.db.Query(
                 "SELECT r.* FROM collections k JOIN live_rooms r ON r.id = k.item_id "
                 "WHERE k.member_id = ? AND k.kind = 2 ORDER BY k.created DESC LIMIT ? OFFSET ?",
                 {caller.memberId, limit, offset})) {
            Json::Value item;
            item["id"] = row.Text("id");
            item["roomName"] = row.Text("name");
            item["litimg"] = Reply::Url(ctx, row.Text("image"));
            item["teacher"] = row.Text("teacher");
            item["liveBeginDate"] = row.Text("begin_date");
            item["liveBeginTime"] = row.Text("begin_time");
            item["liveEndTime"] = row.Text("end_time");
            rooms.append(item);
        }
    }
    // All three lists are always present, and two of them are always empty.
    Json::Value reply(Json::objectValue);
    reply["netCourseList"] = courses;
    reply["questionList"] = questions;
    reply["liveRoomList"] = rooms;
    reply["status"] = caller.status;
    return reply;
}

Json::Value VideoPlayLogList(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    Json::Value list(Json::arrayValue);
    if (caller.SignedIn()) {
        // The whole history is returned without paging, most recently counted play first.
        for (const Row& row : ctx.db.Query(
                 "SELECT w.id, w.name, w.image, p.play_time, p.play_count, c.id AS course_id, "
                 "c.name AS course_name, t.name AS teacher FROM play_logs p "
                 "JOIN coursewares w ON w.id = p.courseware_id JOIN courses c ON c.id = "
                 "w.course_id "
                 "JOIN teachers t ON t.id = c.teacher_id WHERE p.member_id = ? "
                 "ORDER BY p.updated DESC",
                 {caller.memberId})) {
            Json::Value item;
            item["id"] = row.Text("id");
            item["netCourseName"] = row.Text("name");
            item["teacher"] = row.Text("teacher");
            item["playTime"] = row.Text("play_time");
            item["img"] = Reply::Url(ctx, row.Text("image"));
            // This member's own play count for the course ware, not the course ware's overall
            // look_num.
            item["lookNum"] = static_cast<int>(row.Int("play_count"));
            item["netCourseId"] = row.Text("course_id");
            item["netCourseListName"] = row.Text("course_name");
            item["netCourseImg"] =
                Reply::Url(ctx, "/files/img/course-" + row.Text("course_id") + ".png");
            list.append(item);
        }
    }
    Json::Value reply(Json::objectValue);
    reply["netCourseList"] = list;
    reply["status"] = caller.status;
    return reply;
}

// Needs no sign-in. The status is always "0", and an unknown id gives empty title, date and
// details.
Json::Value GetTopInform(const ApiRequest& req, ServiceContext& ctx) {
    const auto row = ctx.db.QueryOne("SELECT title, created, details FROM informs WHERE id = ?",
                                     {req.Param("id")});
    Json::Value reply(Json::objectValue);
    reply["title"] = row ? row->Text("title") : "";
    reply["createDate"] = row ? row->Text("created") : "";
    reply["details"] = row ? Reply::Rich(ctx, row->Text("details")) : "";
    reply["status"] = "0";
    return reply;
}

}  // namespace

// The names given here are the request names that reach each handler.
void MyCourseInterfaces::Register(InterfaceRegistry& registry) {
    registry.Add("getMyCourseClassify", GetMyCourseClassify);
    registry.Add("getMyCourseClassifyLv1", GetMyCourseClassifyLv1);
    registry.Add("getMyCollectList", GetMyCollectList);
    registry.Add("videoPlayLogList", VideoPlayLogList);
    registry.Add("getTopInform", GetTopInform);
}

}  // namespace demo
