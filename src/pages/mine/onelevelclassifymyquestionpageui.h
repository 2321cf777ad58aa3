// OneLevelClassifyMyQuestionPageUI: the level-one classification bar of the "my questions" page
// ("onelevelclassifymyquestionpage.xml" rows, option "optOneLevelClassifyCourseForMyQuestion").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

class OneLevelClassifyMyQuestionPageUI : public ClassifyBarUI {
  public:
    OneLevelClassifyMyQuestionPageUI()
        : ClassifyBarUI(".\\homepage\\onelevelclassifymyquestionpage.xml",
                        "optOneLevelClassifyCourseForMyQuestion", 16, 16) {}

    std::string GetClass() const override { return "OneLevelClassifyMyQuestionPageUI"; }
    void* GetInterface(std::string_view name) override {
        if (name == "OneLevelClassifyMyQuestionPage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
