/*
 * Fills the "my courses" list: each AddItem call adds a row that owns a copy of the subject item
 * and shows its subject name, with the name as the tooltip too.
 */
#include "pages/mine/mysubjectlistui.h"

#include "pages/rowfill.h"

namespace ts {

MySubjectListUI::MySubjectListUI() : RecordListUI(".\\homepage\\mycourseinfoinmaincontent.xml") {}

void* MySubjectListUI::GetInterface(std::string_view name) {
    if (name == "MyCourseInfoInMainContent") return this;
    return RecordListUI::GetInterface(name);
}

bool MySubjectListUI::AddItem(const SubjectListItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<SubjectListItemInfo>(item));
    SetTextAndTip(FindInRow(row, "btnSubjectNameInMyMainContent"), item.subjectName);
    // The result only reports whether a row was created. The name cell is filled before this
    // check.
    return row != nullptr;
}

}  // namespace ts
