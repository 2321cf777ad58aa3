// CourseVideoUI: the video tiles of a course ("cbcCourseVideo"): picture, name, teacher, and
// the download and collect buttons of each video.
#pragma once

#include "pages/course/courseiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/tilelayoutui.h"

namespace ts {

class CourseVideoUI : public RecordListUI<CTileLayoutUI> {
  public:
    CourseVideoUI();
    std::string GetClass() const override { return "CourseVideoUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const CourseVideoItemInfo& item);
};

}  // namespace ts
