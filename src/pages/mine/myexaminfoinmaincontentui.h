// MyExamInfoInMainContentUI: the paper lists the member has worked on in a classification
// ("cbcMyExamInfoInMainContent"): "list------【classification】" and its paper count; a row
// opens the list's papers.
#pragma once

#include "pages/exam/examiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class MyExamInfoInMainContentUI : public RecordListUI<CListUI> {
  public:
    MyExamInfoInMainContentUI();
    std::string GetClass() const override { return "MyExamInfoInMainContentUI"; }
    void* GetInterface(std::string_view name) override;

    // `className`: the classification the list belongs to.
    bool AddItem(const ExamInfoInMainContentItemInfo& item, const std::string& className);
};

}  // namespace ts
