/*
 * Fills the subject list: AddItem keeps a copy of the record as the row's tag, shows the subject
 * name as the name button's text and tip, and returns false when no row was built.
 */
#include "pages/course/subjectlistui.h"

#include "pages/rowfill.h"

namespace ts {

SubjectListUI::SubjectListUI() : RecordListUI(".\\course\\courseinfoinmaincontent.xml") {}

void* SubjectListUI::GetInterface(std::string_view name) {
    if (name == "CourseInfoInMainContent") return this;
    return RecordListUI::GetInterface(name);
}

bool SubjectListUI::AddItem(const SubjectListItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<SubjectListItemInfo>(item));
    SetTextAndTip(FindInRow(row, "btnSubjectNameInMainContent"), item.subjectName);
    return row != nullptr;
}

}  // namespace ts
