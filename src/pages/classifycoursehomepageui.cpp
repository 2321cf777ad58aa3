#include "pages/classifycoursehomepageui.h"

#include "core/cachetree.h"
#include "pages/rowfill.h"
#include "toolkit/awaitedpictures.h"
#include "toolkit/controlui.h"

namespace ts {

namespace {

// The tile's pictures as the files are now: the default stands in for a picture still on its
// way, and the tile is built again, normal and hover picture, when the picture arrives.
void ShowTilePictures(CControlUI* button, const std::string& cachedPath, const std::string& name) {
    SetButtonImages(button, ClassifyPictureImages(cachedPath, name, SkinPictureExists));
    if (button == nullptr || cachedPath.empty() || SkinPictureExists(cachedPath)) {
        return;
    }
    AwaitedPictures::WhenArrived(cachedPath, button->Lifetime(), [button, cachedPath, name] {
        SetButtonImages(button, ClassifyPictureImages(cachedPath, name, SkinPictureExists));
    });
}

}  // namespace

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
    ShowTilePictures(button, GetCachedImagePath(item.litimg), item.courseClassName);
    if (button != nullptr) {
        button->SetToolTip(item.courseClassName);
    }
    return true;
}

}  // namespace ts
