// CourseListForHistoryUI: the member's play history ("cdcCourseListForHistory"), one row per
// course ware watched; its picture or name plays it again.
#pragma once

#include "pages/mine/mineiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class CourseListForHistoryUI : public RecordListUI<CListUI> {
  public:
    CourseListForHistoryUI();
    std::string GetClass() const override { return "CourseListForHistoryUI"; }
    void* GetInterface(std::string_view name) override;

    // The row of one entry; its picture is the cached file of `imagePath` ("" for none).
    bool AddItem(const PlayLogItem& item, const std::string& imagePath);
};

}  // namespace ts
