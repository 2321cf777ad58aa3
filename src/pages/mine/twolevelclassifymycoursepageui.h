// TwoLevelClassifyMyCoursePageUI: the level-two classification bar of the "my courses" page
// ("twolevelclassifymycoursepage.xml" rows, option "optTwoLevelClassifyMyCourse").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

class TwoLevelClassifyMyCoursePageUI : public ClassifyBarUI {
  public:
    TwoLevelClassifyMyCoursePageUI()
        : ClassifyBarUI(".\\homepage\\twolevelclassifymycoursepage.xml",
                        "optTwoLevelClassifyMyCourse", 16, 16) {}

    std::string GetClass() const override { return "TwoLevelClassifyMyCoursePageUI"; }
    void* GetInterface(std::string_view name) override {
        if (name == "TwoLevelClassifyMyCoursePage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
