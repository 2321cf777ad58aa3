// OneLevelClassifyCoursePageUI: the course section's one-level classification bar
// ("onelevelclassifycoursepage.xml" rows, option "optOneLevelClassifyCourse").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

// Differs from the two-level bar only in its row file, its option name and the numbers 21 and 22
// given to ClassifyBarUI, where the two-level bar passes 0 and 0.
class OneLevelClassifyCoursePageUI : public ClassifyBarUI {
  public:
    OneLevelClassifyCoursePageUI()
        : ClassifyBarUI(".\\course\\onelevelclassifycoursepage.xml", "optOneLevelClassifyCourse",
                        21, 22) {}

    std::string GetClass() const override { return "OneLevelClassifyCoursePageUI"; }
    // Answers its own interface name and hands any other name to ClassifyBarUI.
    void* GetInterface(std::string_view name) override {
        if (name == "OneLevelClassifyCoursePage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
