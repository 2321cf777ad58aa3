/*
 * Resource-type rows: AddItem adds a row that holds its own copy of the DowntypeInfo and shows its
 * typeName as text and tip. GetInterface answers "DowntypeList" itself and passes other names to
 * the base.
 */
#include "pages/downloadcenter/downtypelistui.h"

#include "pages/rowfill.h"

namespace ts {

void* DowntypeListUI::GetInterface(std::string_view name) {
    if (name == "DowntypeList") return this;
    return RecordListUI::GetInterface(name);
}

bool DowntypeListUI::AddItem(const DowntypeInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<DowntypeInfo>(item));
    SetTextAndTip(FindInRow(row, "btnDowntypeName"), item.typeName);
    return row != nullptr;
}

}  // namespace ts
