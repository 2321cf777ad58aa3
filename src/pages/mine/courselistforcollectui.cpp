/*
 * Builds the rows of the collected course list from its own row layout. AddItem makes a row that
 * carries a CollectCourseItemInfo record, then fills its picture and three text fields. RemoveItem
 * finds a row by that same record and drops it, so removal needs the record taken from the row
 * itself.
 */
#include "pages/mine/courselistforcollectui.h"

#include "pages/rowfill.h"

namespace ts {

CourseListForCollectUI::CourseListForCollectUI()
    : RecordListUI(".\\homepage\\courselistforcollect.xml") {}

void* CourseListForCollectUI::GetInterface(std::string_view name) {
    if (name == "CourseListForCollect") return this;
    return RecordListUI::GetInterface(name);
}

bool CourseListForCollectUI::AddItem(const CollectCourseItem& item, const std::string& imagePath) {
    // The record is a copy of `item` in a new shared pointer. RemoveItem later compares rows
    // against this object, not against the contents of `item`.
    CControlUI* row = AddRecordRow(std::make_shared<CollectCourseItemInfo>(item));
    // When imagePath is empty, the picture is left as the row layout has it; no default image is
    // applied here.
    if (CControlUI* image = FindInRow(row, "ctlCourseImageInCollectPage");
        image != nullptr && !imagePath.empty()) {
        image->SetBkImage(imagePath);
    }
    SetTextAndTitledTip(FindInRow(row, "btnCoursewareNameInCollectPage"), item.netCourseName,
                        "课件名称");
    SetTextAndTitledTip(FindInRow(row, "lblTeacherNameInCollectPage"), item.courseTeacher,
                        "讲师名称");
    SetTextAndTitledTip(FindInRow(row, "lblSubjectNameInCollectPage"), item.courseName, "讲题名称");
    // True only when a row was created. The field fills above are attempted either way.
    return row != nullptr;
}

bool CourseListForCollectUI::RemoveItem(const ListItemRecordPtr& record) {
    // Linear scan from the first row; it stops at the first row whose record matches, so at most
    // one row goes per call.
    for (int i = 0; i < GetRowCount(); ++i) {
        if (GetRowRecord(GetItemAt(i)) == record) {
            RemoveRecordRow(i);
            return true;
        }
    }
    return false;
}

}  // namespace ts
