// TwoLevelClassifyMyExamPageUI: the level-two classification bar of the "my exams" page
// ("twolevelclassifymyexampage.xml" rows, option "optTwoLevelClassifyCourseForMyExam").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

class TwoLevelClassifyMyExamPageUI : public ClassifyBarUI {
  public:
    TwoLevelClassifyMyExamPageUI()
        : ClassifyBarUI(".\\homepage\\twolevelclassifymyexampage.xml",
                        "optTwoLevelClassifyCourseForMyExam", 16, 16) {}

    std::string GetClass() const override { return "TwoLevelClassifyMyExamPageUI"; }
    void* GetInterface(std::string_view name) override {
        if (name == "TwoLevelClassifyMyExamPage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
