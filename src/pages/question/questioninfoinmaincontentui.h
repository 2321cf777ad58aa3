// QuestionInfoInMainContentUI: a page of the questions of a Q&A classification
// ("cdcQuestionInfoInMainContent"): classification, title, solved state, asker and date.
#pragma once

#include "pages/question/questioniteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class QuestionInfoInMainContentUI : public RecordListUI<CListUI> {
  public:
    QuestionInfoInMainContentUI();
    std::string GetClass() const override { return "QuestionInfoInMainContentUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const QuestionInfoInMainContentItemInfo& item);
};

}  // namespace ts
