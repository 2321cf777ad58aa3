// CourseListForCollectUI: the member's collected course wares ("cdcCourseListForCollect"); a
// row's name plays the course ware, its uncollect button takes it out of the collection.
#pragma once

#include "pages/mine/mineiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class CourseListForCollectUI : public RecordListUI<CListUI> {
  public:
    CourseListForCollectUI();
    std::string GetClass() const override { return "CourseListForCollectUI"; }
    void* GetInterface(std::string_view name) override;

    // The row of one entry; its picture is the cached file of `imagePath` ("" for none).
    bool AddItem(const CollectCourseItem& item, const std::string& imagePath);
    // Removes the row that carries this record; false when no row does.
    bool RemoveItem(const ListItemRecordPtr& record);
};

}  // namespace ts
