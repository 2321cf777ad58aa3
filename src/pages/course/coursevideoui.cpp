/*
 * Builds the video tiles of a course. AddItem keeps a copy of the record as the new row's tag
 * through AddRecordRow, then fills the row's child controls: picture, name, teacher and collect
 * button. Each child is looked up by name and skipped when it is missing. A record without an
 * image path gets a default picture. GetInterface answers "CourseVideo" itself and hands any other
 * name to RecordListUI.
 */
#include "pages/course/coursevideoui.h"

#include "pages/rowfill.h"
#include "toolkit/imagefileattr.h"

namespace ts {

namespace {

ButtonImages TileImages(const std::string& imagePath) {
    // An empty image path falls back to the default tile picture, so every tile shows an image.
    const std::string file = imagePath.empty() ? ".\\course\\coursevideo_incourse.png" : imagePath;
    // Both images are drawn into the same 132 by 100 area; the second adds fade='100'.
    return ButtonImages{ImageFileAttr(file) + " dest='0,0,132,100'",
                        ImageFileAttr(file) + " fade='100' dest='0,0,132,100'"};
}

}  // namespace

CourseVideoUI::CourseVideoUI() : RecordListUI(".\\course\\coursevideo.xml") {}

void* CourseVideoUI::GetInterface(std::string_view name) {
    if (name == "CourseVideo") return this;
    return RecordListUI::GetInterface(name);
}

bool CourseVideoUI::AddItem(const CourseVideoItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<CourseVideoItemInfo>(item));
    if (row == nullptr) {
        return false;
    }
    CControlUI* picture = FindInRow(row, "btnCoursePageInMainByImage");
    SetButtonImages(picture, TileImages(item.cwImagePath));
    if (picture != nullptr) {
        picture->SetToolTip(item.cwName);
    }
    SetTextAndTip(FindInRow(row, "lblCoursePageInMainForName"), item.cwName);
    if (CControlUI* teacher = FindInRow(row, "btnCoursePageInMainForTeacher")) {
        teacher->SetText(item.teacher);
    }
    if (CControlUI* collect = FindInRow(row, "btnCoursePageInMainForCollect")) {
        // Any nonzero isCollect shows the first label, and 0 shows the second.
        collect->SetText(item.isCollect != 0 ? "已藏" : "收藏");
    }
    return true;
}

}  // namespace ts
