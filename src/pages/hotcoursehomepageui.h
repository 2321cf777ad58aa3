// HotCourseHomepageUI: the row of hot courses on the home page, with teacher and view count.
#pragma once

#include "httpmgr/courserecords.h"
#include "pages/homerowlistui.h"

namespace ts {

class HotCourseHomepageUI : public HomeRowListUI {
  public:
    HotCourseHomepageUI();
    std::string GetClass() const override { return "HotCourseHomepageUI"; }
    void* GetInterface(std::string_view name) override;

    // Adds one row for the entry; false when the row layout cannot be built.
    bool AddItem(const HotCourseItem& item);
};

}  // namespace ts
