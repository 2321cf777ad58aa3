/*
 * Fills one hot-course row of the home page. AddRow tags the row with the course's record, then
 * the picture, teacher, view count and name controls are filled. A control absent from the layout
 * is skipped, so only a failed row build returns false.
 */
#include "pages/hotcoursehomepageui.h"

#include "core/cachetree.h"
#include "pages/rowfill.h"

namespace ts {

HotCourseHomepageUI::HotCourseHomepageUI() : HomeRowListUI(".\\homepage\\hotcoursehomepage.xml") {}

void* HotCourseHomepageUI::GetInterface(std::string_view name) {
    if (name == "HotCourseHomepage") return this;
    return HomeRowListUI::GetInterface(name);
}

bool HotCourseHomepageUI::AddItem(const HotCourseItem& item) {
    CControlUI* row = AddRow(HomeListItemInfo::From(item));
    if (row == nullptr) {
        return false;
    }
    CControlUI* picture = FindInRow(row, "btn_hotcoursehomepage");
    SetButtonImages(
        picture, CoursePictureImages(CoursePictureKind::HotHome, GetCachedImagePath(item.litimg)));
    if (picture != nullptr) {
        picture->SetToolTip(item.netCourseName);
    }
    if (CControlUI* teacher = FindInRow(row, "btn_courseteacher_hotcoursehomepage")) {
        teacher->SetText(item.courseTeacher);
    }
    if (CControlUI* views = FindInRow(row, "btn_loohnum_hotcoursehomepage")) {
        views->SetText(ViewCountText(item.loohNum));
    }
    SetTextAndTip(FindInRow(row, "lbl_hotcoursehomepage_name"), item.netCourseName);
    return true;
}

}  // namespace ts
