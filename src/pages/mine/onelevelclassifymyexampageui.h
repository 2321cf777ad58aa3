// OneLevelClassifyMyExamPageUI: the level-one classification bar of the "my exams" page
// ("onelevelclassifymyexampage.xml" rows, option "optOneLevelClassifyCourseForMyExam").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

class OneLevelClassifyMyExamPageUI : public ClassifyBarUI {
  public:
    OneLevelClassifyMyExamPageUI()
        : ClassifyBarUI(".\\homepage\\onelevelclassifymyexampage.xml",
                        "optOneLevelClassifyCourseForMyExam", 16, 16) {}

    std::string GetClass() const override { return "OneLevelClassifyMyExamPageUI"; }
    void* GetInterface(std::string_view name) override {
        if (name == "OneLevelClassifyMyExamPage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
