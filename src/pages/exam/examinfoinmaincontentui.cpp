/*
 * Builds the exam-entry list from its layout file: each entry becomes a record row with
 * "type------【list】" on its name button and the paper count plus "套题" on its size label, each text
 * also set as tooltip.
 */
#include "pages/exam/examinfoinmaincontentui.h"

#include "pages/rowfill.h"

namespace ts {

ExamInfoInMainContentUI::ExamInfoInMainContentUI()
    : RecordListUI(".\\exam\\examinfoinmaincontent.xml") {}

// Returns itself for its own interface name and defers every other name to the record list base.
void* ExamInfoInMainContentUI::GetInterface(std::string_view name) {
    if (name == "ExamInfoInMainContent") return this;
    return RecordListUI::GetInterface(name);
}

bool ExamInfoInMainContentUI::AddItem(const ExamInfoInMainContentItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<ExamInfoInMainContentItemInfo>(item));
    SetTextAndTip(FindInRow(row, "btnPaperListNameInExamPage"),
                  item.paperTypeName + "------【" + item.paperListName + "】");
    SetTextAndTip(FindInRow(row, "lblPaperSizeInExamPage"),
                  std::to_string(item.paperSize) + "套题");
    return row != nullptr;
}

}  // namespace ts
