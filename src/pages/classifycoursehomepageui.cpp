#include "pages/classifycoursehomepageui.h"

#include "core/cachetree.h"
#include "pages/rowfill.h"

namespace ts {

ClassifyCourseHomepageUI::ClassifyCourseHomepageUI()
    : HomeRowListUI(".\\homepage\\classifycoursehomepage.xml") {}

void* ClassifyCourseHomepageUI::GetInterface(std::string_view name) {
    if (name == "ClassifyCourseHomepage") return this;
    return HomeRowListUI::GetInterface(name);
}

bool ClassifyCourseHomepageUI::AddItem(const CourseClassItem& item) {
    CControlUI* row = AddRow(HomeListItemInfo::From(item));
    if (row == nullptr) {
        return false;
    }
    CControlUI* button = FindInRow(row, "btn_classifycoursehomepage");
    SetButtonImages(button, ClassifyPictureImages(GetCachedImagePath(item.litimg),
                                                  item.courseClassName, SkinPictureExists));
    if (button != nullptr) {
        button->SetToolTip(item.courseClassName);
    }
    return true;
}

}  // namespace ts
