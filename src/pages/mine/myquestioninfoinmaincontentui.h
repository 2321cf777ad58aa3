// MyQuestionInfoInMainContentUI: the member's own questions of a classification on the "my
// questions" page ("cdcMyQuestionInfoInMainContent"); a row's title or state opens the
// question's answer page.
#pragma once

#include "pages/question/questioniteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class MyQuestionInfoInMainContentUI : public RecordListUI<CListUI> {
  public:
    MyQuestionInfoInMainContentUI();
    std::string GetClass() const override { return "MyQuestionInfoInMainContentUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const QuestionInfoInMainContentItemInfo& item);
};

}  // namespace ts
