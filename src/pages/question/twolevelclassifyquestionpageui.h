// TwoLevelClassifyQuestionPageUI: the Q&A section's two-level classification bar, a button
// "name(questions)" per classification ("twolevelclassifycoursepage.xml" rows of the question
// folder, option "optTwoLevelClassifyCourseForQuestion").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

class TwoLevelClassifyQuestionPageUI : public ClassifyBarUI {
  public:
    TwoLevelClassifyQuestionPageUI()
        : ClassifyBarUI(".\\question\\twolevelclassifycoursepage.xml",
                        "optTwoLevelClassifyCourseForQuestion", 0, 0) {}

    std::string GetClass() const override { return "TwoLevelClassifyQuestionPageUI"; }
    void* GetInterface(std::string_view name) override {
        if (name == "TwoLevelClassifyQuestionPage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
