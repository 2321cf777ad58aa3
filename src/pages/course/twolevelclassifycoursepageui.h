// TwoLevelClassifyCoursePageUI: the course section's two-level classification bar
// ("twolevelclassifycoursepage.xml" rows, option "optTwoLevelClassifyCourse").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

// Differs from the one-level bar only in its row file, its option name and the 0 and 0 given to
// ClassifyBarUI, where the one-level bar passes 21 and 22.
class TwoLevelClassifyCoursePageUI : public ClassifyBarUI {
  public:
    TwoLevelClassifyCoursePageUI()
        : ClassifyBarUI(".\\course\\twolevelclassifycoursepage.xml", "optTwoLevelClassifyCourse", 0,
                        0) {}

    std::string GetClass() const override { return "TwoLevelClassifyCoursePageUI"; }
    // Answers its own interface name and hands any other name to ClassifyBarUI.
    void* GetInterface(std::string_view name) override {
        if (name == "TwoLevelClassifyCoursePage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
