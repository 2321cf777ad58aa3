// RecommendCourseHomepageUI: the row of recommended courses on the home page.
#pragma once

#include "httpmgr/courserecords.h"
#include "pages/homerowlistui.h"

namespace ts {

class RecommendCourseHomepageUI : public HomeRowListUI {
  public:
    RecommendCourseHomepageUI();
    std::string GetClass() const override { return "RecommendCourseHomepageUI"; }
    void* GetInterface(std::string_view name) override;

    // Adds one row for the entry; false when the row layout cannot be built.
    bool AddItem(const RecomCourseItem& item);
};

}  // namespace ts
