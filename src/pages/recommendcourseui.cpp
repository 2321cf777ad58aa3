/*
 * Fills the recommended courses of their "more" page the same way the home page's row is filled,
 * with this page's layout, control names and the RecommendMore picture kind.
 */
#include "pages/recommendcourseui.h"

#include "core/cachetree.h"
#include "pages/rowfill.h"

namespace ts {

RecommendCourseUI::RecommendCourseUI() : HomeRowListUI(".\\homepage\\recommendcourse.xml") {}

void* RecommendCourseUI::GetInterface(std::string_view name) {
    if (name == "RecommendCourse") return this;
    return HomeRowListUI::GetInterface(name);
}

bool RecommendCourseUI::AddItem(const RecomCourseItem& item) {
    CControlUI* row = AddRow(HomeListItemInfo::From(item));
    if (row == nullptr) {
        return false;
    }
    CControlUI* picture = FindInRow(row, "btn_view_recommendcourse_by_image");
    // The cached path of the entry's small image; a control missing from the layout is skipped
    // here and by SetTextAndTip.
    SetButtonImages(picture, CoursePictureImages(CoursePictureKind::RecommendMore,
                                                 GetCachedImagePath(item.litimg)));
    if (picture != nullptr) {
        picture->SetToolTip(item.netCourseName);
    }
    SetTextAndTip(FindInRow(row, "lbl_recommendcourse_name"), item.netCourseName);
    return true;
}

}  // namespace ts
