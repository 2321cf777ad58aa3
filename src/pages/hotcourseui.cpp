/*
 * Fills one row of the hot courses' more page, like the home row but with the HotMore picture and
 * no teacher. The picture gets its images and the course name as tooltip, the text button gets the
 * view count and the label the name; missing controls are skipped.
 */
#include "pages/hotcourseui.h"

#include "core/cachetree.h"
#include "pages/rowfill.h"

namespace ts {

HotCourseUI::HotCourseUI() : HomeRowListUI(".\\homepage\\hotcourse.xml") {}

void* HotCourseUI::GetInterface(std::string_view name) {
    if (name == "HotCourse") return this;
    return HomeRowListUI::GetInterface(name);
}

bool HotCourseUI::AddItem(const HotCourseItem& item) {
    CControlUI* row = AddRow(HomeListItemInfo::From(item));
    if (row == nullptr) {
        return false;
    }
    CControlUI* picture = FindInRow(row, "btn_view_hotcourse_by_image");
    SetButtonImages(
        picture, CoursePictureImages(CoursePictureKind::HotMore, GetCachedImagePath(item.litimg)));
    if (picture != nullptr) {
        picture->SetToolTip(item.netCourseName);
    }
    if (CControlUI* views = FindInRow(row, "btn_view_hotcourse_by_text")) {
        views->SetText(ViewCountText(item.loohNum));
    }
    SetTextAndTip(FindInRow(row, "lbl_hotcourse_name"), item.netCourseName);
    return true;
}

}  // namespace ts
