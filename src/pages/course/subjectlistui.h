// SubjectListUI: the subjects (courses) of a two-level classification
// ("cbcCourseInfoInMainContent"); a row opens the course's videos or its download list.
#pragma once

#include "pages/course/courseiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class SubjectListUI : public RecordListUI<CListUI> {
  public:
    SubjectListUI();
    std::string GetClass() const override { return "SubjectListUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const SubjectListItemInfo& item);
};

}  // namespace ts
