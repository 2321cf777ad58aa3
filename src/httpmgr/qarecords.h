// Reply records of the Q&A, notice, resource and miscellaneous interfaces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

// An item of ProblemClassLayout's netProblemClassList; queCount is read as an integer.
struct ProblemClassItem {
    std::string netProblemClassId;
    std::string netProblemClassName;
    // Counts and flags start at 0 or false, so a record not filled from a reply still holds
    // defined values.
    std::int32_t queCount = 0;
};

// One row of a problem list. createDate stays the reply's text and is not parsed into a time here.
struct ProblemItem {
    std::string id;
    std::string courseClassName;
    std::string problemTitle;
    bool problemState = false;
    std::string createName;
    std::string createDate;
};

struct AdjunctItem {
    std::string adjunctUrl;
    std::string adjunctType;
};

// adjuncts is filled from the key netAnswerAdjunctList, so the member name does not follow the
// key.
struct AnswerItem {
    std::string answerContent;
    std::int32_t userType = 0;
    std::string createName;
    std::string createDate;
    std::vector<AdjunctItem> adjuncts;
};

struct MyProblemClassItem {
    std::string id;
    std::string courseClassName;
    std::int32_t problemCount = 0;
};

struct SubTitleItem {
    std::string id;
    std::string subTitle;
};

struct AttrItem {
    std::string id;
    std::string attrName;
    std::string attrAddress;
    std::string extend;
};

struct ProblemClassReply {
    std::vector<ProblemClassItem> netProblemClassList;
    // totalCount is read separately from the list; nothing here ties it to the list's size.
    std::int32_t totalCount = 0;
    std::string status;
};

struct ProblemListReply {
    std::vector<ProblemItem> netProblemList;
    bool isExceedViewPageNum = false;
    std::string status;
};

// Unlike a list row, a single problem's record also holds its content and its attachments.
struct ProblemInfoReply {
    std::string id;
    std::string courseClassName;
    std::string problemTitle;
    std::string problemContent;
    bool problemState = false;
    std::string createName;
    std::string createDate;
    std::vector<AdjunctItem> adjuncts;
    std::string status;
};

struct AnswerListReply {
    std::vector<AnswerItem> netAnswerList;
    std::string status;
};

// Same shape as ProblemClassReply, with different item fields.
struct MyProblemClassReply {
    std::vector<MyProblemClassItem> courseClassList;
    std::int32_t totalCount = 0;
    std::string status;
};

struct SubTitleReply {
    std::vector<SubTitleItem> downlaodList;  // the service's own spelling
    std::string status;
};

struct AttrReply {
    std::vector<AttrItem> attrList;
    std::string status;
};

// Interfaces no page issues; their records mirror the reply members.
struct AiAnswerItem {
    std::string id;
    std::string question;
    std::string answer;
};

struct AiAnswerListReply {
    std::vector<AiAnswerItem> answerList;
    std::string status;
};

struct InformItem {
    std::string id;
    std::string informTitle;
    std::string createDate;
};

struct InformListReply {
    std::vector<InformItem> informList;
    // informSum is read beside informList and is not derived from its size.
    std::int32_t informSum = 0;
    std::string status;
};

struct InformDateItem {
    std::string flag;
    std::string createDate;
};

struct InformNewTimeReply {
    std::vector<InformDateItem> dateList;
    std::string status;
};

struct NewVersionReply {
    std::string id;
    std::string versionNo;
    std::string versionIntro;
    std::string url;
    std::string createDate;
    std::string status;
};

struct AdvisoryWayItem {
    std::int32_t wayType = 0;
    std::int32_t advisoryType = 0;
    std::string number;
};

// Read by AdvisoryWayLayout. getAdvisoryWay takes no parameters, so one reply covers every caller.
struct AdvisoryWayReply {
    std::vector<AdvisoryWayItem> advisoryWayList;
    std::string status;
};

}  // namespace ts
