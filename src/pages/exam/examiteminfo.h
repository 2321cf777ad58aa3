// Row records of the exam section: an exam entry (a paper list of a paper type), a paper, and
// a question of the paper being answered. First text fields: what the routing puts into
// operations (the classification ids).
#pragma once

#include <cstdint>
#include <string>

#include "httpmgr/examrecords.h"
#include "pages/exam/examfields.h"
#include "pages/listitemrecord.h"

namespace ts {

struct ExamInfoInMainContentItemInfo : ClonableRecord<ExamInfoInMainContentItemInfo> {
    std::string oneLevelId;
    std::string twoLevelId;
    std::string courseClassId;
    std::string paperTypeId;
    std::string paperTypeName;
    std::string paperListId;
    std::string paperListName;
    std::int32_t paperSize = 0;

    std::string TextField(int index) const override {
        return index == 0 ? oneLevelId : index == 1 ? twoLevelId : "";
    }

    // The entry of a paper list of a type, listed under a classification.
    static ExamInfoInMainContentItemInfo Of(const std::string& oneLevelId,
                                            const std::string& twoLevelId,
                                            const std::string& courseClassId,
                                            const PaperTypeItem& type, const PaperItem& paper) {
        ExamInfoInMainContentItemInfo item;
        item.oneLevelId = oneLevelId;
        item.twoLevelId = twoLevelId;
        item.courseClassId = courseClassId;
        item.paperTypeId = type.paperTypeId;
        item.paperTypeName = type.paperTypeName;
        item.paperListId = paper.paperListId;
        item.paperListName = paper.paperListName;
        item.paperSize = paper.paperSize;
        return item;
    }
};

struct PaperListItemInfo : ClonableRecord<PaperListItemInfo>, exam::PaperFields {
    std::string TextField(int index) const override {
        return index == 0 ? oneLevelId : index == 1 ? twoLevelId : "";
    }
};

namespace exam {

// A question as the exam pages carry it: every control of a question page and every item of
// the answer sheet keeps a copy.
struct SubjectListItemInfo : ClonableRecord<SubjectListItemInfo>, QuestionFields {
    SubjectListItemInfo() = default;
    explicit SubjectListItemInfo(const QuestionFields& fields) : QuestionFields(fields) {}
    std::string TextField(int index) const override {
        return index == 0 ? oneLevelId : index == 1 ? twoLevelId : "";
    }
};

}  // namespace exam

}  // namespace ts
