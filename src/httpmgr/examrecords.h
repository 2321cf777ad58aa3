// Reply records of the exam interfaces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

// The innermost level of the paper tree; getPaperList and getMyPaper fill it through the same
// layout.
struct PaperItem {
    std::string paperListId;
    std::string paperListName;
    std::int32_t paperSize = 0;
};

struct PaperTypeItem {
    std::string paperTypeId;
    std::string paperTypeName;
    std::vector<PaperItem> paperList;
};

// getPaperList maps only courseClassId and paperTypeList, while getMyPaper maps id,
// courseClassName, litimg and paperTypeList, so which fields hold values depends on the request.
struct PaperClassItem {
    std::string id;
    std::string courseClassName;
    std::string litimg;
    std::string courseClassId;
    std::vector<PaperTypeItem> paperTypeList;
};

// One node of the flat catalogue list that getPaperCatalog returns.
struct PaperCatalogItem {
    std::string id;
    std::string catalogName;
    std::string pId;
    std::int32_t count = 0;
    std::int32_t didCount = 0;
    std::int32_t starLevel = 0;
    std::string teacher;
    std::int32_t memberNum = 0;
    bool result = false;
};

// Its reply key, paperCatalogList, is the same as PaperCatalogItem's, but it is a separate record
// read by getErrorQuestionList.
struct ErrorCatalogItem {
    std::string id;
    std::string catalogName;
    std::string paperId;
    std::int32_t checkMany = 0;
    std::int32_t checkOne = 0;
    std::string createTime;
};

struct PaperListReply {
    std::vector<PaperClassItem> courseClasslist;
    std::string status;
};

struct PaperCatalogReply {
    std::vector<PaperCatalogItem> paperCatalogList;
    std::string status;
};

struct PaperQuestionReply {
    std::string idString;
    std::int32_t testTime = 0;
    std::int32_t questionSum = 0;
    std::string beforeQueids;
    std::string status;
};

// Read from the top level of getQuestionInfo's reply, without nesting.
struct QuestionInfoReply {
    std::string id;
    std::int32_t queTypeId = 0;
    // The answer options, one text field each.
    std::string A;
    std::string B;
    std::string C;
    std::string D;
    std::string E;
    std::string F;
    std::string questionTitle;
    std::string questionProblem;
    std::string questionAnswer;
    std::int32_t questionScore = 0;
    std::string questionAnalysis;
    std::string document;
    std::string video;
    std::string image;
    bool isCollect = false;
    std::string beforeResult;
    std::string status;
};

struct ErrorQuestionListReply {
    std::vector<ErrorCatalogItem> paperCatalogList;
    std::string status;
};

}  // namespace ts
