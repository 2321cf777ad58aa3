// QuestionListUI: the questions of one type on the answer sheet or the result page
// ("SubjectList"): a square per question with its number, pictured by its state. A click posts
// the question for showing. The list and its caption label ("lbl…" for "cdc…") are hidden
// while the list is empty.
#pragma once

#include "pages/exam/examiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/tilelayoutui.h"

namespace ts {

class QuestionListUI : public RecordListUI<CTileLayoutUI> {
  public:
    QuestionListUI();
    std::string GetClass() const override { return "QuestionListUI"; }
    void* GetInterface(std::string_view name) override;

    void RemoveAll() override;
    bool AddItem(const exam::SubjectListItemInfo& item);
    // As tall as its rows of squares at the current width.
    void FitHeightToContent();

    static constexpr int kItemSide = 46;

  private:
    void ShowWithLabel(bool visible);
};

}  // namespace ts
