// TwoLevelClassifyExamPageUI: the exam section's two-level classification bar
// ("twolevelclassifycoursepage.xml" rows of the exam folder, option
// "optTwoLevelClassifyCourseForExam").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

class TwoLevelClassifyExamPageUI : public ClassifyBarUI {
  public:
    TwoLevelClassifyExamPageUI()
        : ClassifyBarUI(".\\exam\\twolevelclassifycoursepage.xml",
                        "optTwoLevelClassifyCourseForExam", 0, 0) {}

    std::string GetClass() const override { return "TwoLevelClassifyExamPageUI"; }
    void* GetInterface(std::string_view name) override {
        if (name == "TwoLevelClassifyExamPage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
