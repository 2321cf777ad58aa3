// TwoLevelClassifyMyQuestionPageUI: the level-two classification bar of the "my questions" page
// ("twolevelclassifymyquestionpage.xml" rows, option "optTwoLevelClassifyCourseForMyQuestion").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

class TwoLevelClassifyMyQuestionPageUI : public ClassifyBarUI {
  public:
    TwoLevelClassifyMyQuestionPageUI()
        : ClassifyBarUI(".\\homepage\\twolevelclassifymyquestionpage.xml",
                        "optTwoLevelClassifyCourseForMyQuestion", 16, 16) {}

    std::string GetClass() const override { return "TwoLevelClassifyMyQuestionPageUI"; }
    void* GetInterface(std::string_view name) override {
        if (name == "TwoLevelClassifyMyQuestionPage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
