// HistoryAnswerListUI: the answers of a question ("cdcHistoryAnswerList"): who answered and
// when, and the answer as rich content with its attachments. Each row is as tall as its
// content; the list sums the heights so the page can size the layout around it.
#pragma once

#include "pages/question/questioniteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class HistoryAnswerListUI : public RecordListUI<CListUI> {
  public:
    HistoryAnswerListUI();
    std::string GetClass() const override { return "HistoryAnswerListUI"; }
    void* GetInterface(std::string_view name) override;

    void RemoveAll() override;
    bool AddItem(const HistoryAnswerItemInfo& item);
    // The sum of the rows' heights since the list was last emptied.
    int GetRunningHeight() const { return m_runningHeight; }

  private:
    int m_runningHeight = 0;
};

}  // namespace ts
