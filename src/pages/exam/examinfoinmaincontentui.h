// ExamInfoInMainContentUI: the exam entries of a two-level classification
// ("cbcExamInfoInMainContent"): one row per paper list, "type------【list】" and its paper count.
#pragma once

#include "pages/exam/examiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class ExamInfoInMainContentUI : public RecordListUI<CListUI> {
  public:
    ExamInfoInMainContentUI();
    std::string GetClass() const override { return "ExamInfoInMainContentUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const ExamInfoInMainContentItemInfo& item);
};

}  // namespace ts
