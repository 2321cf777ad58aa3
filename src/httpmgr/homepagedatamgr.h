// One wrapper per interface the pages issue: each sends the request through UrlMgr, fills a
// fresh reply record, copies it to the caller's and returns true. Success or failure of the
// request is read from the record, never from the return value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "httpmgr/accountrecords.h"
#include "httpmgr/courserecords.h"
#include "httpmgr/examrecords.h"
#include "httpmgr/qarecords.h"
#include "httpmgr/requestvalues.h"

namespace ts {

class HomePageDataMgr {
  public:
    using Str = const std::string&;
    using Files = const std::vector<std::string>&;

    static HomePageDataMgr& Instance();

    // Account. The machine identifier arguments travel as deviceId on every URL anyway.
    bool doPwdLogin(Str userName, Str password, Str machineId, Str deviceModel, LoginReply& reply);
    bool doPhoLogin(Str phoneNum, Str code, Str machineId, Str deviceModel, LoginReply& reply);
    bool getQRCodeFlag(Str uuid, LoginReply& reply);
    // memberId is sent only for purpose "3".
    bool getCode(Str phoneNum, Str flag, Str memberId, ActionReply& reply);
    bool loginOut(Str memberId, Str machineId, std::string& status);
    bool getMemberInfo(Str memberId, MemberInfo& reply);
    // From the global store; a state of -1 first refreshes the member's details.
    MemberSnapshot GetMemberSnapshot();

    // Courses and home page.
    bool getCourseClassify(Str pId, Str courseClassLevel, CourseClassListReply& reply);
    bool getAllCourseClass(CourseClassListReply& reply);
    bool getHomePageData(Str version, HomePageReply& reply);
    bool getFirstCycleImg(CycleImageReply& reply);
    bool getCycleImg(Str function, Str courseClass, CycleImageReply& reply);
    bool getNetCourseList(Str courseClassifyId, NetCourseListReply& reply);
    bool getNetCourse(Str netCourseListId, Str memberId, NetCourseReply& reply);
    bool getNetCourseInfo(Str netCourseId, Str memberId, bool flag, NetCourseInfoReply& reply);
    bool doCollect(Str memberId, Str thisId, Str flag, ActionReply& reply);
    bool doCancelCollect(Str memberId, Str thisId, Str flag, ActionReply& reply);
    bool getNetCoursePower(Str memberId, Str netCourseId, ActionReply& reply);
    bool downloadVideoPower(Str memberId, Str netCourseId, ActionReply& reply);
    bool downloadHandoutUrl(Str memberId, Str netCourseId, HandoutUrlReply& reply);
    bool getMyCourseClassify(Str courseClassifyId, Str memberId, MyCourseClassifyReply& reply);
    bool getMyCourseClassifyLv1(Str memberId, Str pId, CourseClassListReply& reply);
    bool getMyCollectList(Str memberId, std::int32_t pageNum, std::int32_t pageSize,
                          std::int32_t flag, CollectListReply& reply);
    bool videoPlayLogList(Str memberId, PlayLogReply& reply);

    // Exams.
    bool getPaperList(Str courseClassId, PaperListReply& reply);
    bool getMyPaper(Str courseClassifyId, Str memberId, PaperListReply& reply);
    bool getPaperCatalog(Str paperListId, Str memberId, PaperCatalogReply& reply);
    bool getPaperQuestion(Str paperCatalogId, Str flag, Str paperListId, Str memberId,
                          PaperQuestionReply& reply);
    bool getQuestionInfo(Str id, Str memberId, bool isContinue, QuestionInfoReply& reply);
    bool doQuestionLog(Str memberId, Str paperId, Str paperCatalogId, Str questionId, Str result,
                       Str isCorrect, Str queScore, Str queTypeId, ActionReply& reply);
    bool doQuestionPower(Str memberId, Str paperId, Str paperCatalogId, ActionReply& reply);
    bool getErrorQuestionList(Str memberId, std::int32_t pageNum, std::int32_t pageSize,
                              ErrorQuestionListReply& reply);

    // Q&A and resources. The two posts take the attachment paths after the fields.
    bool getNetProblemClass(Str courseClassId, ProblemClassReply& reply);
    bool getNetProblemList(Str courseClassId, std::int32_t pageNum, std::int32_t pageSize,
                           Str memberId, Str proContent, std::int32_t flag,
                           ProblemListReply& reply);
    bool getNetProblemInfo(Str netProblemId, ProblemInfoReply& reply);
    bool getNetAnswerList(Str netProblemId, AnswerListReply& reply);
    bool doNetProblem(Str memberId, Str courseClassId, Str problemTitle, Str problemContent,
                      Files files, ActionReply& reply);
    bool doNetAnswer(Str memberId, Str netProblemId, Str answerContent, Files files,
                     ActionReply& reply);
    bool getNetProblemPower(Str memberId, ActionReply& reply);
    bool getMyNetProblemCourseClass(Str memberId, Str courseClassifyId, MyProblemClassReply& reply);
    bool querySubTitle(Str courseClassifyId, SubTitleReply& reply);
    bool queryAttr(Str id, AttrReply& reply);
    bool isPriviDownloadAttr(Str id, Str memberId, Str type, Str extend, ActionReply& reply);

  private:
    template <class R>
    static bool Call(const char* name, const RequestValues& values, R& reply);
    template <class R>
    static bool Post(const char* name, const RequestValues& values, Files files, R& reply);
};

}  // namespace ts
