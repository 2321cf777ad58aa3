/*
 * Serves the course side of the client API: classification trees, the home page, banners, course
 * and course-ware lists, collections, and watch, download and handout rights checks. Each handler
 * reads string parameters from an ApiRequest, runs bound-parameter queries through ctx.db and
 * builds a Json::Value reply. That reply's "status" is either "0" or, in handlers that resolve a
 * Caller, that caller's status. Handlers that depend on who is asking first call Caller::Resolve,
 * then pass the caller to Rights checks and, for views, to PlayLog::Record. Register binds each
 * handler to its interface name, with two names sharing Collect.
 */
#include "courseinterfaces.h"

#include "apirequest.h"
#include "caller.h"
#include "database.h"
#include "interfaceregistry.h"
#include "playlog.h"
#include "reply.h"
#include "rights.h"
#include "runtimesettings.h"
#include "servicecontext.h"

namespace demo {

namespace {

Json::Value GetCourseClassify(const ApiRequest& req, ServiceContext& ctx) {
    const std::string pid = req.Param("pId");
    const std::string level = req.Param("courseClassLevel");
    // Without a level the children of pId are listed, or the one-level classifications.
    Rows rows;
    // A level takes precedence over pId. For example, courseClassLevel "2" with an empty pId lists
    // every level-2 class, because "? = ''" lets the parent filter pass. With pId "7" as well,
    // only the level-2 children of 7 are listed. The level is compared as text because parameters
    // arrive as strings.
    if (!level.empty())
        rows = ctx.db.Query(
            "SELECT id, level, name, icon FROM course_classes "
            "WHERE CAST(level AS TEXT) = ? AND (? = '' OR pid = ?) AND level > 0 "
            "ORDER BY sort, id",
            {level, pid, pid});
    else if (!pid.empty())
        rows = ctx.db.Query(
            "SELECT id, level, name, icon FROM course_classes WHERE pid = ? "
            "ORDER BY sort, id",
            {pid});
    else
        rows = ctx.db.Query(
            "SELECT id, level, name, icon FROM course_classes WHERE level = 1 "
            "ORDER BY sort, id");
    Json::Value list(Json::arrayValue);
    for (const Row& row : rows) {
        Json::Value item;
        item["id"] = row.Text("id");
        item["courseClassLevel"] = row.Text("level");
        item["courseClassName"] = row.Text("name");
        // Icons are stored as paths and turned into client URLs through Reply::Url.
        item["litimg"] = Reply::Url(ctx, row.Text("icon"));
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["courseClassList"] = list;
    reply["status"] = "0";
    return reply;
}

// Returns the whole classification table flat, with each item carrying its pId so the client can
// rebuild the tree. Sorting by level, then parent, keeps siblings together in their sort order.
Json::Value GetAllCourseClass(const ApiRequest&, ServiceContext& ctx) {
    Json::Value list(Json::arrayValue);
    for (const Row& row : ctx.db.Query("SELECT id, pid, level, name, icon FROM course_classes "
                                       "ORDER BY level, pid, sort, id")) {
        Json::Value item;
        item["id"] = row.Text("id");
        item["pId"] = row.Text("pid");
        item["courseClassLevel"] = row.Text("level");
        item["courseClassName"] = row.Text("name");
        item["litimg"] = Reply::Url(ctx, row.Text("icon"));
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["courseClassList"] = list;
    reply["status"] = "0";
    return reply;
}

// Builds a home list of the given kind in h.sort order. The hot list also carries the teacher name
// and the view count under the key "loohNum". The image is not stored but derived from the course
// id: course_id 12 gives "/files/img/course-12.png".
Json::Value HomeCourses(ServiceContext& ctx, const std::string& kind, bool hot) {
    Json::Value list(Json::arrayValue);
    for (const Row& row :
         ctx.db.Query("SELECT w.id, w.name, w.look_num, w.course_id, t.name AS teacher "
                      "FROM home_courses h JOIN coursewares w ON w.id = h.courseware_id "
                      "JOIN courses c ON c.id = w.course_id JOIN teachers t ON t.id = c.teacher_id "
                      "WHERE h.kind = ? ORDER BY h.sort",
                      {kind})) {
        Json::Value item;
        item["id"] = row.Text("id");
        item["netCourseName"] = row.Text("name");
        if (hot) {
            item["courseTeacher"] = row.Text("teacher");
            item["loohNum"] = row.Text("look_num");
        }
        item["litimg"] = Reply::Url(ctx, "/files/img/course-" + row.Text("course_id") + ".png");
        list.append(item);
    }
    return list;
}

Json::Value GetHomePageData(const ApiRequest& req, ServiceContext& ctx) {
    Json::Value reply(Json::objectValue);
    reply["hotNetCourseList"] = HomeCourses(ctx, "hot", true);
    reply["recomNetCourseList"] = HomeCourses(ctx, "recom", false);
    // Only pinned informs (top = 1) are listed, newest first.
    Json::Value informs(Json::arrayValue);
    for (const Row& row :
         ctx.db.Query("SELECT id, title, st FROM informs WHERE top = 1 ORDER BY created DESC")) {
        Json::Value item;
        item["id"] = row.Text("id");
        item["title"] = row.Text("title");
        item["st"] = row.Text("st");
        informs.append(item);
    }
    reply["topInformList"] = informs;
    const std::string version = req.Param("version");
    const std::string current = ctx.settings.Get().serviceVersion;
    // The upgrade flag is set only when the client sends a version and Reply::CompareVersions
    // ranks it below the configured serviceVersion. With no version, no upgrade is offered and
    // upgradesUrl stays empty.
    const bool upgrade = !version.empty() && Reply::CompareVersions(version, current) < 0;
    reply["upgradesFlag"] = upgrade;
    reply["upgradesUrl"] = upgrade ? Reply::PackageUrl(ctx, current) : "";
    reply["status"] = "0";
    return reply;
}

// Returns the section's banners for one classification if there are any, otherwise the section's
// general banners, whose class_id is empty. An empty classId skips the first query, so rows stays
// empty and the fallback runs. A class with no banners of its own also falls back.
Json::Value Banners(ServiceContext& ctx, const std::string& section, const std::string& classId) {
    Rows rows;
    if (!classId.empty())
        rows = ctx.db.Query(
            "SELECT image, st FROM banners WHERE section = ? AND class_id = ? "
            "ORDER BY sort",
            {section, classId});
    if (rows.empty())
        rows = ctx.db.Query(
            "SELECT image, st FROM banners WHERE section = ? AND class_id = '' "
            "ORDER BY sort",
            {section});
    Json::Value list(Json::arrayValue);
    for (const Row& row : rows) {
        Json::Value item;
        item["url"] = Reply::Url(ctx, row.Text("image"));
        // st is sent as an integer; text that is not numeric reads as 0 through Row::Int.
        item["st"] = static_cast<int>(row.Int("st"));
        list.append(item);
    }
    return list;
}

Json::Value GetFirstCycleImg(const ApiRequest&, ServiceContext& ctx) {
    Json::Value reply(Json::objectValue);
    reply["firstCycleImg"] = Banners(ctx, "home", "");
    reply["status"] = "0";
    return reply;
}

Json::Value GetCycleImg(const ApiRequest& req, ServiceContext& ctx) {
    const std::string function = req.Param("function");
    // A "home" function gets an empty list here, because home banners are served by
    // GetFirstCycleImg. Any other value is used as the banner section and filtered by courseClass.
    Json::Value reply(Json::objectValue);
    // function: 1 course pages and download centre, 2 exams, 3 Q&A.
    reply["cycleImgList"] = function == "home" ? Json::Value(Json::arrayValue)
                                               : Banners(ctx, function, req.Param("courseClass"));
    reply["status"] = "0";
    return reply;
}

Json::Value GetNetCourseList(const ApiRequest& req, ServiceContext& ctx) {
    const std::string classId = req.Param("courseClassifyId");
    // A one-level id lists the courses of all its two-level classifications.
    const Rows rows = ctx.db.Query(
        "SELECT c.id, c.name, c.grp, k.id AS class_id, k.name AS class_name FROM courses c "
        "JOIN course_classes k ON k.id = c.class_id "
        "WHERE c.class_id = ? OR k.pid = ? ORDER BY c.grp, k.sort, c.sort, c.id",
        {classId, classId});
    Json::Value groups(Json::arrayValue);
    // Consecutive rows with the same grp are packed into one group object; -1 means no row has
    // been seen yet. Trace grp values 1, 1, 2: the first two rows go into courses. The third sees
    // a change, flushes [a, b] as a group and starts a new list, and the check after the loop
    // flushes [c]. With no rows, group stays -1 and the list is empty.
    std::int64_t group = -1;
    Json::Value courses(Json::arrayValue);
    for (const Row& row : rows) {
        if (row.Int("grp") != group && group != -1) {
            Json::Value item;
            item["netCourseList"] = courses;
            groups.append(item);
            courses = Json::Value(Json::arrayValue);
        }
        group = row.Int("grp");
        Json::Value course;
        course["netCourseId"] = row.Text("id");
        course["netCourseName"] = row.Text("name");
        course["courseClassId"] = row.Text("class_id");
        course["courseClassName"] = row.Text("class_name");
        course["litimg"] = Reply::Url(ctx, "/files/img/course-" + row.Text("id") + ".png");
        courses.append(course);
    }
    // Flushes the last group; it is skipped when the query returned nothing, so no empty group is
    // sent.
    if (group != -1) {
        Json::Value item;
        item["netCourseList"] = courses;
        groups.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["list"] = groups;
    reply["status"] = "0";
    return reply;
}

// Short-circuit evaluation means signed-out callers skip the query and always read as not
// collected. kind uses the flag numbers of doCollect.
bool IsCollected(ServiceContext& ctx, const Caller& caller, int kind, const std::string& id) {
    return caller.SignedIn() &&
           ctx.db
               .QueryOne(
                   "SELECT 1 FROM collections WHERE member_id = ? AND kind = ? AND item_id = ?",
                   {caller.memberId, static_cast<std::int64_t>(kind), id})
               .has_value();
}

// Lists a course's wares in w.ord order, with per-ware look and download answers from Rights given
// the ware's state, its download level and the course id. The list is built for signed-out callers
// too, and status comes from caller.status rather than a fixed "0".
Json::Value GetNetCourse(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    const std::string courseId = req.Param("netCourseListId");
    Json::Value list(Json::arrayValue);
    int turn = 0;
    for (const Row& row :
         ctx.db.Query("SELECT w.id, w.name, w.catalog_id, w.state, w.download, w.ord, w.video, "
                      "w.image, t.name AS teacher "
                      "FROM coursewares w JOIN courses c ON c.id = w.course_id "
                      "JOIN teachers t ON t.id = c.teacher_id WHERE w.course_id = ? ORDER BY w.ord",
                      {courseId})) {
        const int state = static_cast<int>(row.Int("state"));
        Json::Value item;
        item["id"] = row.Text("id");
        item["netCourseName"] = row.Text("name");
        item["catalogId"] = row.Text("catalog_id");
        // turn is the zero-based row position passed as MixedBool's second argument.
        item["isCollect"] = Reply::MixedBool(IsCollected(ctx, caller, 0, row.Text("id")), turn++);
        item["litimg"] = Reply::Url(ctx, row.Text("image"));
        item["state"] = state;
        item["teacher"] = row.Text("teacher");
        item["netCourseOrder"] = static_cast<int>(row.Int("ord"));
        item["playUrl"] = Reply::Url(ctx, row.Text("video"));
        item["look"] = Rights::CanWatch(ctx.db, caller, state, courseId);
        item["download"] = Rights::CanDownloadVideo(
            ctx.db, caller, state, static_cast<int>(row.Int("download")), courseId);
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["netCourseList"] = list;
    reply["status"] = caller.status;
    return reply;
}

// Loads one course ware joined with its course and teacher, or nullopt when the id is unknown. The
// info, rights and handout handlers all use it, so they read the same columns.
std::optional<Row> Courseware(ServiceContext& ctx, const std::string& id) {
    return ctx.db.QueryOne(
        "SELECT w.id, w.name, w.state, w.download, w.video, w.handout, w.look_num, w.remark, "
        "w.course_id, "
        "c.name AS course_name, t.name AS teacher, t.photo AS teacher_photo, t.info AS "
        "teacher_info "
        "FROM coursewares w JOIN courses c ON c.id = w.course_id "
        "JOIN teachers t ON t.id = c.teacher_id WHERE w.id = ?",
        {id});
}

Json::Value GetNetCourseInfo(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    Json::Value list(Json::arrayValue);
    // An unknown netCourseId yields an empty netCourseInfoList, not an error reply.
    if (const auto row = Courseware(ctx, req.Param("netCourseId"))) {
        const std::string courseId = row->Text("course_id");
        const bool canWatch =
            Rights::CanWatch(ctx.db, caller, static_cast<int>(row->Int("state")), courseId);
        // flag=true: the client is about to play it, which counts as a view.
        if (req.Param("flag") == "true" && canWatch && caller.SignedIn())
            PlayLog::Record(ctx.db, caller.memberId, row->Text("id"));
        Json::Value item;
        // Without watch rights the play URL is withheld, while the handout link below needs only a
        // signed-in caller.
        item["playUrl"] = canWatch ? Reply::Url(ctx, row->Text("video")) : "";
        item["id"] = row->Text("id");
        item["remark"] = row->Text("remark");
        item["teacherPhoto"] = Reply::Url(ctx, row->Text("teacher_photo"));
        item["teacherInfo"] = row->Text("teacher_info");
        // This call passes look_num, not a row position, as MixedBool's second argument.
        item["isCollect"] = Reply::MixedBool(IsCollected(ctx, caller, 0, row->Text("id")),
                                             static_cast<int>(row->Int("look_num")));
        item["teacherName"] = row->Text("teacher");
        item["lookNum"] = static_cast<int>(row->Int("look_num"));
        item["document"] = caller.SignedIn() ? Reply::Url(ctx, row->Text("handout")) : "";
        item["name"] = row->Text("name");
        item["netCourseId"] = courseId;
        item["netCourseName"] = row->Text("course_name");
        item["netCourseImg"] = Reply::Url(ctx, "/files/img/course-" + courseId + ".png");
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["netCourseInfoList"] = list;
    reply["status"] = caller.status;
    return reply;
}

// Kinds of collected things, by the "flag" of doCollect: 0 course ware, 1 question, 2 live room.
bool CollectableExists(ServiceContext& ctx, const std::string& kind, const std::string& id) {
    // Any flag other than "0", "1" or "2" returns false, and Collect relies on that.
    if (kind == "0")
        return ctx.db.QueryOne("SELECT 1 FROM coursewares WHERE id = ?", {id}).has_value();
    if (kind == "1")
        return ctx.db.QueryOne("SELECT 1 FROM questions WHERE id = ?", {id}).has_value();
    if (kind == "2")
        return ctx.db.QueryOne("SELECT 1 FROM live_rooms WHERE id = ?", {id}).has_value();
    return false;
}

// Shared by doCollect and doCancelCollect. Sign-in is checked first, then existence, and the
// existence check guarantees kind is "0", "1" or "2", so std::stoi never sees non-numeric text.
// Adding uses INSERT OR IGNORE, so a repeat add that hits a constraint is skipped and still
// reports success. Cancelling reports success even when no row was deleted.
Json::Value Collect(const ApiRequest& req, ServiceContext& ctx, bool add) {
    const Caller caller = Caller::Resolve(req, ctx);
    if (!caller.SignedIn()) return Reply::Action(false, caller.NeedSignInMessage(), caller.status);
    const std::string kind = req.Param("flag");
    const std::string id = req.Param("thisId");
    if (!CollectableExists(ctx, kind, id)) return Reply::Action(false, "收藏的内容不存在", "0");
    const auto kindNumber = static_cast<std::int64_t>(std::stoi(kind));
    if (add) {
        ctx.db.Execute(
            "INSERT OR IGNORE INTO collections (member_id, kind, item_id, created) "
            "VALUES (?, ?, ?, ?)",
            {caller.memberId, kindNumber, id, ServiceContext::NowText()});
        return Reply::Action(true, "收藏成功", "0");
    }
    ctx.db.Execute("DELETE FROM collections WHERE member_id = ? AND kind = ? AND item_id = ?",
                   {caller.memberId, kindNumber, id});
    return Reply::Action(true, "取消收藏成功", "0");
}

Json::Value GetNetCoursePower(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    const auto row = Courseware(ctx, req.Param("netCourseId"));
    if (!row) return Reply::Action(false, "课件不存在", caller.status);
    const int state = static_cast<int>(row->Int("state"));
    // A failed check picks its message by sign-in state. Signed-out callers are asked to sign in;
    // signed-in ones are told the ware needs membership or a course purchase.
    if (!Rights::CanWatch(ctx.db, caller, state, row->Text("course_id"))) {
        if (!caller.SignedIn()) return Reply::Action(false, "请先登录后观看", caller.status);
        return Reply::Action(false, "该课件为会员专享内容，请开通会员或购买课程后观看",
                             caller.status);
    }
    // The right is asked right before a video is streamed: that is a view of it.
    if (caller.SignedIn()) PlayLog::Record(ctx.db, caller.memberId, row->Text("id"));
    return Reply::Action(true, "", caller.status);
}

// Unlike watching, downloading needs a signed-in caller before the rights check is made. On
// refusal, a download level of 2 or more gets the members-only message, and lower levels get the
// message that also offers buying the course. No view is recorded here.
Json::Value DownloadVideoPower(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    const auto row = Courseware(ctx, req.Param("netCourseId"));
    if (!row) return Reply::Action(false, "课件不存在", caller.status);
    if (!caller.SignedIn()) return Reply::Action(false, caller.NeedSignInMessage(), caller.status);
    if (!Rights::CanDownloadVideo(ctx.db, caller, static_cast<int>(row->Int("state")),
                                  static_cast<int>(row->Int("download")), row->Text("course_id")))
        return Reply::Action(false,
                             row->Int("download") >= 2
                                 ? "该视频仅限会员下载，请开通会员"
                                 : "您没有下载该视频的权限，请开通会员或购买课程",
                             caller.status);
    return Reply::Action(true, "", caller.status);
}

// The course ware whose handout a request means: the id of a course ware, or the id of a
// course (the client's course page asks for the course's handout), which stands for the
// handout of its first lesson that has one.
std::optional<Row> HandoutCourseware(ServiceContext& ctx, const std::string& id) {
    // Trace: an id that matches a course ware returns that ware. Otherwise the id is taken as a
    // course, and its lowest-ord ware with a non-empty handout is loaded. If neither exists, the
    // result is nullopt.
    if (auto row = Courseware(ctx, id)) return row;
    const auto first = ctx.db.QueryOne(
        "SELECT id FROM coursewares WHERE course_id = ? AND handout <> '' ORDER BY ord LIMIT 1",
        {id});
    return first ? Courseware(ctx, first->Text("id")) : std::nullopt;
}

Json::Value DownloadHandoutUrl(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    const auto row = HandoutCourseware(ctx, req.Param("netCourseId"));
    Json::Value reply(Json::objectValue);
    bool ok = false;
    std::string msg;
    // Checks run in order and the first failure sets msg: no ware, not signed in, no handout, then
    // no watch rights. Handout rights reuse CanWatch on the ware's state.
    if (!row)
        msg = "课件不存在";
    else if (!caller.SignedIn())
        msg = caller.NeedSignInMessage();
    else if (row->Text("handout").empty())
        msg = "该课件暂无讲义";
    else if (!Rights::CanWatch(ctx.db, caller, static_cast<int>(row->Int("state")),
                               row->Text("course_id")))
        msg = "该讲义为会员专享内容，请开通会员或购买课程后下载";
    else
        ok = true;
    reply["result"] = ok;
    // ok is true only when row exists, so row is dereferenced for the URL only in that case.
    reply["url"] = ok ? Reply::Url(ctx, row->Text("handout")) : "";
    reply["msg"] = msg;
    reply["status"] = caller.status;
    return reply;
}

}  // namespace

// Binds each handler to its interface name. doCollect and doCancelCollect wrap Collect with add
// set to true and false.
void CourseInterfaces::Register(InterfaceRegistry& registry) {
    registry.Add("getCourseClassify", GetCourseClassify);
    registry.Add("getAllCourseClass", GetAllCourseClass);
    registry.Add("getHomePageData", GetHomePageData);
    registry.Add("getFirstCycleImg", GetFirstCycleImg);
    registry.Add("getCycleImg", GetCycleImg);
    registry.Add("getNetCourseList", GetNetCourseList);
    registry.Add("getNetCourse", GetNetCourse);
    registry.Add("getNetCourseInfo", GetNetCourseInfo);
    registry.Add("doCollect",
                 [](const ApiRequest& r, ServiceContext& c) { return Collect(r, c, true); });
    registry.Add("doCancelCollect",
                 [](const ApiRequest& r, ServiceContext& c) { return Collect(r, c, false); });
    registry.Add("getNetCoursePower", GetNetCoursePower);
    registry.Add("downloadVideoPower", DownloadVideoPower);
    registry.Add("downloadHandoutUrl", DownloadHandoutUrl);
}

}  // namespace demo
