// Course and home-page interfaces: classifications, banners, home page, courses, videos,
// collections, rights and history.
#include "httpmgr/commonlayouts.h"
#include "httpmgr/courserecords.h"
#include "httpmgr/interfacecatalogue.h"

namespace ts {

namespace {

// Builds the reply layout shared by the two banner interfaces. The list key is a parameter because
// getFirstCycleImg names its image list "firstCycleImg" and getCycleImg names it "cycleImgList",
// while both fill CycleImageReply::images. Each image pairs a text url with an integer st, unlike
// the text st of the home page's notice items.
Layout<CycleImageReply> CycleImageLayout(const char* listKey) {
    using I = CycleImageItem;
    return {
        List(listKey, &CycleImageReply::images, Layout<I>{Text("url", &I::url), Int("st", &I::st)}),
        Text("status", &CycleImageReply::status)};
}

// Layout of getHomePageData: three lists of differently shaped course and notice items, the
// upgradesFlag boolean with its upgradesUrl text, and the status text. The key "loohNum" is bound
// as text to the member of the same spelling, whereas lookNum in the course info and play log
// layouts is bound as an integer.
Layout<HomePageReply> HomePageLayout() {
    using R = HomePageReply;
    using H = HotCourseItem;
    using C = RecomCourseItem;
    using T = TopInformItem;
    return {List("hotNetCourseList", &R::hotNetCourseList,
                 Layout<H>{Text("id", &H::id), Text("netCourseName", &H::netCourseName),
                           Text("courseTeacher", &H::courseTeacher), Text("loohNum", &H::loohNum),
                           Text("litimg", &H::litimg)}),
            List("recomNetCourseList", &R::recomNetCourseList,
                 Layout<C>{Text("id", &C::id), Text("netCourseName", &C::netCourseName),
                           Text("litimg", &C::litimg)}),
            List("topInformList", &R::topInformList,
                 Layout<T>{Text("id", &T::id), Text("title", &T::title), Text("st", &T::st)}),
            Bool("upgradesFlag", &R::upgradesFlag),
            Text("upgradesUrl", &R::upgradesUrl),
            Text("status", &R::status)};
}

// Layout of getNetCourse: one list of videos, each mixing text, integer (state, netCourseOrder)
// and boolean (isCollect, look, download) members, plus status. The key "netCourseList" recurs in
// the my-course, collection and play-log layouts with a different item record each time, so the
// key alone does not tell which record a reply fills.
Layout<NetCourseReply> NetCourseLayout() {
    using V = CourseVideoItem;
    return {List("netCourseList", &NetCourseReply::netCourseList,
                 Layout<V>{Text("id", &V::id), Text("netCourseName", &V::netCourseName),
                           Text("catalogId", &V::catalogId), Bool("isCollect", &V::isCollect),
                           Text("litimg", &V::litimg), Int("state", &V::state),
                           Text("teacher", &V::teacher), Int("netCourseOrder", &V::netCourseOrder),
                           Text("playUrl", &V::playUrl), Bool("look", &V::look),
                           Bool("download", &V::download)}),
            Text("status", &NetCourseReply::status)};
}

// Layout of getNetCourseInfo: the detail list under "netCourseInfoList", where lookNum is the only
// integer, isCollect the only boolean and every other member text.
Layout<NetCourseInfoReply> NetCourseInfoLayout() {
    using I = NetCourseInfoItem;
    return {
        List("netCourseInfoList", &NetCourseInfoReply::netCourseInfoList,
             Layout<I>{Text("playUrl", &I::playUrl), Text("id", &I::id), Text("remark", &I::remark),
                       Text("teacherPhoto", &I::teacherPhoto), Text("teacherInfo", &I::teacherInfo),
                       Bool("isCollect", &I::isCollect), Text("teacherName", &I::teacherName),
                       Int("lookNum", &I::lookNum), Text("document", &I::document),
                       Text("name", &I::name), Text("netCourseId", &I::netCourseId),
                       Text("netCourseName", &I::netCourseName),
                       Text("netCourseImg", &I::netCourseImg)}),
        Text("status", &NetCourseInfoReply::status)};
}

// Layout of getMyCourseClassify, the only one in this table nested two levels deep: each class
// item holds its own "netCourseList" array, so a reply yields classes that each own a vector of
// courses.
Layout<MyCourseClassifyReply> MyCourseClassifyLayout() {
    using C = MyCourseClassItem;
    using N = MyNetCourseItem;
    return {List("courseClassList", &MyCourseClassifyReply::courseClassList,
                 Layout<C>{Text("id", &C::id), Text("courseClassName", &C::courseClassName),
                           Text("litimg", &C::litimg),
                           List("netCourseList", &C::netCourseList,
                                Layout<N>{Text("courseClassId", &N::courseClassId),
                                          Text("courseClassName", &N::courseClassName),
                                          Text("netCourseId", &N::netCourseId),
                                          Text("litimg", &N::litimg),
                                          Text("netCourseName", &N::netCourseName)})}),
            Text("status", &MyCourseClassifyReply::status)};
}

// Layout of getMyCollectList: one reply carries three independent lists (courses, questions, live
// rooms) under their own keys, beside a single status.
Layout<CollectListReply> CollectListLayout() {
    using R = CollectListReply;
    using C = CollectCourseItem;
    using Q = CollectQuestionItem;
    using L = LiveRoomItem;
    return {
        List("netCourseList", &R::netCourseList,
             Layout<C>{Text("id", &C::id), Text("courseName", &C::courseName),
                       Text("courseTeacher", &C::courseTeacher), Text("litimg", &C::litimg),
                       Text("netCourseId", &C::netCourseId),
                       Text("netCourseName", &C::netCourseName)}),
        List("questionList", &R::questionList,
             Layout<Q>{Text("id", &Q::id), Text("questionTitle", &Q::questionTitle)}),
        List("liveRoomList", &R::liveRoomList,
             Layout<L>{
                 Text("id", &L::id), Text("roomName", &L::roomName), Text("litimg", &L::litimg),
                 Text("teacher", &L::teacher), Text("liveBeginDate", &L::liveBeginDate),
                 Text("liveBeginTime", &L::liveBeginTime), Text("liveEndTime", &L::liveEndTime)}),
        Text("status", &R::status)};
}

// Layout of videoPlayLogList: history entries with lookNum as the only integer and every other
// member, playTime included, as text.
Layout<PlayLogReply> PlayLogLayout() {
    using P = PlayLogItem;
    return {List("netCourseList", &PlayLogReply::netCourseList,
                 Layout<P>{Text("id", &P::id), Text("netCourseName", &P::netCourseName),
                           Text("teacher", &P::teacher), Text("playTime", &P::playTime),
                           Text("img", &P::img), Int("lookNum", &P::lookNum),
                           Text("netCourseId", &P::netCourseId),
                           Text("netCourseListName", &P::netCourseListName),
                           Text("netCourseImg", &P::netCourseImg)}),
            Text("status", &PlayLogReply::status)};
}

}  // namespace

// The table is a function-local static, so it is built on the first call only, with initialisation
// that C++11 makes thread-safe, and every caller gets a reference to the same vector for the rest
// of the program.
const std::vector<InterfaceSpec>& CourseInterfaces() {
    using CL = CourseClassListReply;
    using CI = CourseClassItem;
    // Each entry gives the interface name, its method, its request parameters in order and the
    // layout of its reply; every entry here uses Get. Parameter kinds differ between entries that
    // share a name: flag is text for doCollect and doCancelCollect, a boolean for getNetCourseInfo
    // and an integer for getMyCollectList. getNetCourseList binds the two-level groups member
    // through ListOfLists, with "list" as the outer key and "netCourseList" as the inner one.
    static const std::vector<InterfaceSpec> table = {
        {"getCourseClassify",
         HttpMethod::Get,
         {TextParam("pId"), TextParam("courseClassLevel")},
         Layout<CL>{
             List("courseClassList", &CL::courseClassList,
                  Layout<CI>{Text("id", &CI::id), Text("courseClassLevel", &CI::courseClassLevel),
                             Text("courseClassName", &CI::courseClassName),
                             Text("litimg", &CI::litimg)}),
             Text("status", &CL::status)}},
        {"getAllCourseClass",
         HttpMethod::Get,
         {},
         Layout<CL>{List("courseClassList", &CL::courseClassList,
                         Layout<CI>{Text("id", &CI::id), Text("pId", &CI::pId),
                                    Text("courseClassLevel", &CI::courseClassLevel),
                                    Text("courseClassName", &CI::courseClassName),
                                    Text("litimg", &CI::litimg)}),
                    Text("status", &CL::status)}},
        {"getHomePageData", HttpMethod::Get, {TextParam("version")}, HomePageLayout()},
        {"getFirstCycleImg", HttpMethod::Get, {}, CycleImageLayout("firstCycleImg")},
        {"getCycleImg",
         HttpMethod::Get,
         {TextParam("function"), TextParam("courseClass")},
         CycleImageLayout("cycleImgList")},
        {"getNetCourseList",
         HttpMethod::Get,
         {TextParam("courseClassifyId")},
         Layout<NetCourseListReply>{
             ListOfLists("list", "netCourseList", &NetCourseListReply::groups,
                         Layout<NetCourseBrief>{
                             Text("netCourseId", &NetCourseBrief::netCourseId),
                             Text("netCourseName", &NetCourseBrief::netCourseName),
                             Text("courseClassId", &NetCourseBrief::courseClassId),
                             Text("courseClassName", &NetCourseBrief::courseClassName),
                             Text("litimg", &NetCourseBrief::litimg)}),
             Text("status", &NetCourseListReply::status)}},
        {"getNetCourse",
         HttpMethod::Get,
         {TextParam("netCourseListId"), TextParam("memberId")},
         NetCourseLayout()},
        {"getNetCourseInfo",
         HttpMethod::Get,
         {TextParam("netCourseId"), TextParam("memberId"), BoolParam("flag")},
         NetCourseInfoLayout()},
        {"doCollect",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("thisId"), TextParam("flag")},
         ActionReplyLayout()},
        {"doCancelCollect",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("thisId"), TextParam("flag")},
         ActionReplyLayout()},
        {"getNetCoursePower",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("netCourseId")},
         ActionReplyLayout()},
        {"downloadVideoPower",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("netCourseId")},
         ActionReplyLayout()},
        {"downloadHandoutUrl",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("netCourseId")},
         Layout<HandoutUrlReply>{
             Bool("result", &HandoutUrlReply::result), Text("url", &HandoutUrlReply::url),
             Text("msg", &HandoutUrlReply::msg), Text("status", &HandoutUrlReply::status)}},
        {"getMyCourseClassify",
         HttpMethod::Get,
         {TextParam("courseClassifyId"), TextParam("memberId")},
         MyCourseClassifyLayout()},
        {"getMyCourseClassifyLv1",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("pId")},
         Layout<CL>{
             List("courseClassList", &CL::courseClassList,
                  Layout<CI>{Text("id", &CI::id), Text("courseClassName", &CI::courseClassName)}),
             Text("status", &CL::status)}},
        {"getMyCollectList",
         HttpMethod::Get,
         {TextParam("memberId"), IntParam("pageNum"), IntParam("pageSize"), IntParam("flag")},
         CollectListLayout()},
        {"videoPlayLogList", HttpMethod::Get, {TextParam("memberId")}, PlayLogLayout()},
        // Known to the request layer, issued by no page.
        {"getTopInform",
         HttpMethod::Get,
         {TextParam("id")},
         Layout<TopInformReply>{
             Text("title", &TopInformReply::title), Text("createDate", &TopInformReply::createDate),
             Text("details", &TopInformReply::details), Text("status", &TopInformReply::status)}},
    };
    return table;
}

}  // namespace ts
