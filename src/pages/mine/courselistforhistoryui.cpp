/*
 * Builds the rows of the play history list from its own row layout. AddItem wraps a copy of the
 * log entry in a PlayLogItemInfo record. It gives the row's picture the cached image or a bundled
 * default, and fills five text fields, each with a titled tip.
 */
#include "pages/mine/courselistforhistoryui.h"

#include "pages/rowfill.h"

namespace ts {

namespace {

// Used whenever the entry's cached image path is empty, so every history row shows some picture.
constexpr const char* kDefaultImage = ".\\homepage\\lastviewexample_inhistory.png";

}  // namespace

CourseListForHistoryUI::CourseListForHistoryUI()
    : RecordListUI(".\\homepage\\courselistforhistory.xml") {}

void* CourseListForHistoryUI::GetInterface(std::string_view name) {
    if (name == "CourseListForHistory") return this;
    return RecordListUI::GetInterface(name);
}

bool CourseListForHistoryUI::AddItem(const PlayLogItem& item, const std::string& imagePath) {
    CControlUI* row = AddRecordRow(std::make_shared<PlayLogItemInfo>(item));
    // Unlike the collect list, an empty path falls back to kDefaultImage. The picture's tooltip is
    // the course ware's name.
    if (CControlUI* image = FindInRow(row, "btnCourseImageInHistoryPage")) {
        image->SetBkImage(imagePath.empty() ? kDefaultImage : imagePath);
        image->SetToolTip(item.netCourseName);
    }
    SetTextAndTitledTip(FindInRow(row, "btnCoursewareNameInHistoryPage"), item.netCourseName,
                        "课件名称");
    SetTextAndTitledTip(FindInRow(row, "btnSubjectNameInHistoryPage"), item.netCourseListName,
                        "讲题名称");
    SetTextAndTitledTip(FindInRow(row, "lblLastViewTimeInHistoryPage"), item.playTime, "观看时间");
    SetTextAndTitledTip(FindInRow(row, "lblTeacherNameInHistoryPage"), item.teacher, "讲题教师");
    // lookNum is shown as plain decimal digits; for example, 3 becomes "3".
    SetTextAndTitledTip(FindInRow(row, "lblViewTimesInHistoryPage"), std::to_string(item.lookNum),
                        "播放次数");
    // True only when a row was created. The fills above still run with whatever FindInRow
    // returned.
    return row != nullptr;
}

}  // namespace ts
