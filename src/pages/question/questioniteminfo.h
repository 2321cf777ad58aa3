// Row records of the Q&A section: a question of the list (also what the member's own
// questions list), a two-level classification button, and an answer of the answer page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "httpmgr/qarecords.h"
#include "pages/listitemrecord.h"

namespace ts {

// A question row: the classification it was listed under and the question's own fields.
// TextField 0 is the one-level id, 1 the two-level id (the bar the answer page keeps).
struct QuestionInfoInMainContentItemInfo : ClonableRecord<QuestionInfoInMainContentItemInfo> {
    std::string oneLevelId;
    std::string twoLevelId;
    std::string id;
    std::string courseClassName;
    std::string problemTitle;
    bool problemState = false;  // solved
    std::string createName;
    std::string createDate;

    std::string TextField(int index) const override {
        return index == 0 ? oneLevelId : index == 1 ? twoLevelId : "";
    }

    // The row of a listed question under the classification it was asked for.
    static QuestionInfoInMainContentItemInfo Of(const ProblemItem& problem,
                                                const std::string& oneLevelId,
                                                const std::string& twoLevelId) {
        QuestionInfoInMainContentItemInfo item;
        item.oneLevelId = oneLevelId;
        item.twoLevelId = twoLevelId;
        item.id = problem.id;
        item.courseClassName = problem.courseClassName;
        item.problemTitle = problem.problemTitle;
        item.problemState = problem.problemState;
        item.createName = problem.createName;
        item.createDate = problem.createDate;
        return item;
    }
};

// A button of the two-level bar: TextField 0 the one-level id, 1 the two-level id, as the
// classification options route them.
struct TwoLevelClassifyQuestionPageItemInfo : ClonableRecord<TwoLevelClassifyQuestionPageItemInfo> {
    std::string oneLevelId;
    std::string groupName;
    std::string twoLevelId;
    std::string name;
    std::int32_t questionCount = 0;
    bool selected = false;

    std::string TextField(int index) const override {
        return index == 0 ? oneLevelId : index == 1 ? twoLevelId : "";
    }
};

// An answer of the answer page.
struct HistoryAnswerItemInfo : ClonableRecord<HistoryAnswerItemInfo> {
    std::string questionId;
    std::string answerContent;
    std::int32_t userType = 0;
    std::string createName;
    std::string createDate;
    std::vector<AdjunctItem> adjuncts;

    std::string TextField(int index) const override { return index == 0 ? questionId : ""; }
};

}  // namespace ts
