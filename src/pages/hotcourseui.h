// HotCourseUI: the hot courses of their "more" page, with the view count.
#pragma once

#include "httpmgr/courserecords.h"
#include "pages/homerowlistui.h"

namespace ts {

class HotCourseUI : public HomeRowListUI {
  public:
    HotCourseUI();
    std::string GetClass() const override { return "HotCourseUI"; }
    void* GetInterface(std::string_view name) override;

    // Adds one row for the entry; false when the row layout cannot be built.
    bool AddItem(const HotCourseItem& item);
};

}  // namespace ts
