// ClassifyCourseHomepageUI: the level-one course classifications of the home page as picture
// buttons.
#pragma once

#include "httpmgr/courserecords.h"
#include "pages/homerowlistui.h"

namespace ts {

class ClassifyCourseHomepageUI : public HomeRowListUI {
  public:
    ClassifyCourseHomepageUI();
    std::string GetClass() const override { return "ClassifyCourseHomepageUI"; }
    void* GetInterface(std::string_view name) override;

    // Adds one row for the entry; false when the row layout cannot be built.
    bool AddItem(const CourseClassItem& item);
};

}  // namespace ts
