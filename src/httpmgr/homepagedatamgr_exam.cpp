// Exam wrappers.
#include "httpmgr/homepagedatamgr_call.h"

namespace ts {

// Each wrapper passes the interface name and its arguments to Call in the braced order and returns
// Call's result. Call fills reply, so what reply holds after a false return is up to Call.
bool HomePageDataMgr::getPaperList(Str courseClassId, PaperListReply& reply) {
    return Call("getPaperList", {courseClassId}, reply);
}

bool HomePageDataMgr::getMyPaper(Str courseClassifyId, Str memberId, PaperListReply& reply) {
    return Call("getMyPaper", {courseClassifyId, memberId}, reply);
}

bool HomePageDataMgr::getPaperCatalog(Str paperListId, Str memberId, PaperCatalogReply& reply) {
    return Call("getPaperCatalog", {paperListId, memberId}, reply);
}

bool HomePageDataMgr::getPaperQuestion(Str paperCatalogId, Str flag, Str paperListId, Str memberId,
                                       PaperQuestionReply& reply) {
    // All four values are Str, so swapping flag and paperListId would still compile. The braced
    // order alone decides which value goes where.
    return Call("getPaperQuestion", {paperCatalogId, flag, paperListId, memberId}, reply);
}

bool HomePageDataMgr::getQuestionInfo(Str id, Str memberId, bool isContinue,
                                      QuestionInfoReply& reply) {
    // isContinue sits in the same braced list as the strings, so the list's element type must
    // accept a bool as well as text.
    return Call("getQuestionInfo", {id, memberId, isContinue}, reply);
}

bool HomePageDataMgr::doQuestionLog(Str memberId, Str paperId, Str paperCatalogId, Str questionId,
                                    Str result, Str isCorrect, Str queScore, Str queTypeId,
                                    ActionReply& reply) {
    // Eight Str values in a fixed order. The compiler cannot catch a misplaced one, since every
    // slot has the same type.
    return Call(
        "doQuestionLog",
        {memberId, paperId, paperCatalogId, questionId, result, isCorrect, queScore, queTypeId},
        reply);
}

bool HomePageDataMgr::doQuestionPower(Str memberId, Str paperId, Str paperCatalogId,
                                      ActionReply& reply) {
    return Call("doQuestionPower", {memberId, paperId, paperCatalogId}, reply);
}

bool HomePageDataMgr::getErrorQuestionList(Str memberId, std::int32_t pageNum,
                                           std::int32_t pageSize, ErrorQuestionListReply& reply) {
    // pageNum and pageSize go as 32-bit integers, not as text.
    return Call("getErrorQuestionList", {memberId, pageNum, pageSize}, reply);
}

}  // namespace ts
