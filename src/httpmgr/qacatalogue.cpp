// Q&A, notices, resources and the remaining interfaces; the two posts live here.
#include "httpmgr/commonlayouts.h"
#include "httpmgr/interfacecatalogue.h"
#include "httpmgr/qarecords.h"

namespace ts {

namespace {

// Shared by ProblemInfoLayout and AnswerListLayout. Both read it from the key
// "netAnswerAdjunctList" into a member named adjuncts.
Layout<AdjunctItem> AdjunctLayout() {
    return {Text("adjunctUrl", &AdjunctItem::adjunctUrl),
            Text("adjunctType", &AdjunctItem::adjunctType)};
}

// Each entry ties a reply key to the record member it fills, and Text, Int, Bool or List gives the
// member's kind. List takes a nested layout for its items, here each class's id, name and
// queCount.
Layout<ProblemClassReply> ProblemClassLayout() {
    using I = ProblemClassItem;
    return {List("netProblemClassList", &ProblemClassReply::netProblemClassList,
                 Layout<I>{Text("netProblemClassId", &I::netProblemClassId),
                           Text("netProblemClassName", &I::netProblemClassName),
                           Int("queCount", &I::queCount)}),
            Int("totalCount", &ProblemClassReply::totalCount),
            Text("status", &ProblemClassReply::status)};
}

// problemState and isExceedViewPageNum are read with Bool, so they fill bool members.
Layout<ProblemListReply> ProblemListLayout() {
    using I = ProblemItem;
    return {List("netProblemList", &ProblemListReply::netProblemList,
                 Layout<I>{Text("id", &I::id), Text("courseClassName", &I::courseClassName),
                           Text("problemTitle", &I::problemTitle),
                           Bool("problemState", &I::problemState),
                           Text("createName", &I::createName), Text("createDate", &I::createDate)}),
            Bool("isExceedViewPageNum", &ProblemListReply::isExceedViewPageNum),
            Text("status", &ProblemListReply::status)};
}

// Key strings and member names need not match: the attachment list arrives under
// "netAnswerAdjunctList" and fills adjuncts.
Layout<ProblemInfoReply> ProblemInfoLayout() {
    using R = ProblemInfoReply;
    return {Text("id", &R::id),
            Text("courseClassName", &R::courseClassName),
            Text("problemTitle", &R::problemTitle),
            Text("problemContent", &R::problemContent),
            Bool("problemState", &R::problemState),
            Text("createName", &R::createName),
            Text("createDate", &R::createDate),
            List("netAnswerAdjunctList", &R::adjuncts, AdjunctLayout()),
            Text("status", &R::status)};
}

// There are two levels of lists here. Each answer in netAnswerList carries its own attachment
// list, read with the same AdjunctLayout.
Layout<AnswerListReply> AnswerListLayout() {
    using A = AnswerItem;
    return {List("netAnswerList", &AnswerListReply::netAnswerList,
                 Layout<A>{Text("answerContent", &A::answerContent), Int("userType", &A::userType),
                           Text("createName", &A::createName), Text("createDate", &A::createDate),
                           List("netAnswerAdjunctList", &A::adjuncts, AdjunctLayout())}),
            Text("status", &AnswerListReply::status)};
}

// Same shape as ProblemClassLayout (a list plus totalCount and status), but the list key is
// courseClassList and each item's count is problemCount.
Layout<MyProblemClassReply> MyProblemClassLayout() {
    using I = MyProblemClassItem;
    return {List("courseClassList", &MyProblemClassReply::courseClassList,
                 Layout<I>{Text("id", &I::id), Text("courseClassName", &I::courseClassName),
                           Int("problemCount", &I::problemCount)}),
            Int("totalCount", &MyProblemClassReply::totalCount),
            Text("status", &MyProblemClassReply::status)};
}

// A plain list of id and subTitle pairs plus the status.
Layout<SubTitleReply> SubTitleLayout() {
    using I = SubTitleItem;
    return {List("downlaodList", &SubTitleReply::downlaodList,
                 Layout<I>{Text("id", &I::id), Text("subTitle", &I::subTitle)}),
            Text("status", &SubTitleReply::status)};
}

// extend is kept as text; isPriviDownloadAttr sends a parameter of the same name.
Layout<AttrReply> AttrLayout() {
    using I = AttrItem;
    return {List("attrList", &AttrReply::attrList,
                 Layout<I>{Text("id", &I::id), Text("attrName", &I::attrName),
                           Text("attrAddress", &I::attrAddress), Text("extend", &I::extend)}),
            Text("status", &AttrReply::status)};
}

Layout<AiAnswerListReply> AiAnswerListLayout() {
    using I = AiAnswerItem;
    return {List("answerList", &AiAnswerListReply::answerList,
                 Layout<I>{Text("id", &I::id), Text("question", &I::question),
                           Text("answer", &I::answer)}),
            Text("status", &AiAnswerListReply::status)};
}

// informSum is read as an integer beside the list, separately from its items.
Layout<InformListReply> InformListLayout() {
    using I = InformItem;
    return {List("informList", &InformListReply::informList,
                 Layout<I>{Text("id", &I::id), Text("informTitle", &I::informTitle),
                           Text("createDate", &I::createDate)}),
            Int("informSum", &InformListReply::informSum),
            Text("status", &InformListReply::status)};
}

// Each dateList item pairs a flag with a createDate, both kept as text.
Layout<InformNewTimeReply> InformNewTimeLayout() {
    using I = InformDateItem;
    return {List("dateList", &InformNewTimeReply::dateList,
                 Layout<I>{Text("flag", &I::flag), Text("createDate", &I::createDate)}),
            Text("status", &InformNewTimeReply::status)};
}

// Flat: one record per reply with no list.
Layout<NewVersionReply> NewVersionLayout() {
    using R = NewVersionReply;
    return {Text("id", &R::id),
            Text("versionNo", &R::versionNo),
            Text("versionIntro", &R::versionIntro),
            Text("url", &R::url),
            Text("createDate", &R::createDate),
            Text("status", &R::status)};
}

// wayType and advisoryType are integers, while number is kept as text.
Layout<AdvisoryWayReply> AdvisoryWayLayout() {
    using I = AdvisoryWayItem;
    return {List("advisoryWayList", &AdvisoryWayReply::advisoryWayList,
                 Layout<I>{Int("wayType", &I::wayType), Int("advisoryType", &I::advisoryType),
                           Text("number", &I::number)}),
            Text("status", &AdvisoryWayReply::status)};
}

}  // namespace

// The table is built once, on the first call, as a function-local static. It is returned by
// reference, so callers can keep the reference for the rest of the run. Each entry gives the
// interface name, its HTTP method, its parameters in the order listed and the layout of its reply.
// Interfaces that only report an outcome share ActionReplyLayout.
const std::vector<InterfaceSpec>& QaInterfaces() {
    // ReplyCache keeps a reply only when the name is in its own list and the spec is a Get. From
    // this table that covers getNetProblemClass, getNetProblemList, getNetProblemInfo,
    // getNetAnswerList, getMyNetProblemCourseClass, querySubTitle, queryAttr, getInformList and
    // getAdvisoryWay. Entries with {} send no parameters.
    static const std::vector<InterfaceSpec> table = {
        {"getNetProblemClass", HttpMethod::Get, {TextParam("courseClassId")}, ProblemClassLayout()},
        {"getNetProblemList",
         HttpMethod::Get,
         {TextParam("courseClassId"), IntParam("pageNum"), IntParam("pageSize"),
          TextParam("memberId"), TextParam("proContent"), IntParam("flag")},
         ProblemListLayout()},
        {"getNetProblemInfo", HttpMethod::Get, {TextParam("netProblemId")}, ProblemInfoLayout()},
        {"getNetAnswerList", HttpMethod::Get, {TextParam("netProblemId")}, AnswerListLayout()},
        {"doNetProblem",
         HttpMethod::Post,
         {TextParam("memberId"), TextParam("courseClassId"), TextParam("problemTitle"),
          TextParam("problemContent")},
         ActionReplyLayout()},
        {"doNetAnswer",
         HttpMethod::Post,
         {TextParam("memberId"), TextParam("netProblemId"), TextParam("answerContent")},
         ActionReplyLayout()},
        {"getNetProblemPower", HttpMethod::Get, {TextParam("memberId")}, ActionReplyLayout()},
        {"getMyNetProblemCourseClass",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("courseClassifyId")},
         MyProblemClassLayout()},
        {"querySubTitle", HttpMethod::Get, {TextParam("courseClassifyId")}, SubTitleLayout()},
        {"queryAttr", HttpMethod::Get, {TextParam("id")}, AttrLayout()},
        {"isPriviDownloadAttr",
         HttpMethod::Get,
         {TextParam("id"), TextParam("memberId"), TextParam("type"), TextParam("extend")},
         ActionReplyLayout()},
        // Known to the request layer, issued by no page.
        {"getAiAnswerList", HttpMethod::Get, {TextParam("keyWord")}, AiAnswerListLayout()},
        {"getInformList",
         HttpMethod::Get,
         {TextParam("flag"), IntParam("pageNum"), IntParam("pageSize")},
         InformListLayout()},
        {"getInformNewTime", HttpMethod::Get, {}, InformNewTimeLayout()},
        {"getNewVersion", HttpMethod::Get, {}, NewVersionLayout()},
        {"getAdvisoryWay", HttpMethod::Get, {}, AdvisoryWayLayout()},
        {"doSaveOpinion",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("flag"), TextParam("feedContent"), TextParam("email"),
          TextParam("otherContact")},
         ActionReplyLayout()},
    };
    // Every call returns the same vector, not a copy.
    return table;
}

}  // namespace ts
