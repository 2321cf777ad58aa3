// QuestionPageUI: a page of the question or analysis tab laid out in the skin ("AnswerQuestion",
// "RadioQuestionAnalysis", "CheckQuestionAnalysis", "AnswerQuestionAnalysis",
// "JudgeQuestionAnalysis"): a vertical layout that answers to its element name.
#pragma once

#include <string>

#include "toolkit/verticallayoutui.h"

namespace ts {

class QuestionPageUI : public CVerticalLayoutUI {
  public:
    explicit QuestionPageUI(std::string element) : m_element(std::move(element)) {}
    std::string GetClass() const override { return m_element + "UI"; }
    void* GetInterface(std::string_view name) override {
        if (name == m_element) return this;
        return CVerticalLayoutUI::GetInterface(name);
    }

  private:
    std::string m_element;
};

}  // namespace ts
