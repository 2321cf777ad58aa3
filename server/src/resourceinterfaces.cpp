/*
 * Serves the download, notice, FAQ, version, contact and feedback interfaces. Most handlers run
 * one query on ctx.db, map each row to a JSON item and reply with status "0". The two that depend
 * on who asks, the download check and the feedback save, resolve the caller and echo caller.status
 * instead. Stored file addresses go through Reply::Url, and the version reply takes its number
 * from the runtime settings.
 */
#include "resourceinterfaces.h"

#include <algorithm>
#include <cstdlib>

#include "apirequest.h"
#include "caller.h"
#include "database.h"
#include "interfaceregistry.h"
#include "reply.h"
#include "rights.h"
#include "runtimesettings.h"
#include "servicecontext.h"

namespace demo {

namespace {

// Lists the resource groups of one class in sort order, with ids breaking ties.
Json::Value QuerySubTitle(const ApiRequest& req, ServiceContext& ctx) {
    Json::Value list(Json::arrayValue);
    for (const Row& row :
         ctx.db.Query("SELECT id, title FROM resource_groups WHERE class_id = ? ORDER BY sort, id",
                      {req.Param("courseClassifyId")})) {
        Json::Value item;
        item["id"] = row.Text("id");
        item["subTitle"] = row.Text("title");
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["downlaodList"] = list;  // the service's own spelling
    reply["status"] = "0";
    return reply;
}

Json::Value QueryAttr(const ApiRequest& req, ServiceContext& ctx) {
    Json::Value list(Json::arrayValue);
    // Lists the resources of one group; their file addresses become absolute through Reply::Url.
    for (const Row& row : ctx.db.Query(
             "SELECT id, name, file, extend FROM resources WHERE group_id = ? ORDER BY sort, id",
             {req.Param("id")})) {
        Json::Value item;
        item["id"] = row.Text("id");
        item["attrName"] = row.Text("name");
        item["attrAddress"] = Reply::Url(ctx, row.Text("file"));
        item["extend"] = row.Text("extend");
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["attrList"] = list;
    reply["status"] = "0";
    return reply;
}

// type: "0" to view a downloaded copy, "1" to download.
Json::Value IsPriviDownloadAttr(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    // The resource is looked up first, so an unknown id is reported as missing even to a guest.
    // Sign-in and the paid test come only after that.
    const auto row = ctx.db.QueryOne("SELECT paid FROM resources WHERE id = ?", {req.Param("id")});
    if (!row) return Reply::Action(false, "资源不存在", caller.status);
    if (!caller.SignedIn()) return Reply::Action(false, caller.NeedSignInMessage(), caller.status);
    // paid is nonzero for member-only resources, and Rights::CanUsePaid decides for this caller.
    if (!Rights::CanUsePaid(caller, row->Int("paid") != 0))
        return Reply::Action(false, "该资源为会员专享，请开通会员后下载", caller.status);
    return Reply::Action(true, "", caller.status);
}

Json::Value GetAiAnswerList(const ApiRequest& req, ServiceContext& ctx) {
    // Uses the same escaping as the question search: %, _ and backslash get a backslash so they
    // match literally. An empty keyWord gives "%%", which matches any text.
    std::string pattern = "%";
    for (char c : req.Param("keyWord")) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += "%";
    Json::Value list(Json::arrayValue);
    for (const Row& row :
         ctx.db.Query("SELECT id, question, answer FROM faq WHERE question LIKE ?1 ESCAPE '\\' "
                      "OR answer LIKE ?1 ESCAPE '\\' ORDER BY id",
                      {pattern})) {
        Json::Value item;
        item["id"] = row.Text("id");
        item["question"] = row.Text("question");
        item["answer"] = row.Text("answer");
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["answerList"] = list;
    reply["status"] = "0";
    return reply;
}

Json::Value GetInformList(const ApiRequest& req, ServiceContext& ctx) {
    const std::string flag = req.Param("flag");
    const auto [limit, offset] = req.PageWindow();
    Json::Value list(Json::arrayValue);
    // An empty flag lists notices of every flag. Limit and offset come from the request's paging
    // parameters.
    for (const Row& row :
         ctx.db.Query("SELECT id, title, created FROM informs WHERE ?1 = '' OR flag = ?1 "
                      "ORDER BY created DESC, id LIMIT ?2 OFFSET ?3",
                      {flag, limit, offset})) {
        Json::Value item;
        item["id"] = row.Text("id");
        item["informTitle"] = row.Text("title");
        item["createDate"] = row.Text("created");
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["informList"] = list;
    // informSum counts with the same flag filter but no paging, so the client can work out how
    // many pages there are.
    reply["informSum"] = static_cast<int>(
        ctx.db.QueryOne("SELECT COUNT(*) AS n FROM informs WHERE ?1 = '' OR flag = ?1", {flag})
            ->Int("n"));
    reply["status"] = "0";
    return reply;
}

Json::Value GetInformNewTime(const ApiRequest&, ServiceContext& ctx) {
    Json::Value list(Json::arrayValue);
    // Returns one row per flag with the latest created value among its notices.
    for (const Row& row : ctx.db.Query(
             "SELECT flag, MAX(created) AS latest FROM informs GROUP BY flag ORDER BY flag")) {
        Json::Value item;
        item["flag"] = row.Text("flag");
        item["createDate"] = row.Text("latest");
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["dateList"] = list;
    reply["status"] = "0";
    return reply;
}

Json::Value GetNewVersion(const ApiRequest&, ServiceContext& ctx) {
    // Only the newest version row is read, for its id, intro and date. The version number and
    // package address come from the settings, and an empty table leaves the row fields empty.
    const auto row = ctx.db.QueryOne("SELECT * FROM versions ORDER BY created DESC LIMIT 1");
    const std::string version = ctx.settings.Get().serviceVersion;
    Json::Value reply(Json::objectValue);
    reply["id"] = row ? row->Text("id") : "";
    reply["versionNo"] = version;
    reply["versionIntro"] = row ? row->Text("intro") : "";
    reply["url"] = Reply::PackageUrl(ctx, version);
    reply["createDate"] = row ? row->Text("created") : "";
    reply["status"] = "0";
    return reply;
}

Json::Value GetAdvisoryWay(const ApiRequest&, ServiceContext& ctx) {
    Json::Value list(Json::arrayValue);
    for (const Row& row :
         ctx.db.Query("SELECT way_type, advisory_type, number FROM advisory_ways ORDER BY sort")) {
        Json::Value item;
        item["wayType"] = static_cast<int>(row.Int("way_type"));
        item["advisoryType"] = static_cast<int>(row.Int("advisory_type"));
        item["number"] = row.Text("number");
        list.append(item);
    }
    Json::Value reply(Json::objectValue);
    reply["advisoryWayList"] = list;
    reply["status"] = "0";
    return reply;
}

Json::Value DoSaveOpinion(const ApiRequest& req, ServiceContext& ctx) {
    // Feedback is welcome from guests too; a stale member id is reported but not refused.
    const Caller caller = Caller::Resolve(req, ctx);
    const std::string content = req.Param("feedContent");
    if (content.empty()) return Reply::Action(false, "反馈内容不可为空", caller.status);
    // The limits are in bytes: 2000 for the content and 100 each for the email and other-contact
    // fields.
    if (content.size() > 2000 || req.Param("email").size() > 100 ||
        req.Param("otherContact").size() > 100)
        return Reply::Action(false, "反馈内容过长", caller.status);
    // flag and the contact fields are stored as sent.
    ctx.db.Execute(
        "INSERT INTO opinions (member_id, flag, content, email, other_contact, created) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {caller.memberId, req.Param("flag"), content, req.Param("email"), req.Param("otherContact"),
         ServiceContext::NowText()});
    return Reply::Action(true, "感谢您的反馈", caller.status);
}

}  // namespace

void ResourceInterfaces::Register(InterfaceRegistry& registry) {
    registry.Add("querySubTitle", QuerySubTitle);
    registry.Add("queryAttr", QueryAttr);
    registry.Add("isPriviDownloadAttr", IsPriviDownloadAttr);
    registry.Add("getAiAnswerList", GetAiAnswerList);
    registry.Add("getInformList", GetInformList);
    registry.Add("getInformNewTime", GetInformNewTime);
    registry.Add("getNewVersion", GetNewVersion);
    registry.Add("getAdvisoryWay", GetAdvisoryWay);
    registry.Add("doSaveOpinion", DoSaveOpinion);
}

}  // namespace demo
