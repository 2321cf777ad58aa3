/*
 * Fills the home page's recommended-course row: AddItem has HomeRowListUI build a row for the
 * entry, then gives the row's picture button the cached course image and its name label the course
 * name as text and tooltip.
 */
#include "pages/recommendcoursehomepageui.h"

#include "core/cachetree.h"
#include "pages/rowfill.h"

namespace ts {

RecommendCourseHomepageUI::RecommendCourseHomepageUI()
    : HomeRowListUI(".\\homepage\\recommendcoursehomepage.xml") {}

void* RecommendCourseHomepageUI::GetInterface(std::string_view name) {
    if (name == "RecommendCourseHomepage") return this;
    return HomeRowListUI::GetInterface(name);
}

bool RecommendCourseHomepageUI::AddItem(const RecomCourseItem& item) {
    CControlUI* row = AddRow(HomeListItemInfo::From(item));
    if (row == nullptr) {
        return false;
    }
    CControlUI* picture = FindInRow(row, "btn_recommendcoursehomepage");
    // FindInRow yields nullptr for a control the layout lacks, which SetButtonImages ignores; the
    // tooltip below needs its own null check.
    SetButtonImages(picture, CoursePictureImages(CoursePictureKind::RecommendHome,
                                                 GetCachedImagePath(item.litimg)));
    if (picture != nullptr) {
        picture->SetToolTip(item.netCourseName);
    }
    SetTextAndTip(FindInRow(row, "lbl_recommendcoursehomepage_name"), item.netCourseName);
    return true;
}

}  // namespace ts
