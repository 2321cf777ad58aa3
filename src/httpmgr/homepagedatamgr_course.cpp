// Course and home-page wrappers.
#include "httpmgr/homepagedatamgr_call.h"

namespace ts {

// Values are passed to ExecAccess in the order of the brace list, and the wrappers add no defaults
// of their own.
bool HomePageDataMgr::getCourseClassify(Str pId, Str courseClassLevel,
                                        CourseClassListReply& reply) {
    return Call("getCourseClassify", {pId, courseClassLevel}, reply);
}

bool HomePageDataMgr::getAllCourseClass(CourseClassListReply& reply) {
    // No parameters: an empty value list is passed.
    return Call("getAllCourseClass", {}, reply);
}

bool HomePageDataMgr::getHomePageData(Str version, HomePageReply& reply) {
    return Call("getHomePageData", {version}, reply);
}

bool HomePageDataMgr::getFirstCycleImg(CycleImageReply& reply) {
    return Call("getFirstCycleImg", {}, reply);
}

bool HomePageDataMgr::getCycleImg(Str function, Str courseClass, CycleImageReply& reply) {
    return Call("getCycleImg", {function, courseClass}, reply);
}

bool HomePageDataMgr::getNetCourseList(Str courseClassifyId, NetCourseListReply& reply) {
    return Call("getNetCourseList", {courseClassifyId}, reply);
}

bool HomePageDataMgr::getNetCourse(Str netCourseListId, Str memberId, NetCourseReply& reply) {
    // memberId comes second here but first in getNetCoursePower and downloadVideoPower, so each
    // list must follow its own interface.
    return Call("getNetCourse", {netCourseListId, memberId}, reply);
}

bool HomePageDataMgr::getNetCourseInfo(Str netCourseId, Str memberId, bool flag,
                                       NetCourseInfoReply& reply) {
    // flag is a bool here, unlike the text flags of doCollect and doCancelCollect.
    return Call("getNetCourseInfo", {netCourseId, memberId, flag}, reply);
}

bool HomePageDataMgr::doCollect(Str memberId, Str thisId, Str flag, ActionReply& reply) {
    return Call("doCollect", {memberId, thisId, flag}, reply);
}

bool HomePageDataMgr::doCancelCollect(Str memberId, Str thisId, Str flag, ActionReply& reply) {
    // Sends the same three values as doCollect; only the interface name differs.
    return Call("doCancelCollect", {memberId, thisId, flag}, reply);
}

bool HomePageDataMgr::getNetCoursePower(Str memberId, Str netCourseId, ActionReply& reply) {
    return Call("getNetCoursePower", {memberId, netCourseId}, reply);
}

bool HomePageDataMgr::downloadVideoPower(Str memberId, Str netCourseId, ActionReply& reply) {
    // Takes the same arguments in the same order as getNetCoursePower, and its reply is also the
    // generic ActionReply.
    return Call("downloadVideoPower", {memberId, netCourseId}, reply);
}

bool HomePageDataMgr::downloadHandoutUrl(Str memberId, Str netCourseId, HandoutUrlReply& reply) {
    // Unlike the two permission checks above, the reply is read into a HandoutUrlReply record
    // rather than ActionReply.
    return Call("downloadHandoutUrl", {memberId, netCourseId}, reply);
}

bool HomePageDataMgr::getMyCourseClassify(Str courseClassifyId, Str memberId,
                                          MyCourseClassifyReply& reply) {
    return Call("getMyCourseClassify", {courseClassifyId, memberId}, reply);
}

bool HomePageDataMgr::getMyCourseClassifyLv1(Str memberId, Str pId, CourseClassListReply& reply) {
    // memberId goes first and pId second, the reverse of getCourseClassify, which sends pId first.
    return Call("getMyCourseClassifyLv1", {memberId, pId}, reply);
}

bool HomePageDataMgr::getMyCollectList(Str memberId, std::int32_t pageNum, std::int32_t pageSize,
                                       std::int32_t flag, CollectListReply& reply) {
    // pageNum, pageSize and flag are passed as int32, so one brace list mixes text and numbers in
    // the RequestValues.
    return Call("getMyCollectList", {memberId, pageNum, pageSize, flag}, reply);
}

bool HomePageDataMgr::videoPlayLogList(Str memberId, PlayLogReply& reply) {
    // Only memberId is sent; unlike getMyCollectList, this request takes no page number or page
    // size.
    return Call("videoPlayLogList", {memberId}, reply);
}

}  // namespace ts
