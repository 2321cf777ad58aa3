/*
 * Asks the home-page data service about the current member's right to watch a course ware and
 * turns the reply into a ViewingRight with a default refusal text.
 */
#include "player/viewingright.h"

#include "core/globalmgr.h"
#include "httpmgr/homepagedatamgr.h"

namespace ts {

ViewingRight AskViewingRight(const std::string& cwid) {
    ActionReply reply;
    HomePageDataMgr::Instance().getNetCoursePower(GetMemberId(), cwid, reply);
    ViewingRight right;
    right.allowed = reply.result;
    right.status = reply.status;
    if (!reply.result) {
        right.refusal = reply.msg.empty() ? "无权限观看" : reply.msg;
    }
    return right;
}

}  // namespace ts
