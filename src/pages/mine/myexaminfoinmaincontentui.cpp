/*
 * Fills the "my exams" list: each AddItem call adds a row that owns a copy of the item and shows
 * the list name with its classification and the paper count.
 */
#include "pages/mine/myexaminfoinmaincontentui.h"

#include "pages/rowfill.h"

namespace ts {

MyExamInfoInMainContentUI::MyExamInfoInMainContentUI()
    : RecordListUI(".\\homepage\\myexaminfoinmaincontent.xml") {}

void* MyExamInfoInMainContentUI::GetInterface(std::string_view name) {
    if (name == "MyExamInfoInMainContent") return this;
    return RecordListUI::GetInterface(name);
}

bool MyExamInfoInMainContentUI::AddItem(const ExamInfoInMainContentItemInfo& item,
                                        const std::string& className) {
    // The row keeps its own copy of the item, so the caller's item need not outlive the call. For
    // example, paperListName "A", className "B" and paperSize 12 show "A------【B】" and "12套题".
    CControlUI* row = AddRecordRow(std::make_shared<ExamInfoInMainContentItemInfo>(item));
    SetTextAndTip(FindInRow(row, "btnPaperListNameInMyExamPage"),
                  item.paperListName + "------【" + className + "】");
    SetTextAndTip(FindInRow(row, "lblPaperSizeInMyExamPage"),
                  std::to_string(item.paperSize) + "套题");
    // The labels are filled before this check, and the result only reports whether a row was
    // created.
    return row != nullptr;
}

}  // namespace ts
