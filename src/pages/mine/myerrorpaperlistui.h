// MyErrorPaperListUI: the papers holding the member's wrong answers ("cdcMyErrorPaperList"),
// with the number of wrong single- and multiple-choice questions; a row's name opens the
// paper's wrong questions in the exam pages.
#pragma once

#include "httpmgr/examrecords.h"
#include "pages/exam/examiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class MyErrorPaperListUI : public RecordListUI<CListUI> {
  public:
    MyErrorPaperListUI();
    std::string GetClass() const override { return "MyErrorPaperListUI"; }
    void* GetInterface(std::string_view name) override;

    // The row's record is the paper (catalogue `id`, paper list `paperId`).
    bool AddItem(const ErrorCatalogItem& item);
};

}  // namespace ts
