// MySubjectListUI: the member's courses of a classification on the "my courses" page
// ("cbcMyCourseInfoInMainContent"); a row opens the course's videos or its download list as
// the course section's subject rows do.
#pragma once

#include "pages/course/courseiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class MySubjectListUI : public RecordListUI<CListUI> {
  public:
    MySubjectListUI();
    std::string GetClass() const override { return "MySubjectListUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const SubjectListItemInfo& item);
};

}  // namespace ts
