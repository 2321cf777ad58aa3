// PaperListUI: the papers of a paper list ("cbcPaperListInExamPage"): name, five stars of
// difficulty, "完成: did/count" with a progress bar, and whether the member has started it.
#pragma once

#include "pages/exam/examiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class PaperListUI : public RecordListUI<CListUI> {
  public:
    PaperListUI();
    std::string GetClass() const override { return "PaperListUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const PaperListItemInfo& item);
};

}  // namespace ts
