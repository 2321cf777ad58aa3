// OneLevelClassifyMyCoursePageUI: the level-one classification bar of the "my courses" page
// ("onelevelclassifymycoursepage.xml" rows, option "optOneLevelClassifyMyCourse").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

class OneLevelClassifyMyCoursePageUI : public ClassifyBarUI {
  public:
    OneLevelClassifyMyCoursePageUI()
        : ClassifyBarUI(".\\homepage\\onelevelclassifymycoursepage.xml",
                        "optOneLevelClassifyMyCourse", 16, 16) {}

    std::string GetClass() const override { return "OneLevelClassifyMyCoursePageUI"; }
    void* GetInterface(std::string_view name) override {
        if (name == "OneLevelClassifyMyCoursePage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
