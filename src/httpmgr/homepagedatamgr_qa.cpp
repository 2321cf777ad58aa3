// Q&A and resource wrappers.
#include "httpmgr/homepagedatamgr_call.h"

namespace ts {

// Like the exam wrappers, this sends one value under the interface name and returns Call's bool,
// with the reply filled by Call.
bool HomePageDataMgr::getNetProblemClass(Str courseClassId, ProblemClassReply& reply) {
    return Call("getNetProblemClass", {courseClassId}, reply);
}

bool HomePageDataMgr::getNetProblemList(Str courseClassId, std::int32_t pageNum,
                                        std::int32_t pageSize, Str memberId, Str proContent,
                                        std::int32_t flag, ProblemListReply& reply) {
    // Str and std::int32_t values are mixed here in this order. flag is a number here, unlike the
    // Str flag of getPaperQuestion.
    return Call("getNetProblemList", {courseClassId, pageNum, pageSize, memberId, proContent, flag},
                reply);
}

bool HomePageDataMgr::getNetProblemInfo(Str netProblemId, ProblemInfoReply& reply) {
    return Call("getNetProblemInfo", {netProblemId}, reply);
}

bool HomePageDataMgr::getNetAnswerList(Str netProblemId, AnswerListReply& reply) {
    return Call("getNetAnswerList", {netProblemId}, reply);
}

bool HomePageDataMgr::doNetProblem(Str memberId, Str courseClassId, Str problemTitle,
                                   Str problemContent, Files files, ActionReply& reply) {
    // Post is used instead of Call. The four text values go in the braced list, while files is a
    // separate argument, so the attachments travel apart from the named values.
    return Post("doNetProblem", {memberId, courseClassId, problemTitle, problemContent}, files,
                reply);
}

bool HomePageDataMgr::doNetAnswer(Str memberId, Str netProblemId, Str answerContent, Files files,
                                  ActionReply& reply) {
    // As in doNetProblem, the attachments are passed beside the three values rather than among
    // them.
    return Post("doNetAnswer", {memberId, netProblemId, answerContent}, files, reply);
}

bool HomePageDataMgr::getNetProblemPower(Str memberId, ActionReply& reply) {
    // The name starts with get, yet the reply is an ActionReply, the same type the do operations
    // fill.
    return Call("getNetProblemPower", {memberId}, reply);
}

bool HomePageDataMgr::getMyNetProblemCourseClass(Str memberId, Str courseClassifyId,
                                                 MyProblemClassReply& reply) {
    return Call("getMyNetProblemCourseClass", {memberId, courseClassifyId}, reply);
}

bool HomePageDataMgr::querySubTitle(Str courseClassifyId, SubTitleReply& reply) {
    return Call("querySubTitle", {courseClassifyId}, reply);
}

bool HomePageDataMgr::queryAttr(Str id, AttrReply& reply) {
    return Call("queryAttr", {id}, reply);
}

bool HomePageDataMgr::isPriviDownloadAttr(Str id, Str memberId, Str type, Str extend,
                                          ActionReply& reply) {
    // Four Str values in this order. type and extend are passed through as given, with no check
    // here.
    return Call("isPriviDownloadAttr", {id, memberId, type, extend}, reply);
}

}  // namespace ts
