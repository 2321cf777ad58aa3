// Exam interfaces: the paper tree, catalogues, questions, answer logging and error papers.
#include "httpmgr/commonlayouts.h"
#include "httpmgr/examrecords.h"
#include "httpmgr/interfacecatalogue.h"

namespace ts {

namespace {

// Both paper-tree layouts use this for the papers of each paper type; paperSize is read with
// IntFromText, not Int as the catalogue counts below are.
Layout<PaperItem> PaperLayout() {
    return {Text("paperListId", &PaperItem::paperListId),
            Text("paperListName", &PaperItem::paperListName),
            IntFromText("paperSize", &PaperItem::paperSize)};
}

// getPaperList: the types and papers of each item, then the item's own courseClassId.
Layout<PaperListReply> PaperListLayout() {
    using C = PaperClassItem;
    using T = PaperTypeItem;
    return {List("courseClasslist", &PaperListReply::courseClasslist,
                 Layout<C>{List("paperTypeList", &C::paperTypeList,
                                Layout<T>{Text("paperTypeId", &T::paperTypeId),
                                          Text("paperTypeName", &T::paperTypeName),
                                          List("paperList", &T::paperList, PaperLayout())}),
                           Text("courseClassId", &C::courseClassId)}),
            Text("status", &PaperListReply::status)};
}

// Unlike getPaperList, each course class here also maps id, courseClassName and litimg but does
// not map courseClassId, and paperTypeName comes before paperTypeId.
Layout<PaperListReply> MyPaperLayout() {
    using C = PaperClassItem;
    using T = PaperTypeItem;
    return {List("courseClasslist", &PaperListReply::courseClasslist,
                 Layout<C>{Text("id", &C::id), Text("courseClassName", &C::courseClassName),
                           Text("litimg", &C::litimg),
                           List("paperTypeList", &C::paperTypeList,
                                Layout<T>{Text("paperTypeName", &T::paperTypeName),
                                          Text("paperTypeId", &T::paperTypeId),
                                          List("paperList", &T::paperList, PaperLayout())})}),
            Text("status", &PaperListReply::status)};
}

// The catalogue comes as one flat list of nodes; nothing in this layout nests them, so any tree
// built from pId is left to the caller.
Layout<PaperCatalogReply> PaperCatalogLayout() {
    using I = PaperCatalogItem;
    return {
        List("paperCatalogList", &PaperCatalogReply::paperCatalogList,
             Layout<I>{Text("id", &I::id), Text("catalogName", &I::catalogName),
                       Text("pId", &I::pId), Int("count", &I::count), Int("didCount", &I::didCount),
                       Int("starLevel", &I::starLevel), Text("teacher", &I::teacher),
                       Int("memberNum", &I::memberNum), Bool("result", &I::result)}),
        Text("status", &PaperCatalogReply::status)};
}

// Not a list: every field sits at the top level of the reply beside status.
Layout<PaperQuestionReply> PaperQuestionLayout() {
    using R = PaperQuestionReply;
    return {Text("idString", &R::idString), Int("testTime", &R::testTime),
            Int("questionSum", &R::questionSum), Text("beforeQueids", &R::beforeQueids),
            Text("status", &R::status)};
}

Layout<QuestionInfoReply> QuestionInfoLayout() {
    using R = QuestionInfoReply;
    // Each answer option A to F is its own text field, so one reply can carry at most six options.
    return {Text("id", &R::id),
            Int("queTypeId", &R::queTypeId),
            Text("A", &R::A),
            Text("B", &R::B),
            Text("C", &R::C),
            Text("D", &R::D),
            Text("E", &R::E),
            Text("F", &R::F),
            Text("questionTitle", &R::questionTitle),
            Text("questionProblem", &R::questionProblem),
            Text("questionAnswer", &R::questionAnswer),
            Int("questionScore", &R::questionScore),
            Text("questionAnalysis", &R::questionAnalysis),
            Text("document", &R::document),
            Text("video", &R::video),
            Text("image", &R::image),
            Bool("isCollect", &R::isCollect),
            Text("beforeResult", &R::beforeResult),
            Text("status", &R::status)};
}

// getErrorQuestionList's reply uses the same key, paperCatalogList, as getPaperCatalog, but maps
// it onto ErrorCatalogItem, whose fields differ from PaperCatalogItem's.
Layout<ErrorQuestionListReply> ErrorQuestionListLayout() {
    using I = ErrorCatalogItem;
    return {List("paperCatalogList", &ErrorQuestionListReply::paperCatalogList,
                 Layout<I>{Text("id", &I::id), Text("catalogName", &I::catalogName),
                           Text("paperId", &I::paperId), Int("checkMany", &I::checkMany),
                           Int("checkOne", &I::checkOne), Text("createTime", &I::createTime)}),
            Text("status", &ErrorQuestionListReply::status)};
}

}  // namespace

const std::vector<InterfaceSpec>& ExamInterfaces() {
    // Function-local static: the table is built once, on the first call, even when several threads
    // call at once, and every later call returns the same vector.
    static const std::vector<InterfaceSpec> table = {
        {"getPaperList", HttpMethod::Get, {TextParam("courseClassId")}, PaperListLayout()},
        {"getMyPaper",
         HttpMethod::Get,
         {TextParam("courseClassifyId"), TextParam("memberId")},
         MyPaperLayout()},
        {"getPaperCatalog",
         HttpMethod::Get,
         {TextParam("paperListId"), TextParam("memberId")},
         PaperCatalogLayout()},
        {"getPaperQuestion",
         HttpMethod::Get,
         {TextParam("paperCatalogId"), TextParam("flag"), TextParam("paperListId"),
          TextParam("memberId")},
         PaperQuestionLayout()},
        {"getQuestionInfo",
         HttpMethod::Get,
         {TextParam("id"), TextParam("memberId"), BoolParam("isContinue")},
         QuestionInfoLayout()},
        {"doQuestionLog",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("paperId"), TextParam("paperCatalogId"),
          TextParam("questionId"), TextParam("result"), TextParam("isCorrect"),
          TextParam("queScore"), TextParam("queTypeId")},
         ActionReplyLayout()},
        {"doQuestionPower",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("paperId"), TextParam("paperCatalogId")},
         ActionReplyLayout()},
        {"getErrorQuestionList",
         HttpMethod::Get,
         {TextParam("memberId"), IntParam("pageNum"), IntParam("pageSize")},
         ErrorQuestionListLayout()},
        // Known to the request layer, issued by no page.
        {"isQuestionLog",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("paperListId"), TextParam("paperCatalogId")},
         LoginStateReplyLayout()},
    };
    return table;
}

}  // namespace ts
