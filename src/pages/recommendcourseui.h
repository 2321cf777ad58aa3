// RecommendCourseUI: the recommended courses of their "more" page.
#pragma once

#include "httpmgr/courserecords.h"
#include "pages/homerowlistui.h"

namespace ts {

class RecommendCourseUI : public HomeRowListUI {
  public:
    RecommendCourseUI();
    std::string GetClass() const override { return "RecommendCourseUI"; }
    void* GetInterface(std::string_view name) override;

    // Adds one row for the entry; false when the row layout cannot be built.
    bool AddItem(const RecomCourseItem& item);
};

}  // namespace ts
