/*
 * Stores and reads row records as control tags. Each helper treats a null control as empty, and
 * GetTagText prefers the record's first field over the control's user data.
 */
#include "pages/listitemrecord.h"

#include "toolkit/controlui.h"

namespace ts {

void SetRowRecord(CControlUI* control, const ListItemRecordPtr& record) {
    if (control != nullptr) {
        control->SetTag(record);
    }
}

ListItemRecordPtr GetRowRecord(const CControlUI* control) {
    return control != nullptr ? control->GetTag<ListItemRecord>() : nullptr;
}

std::string GetTagText(const CControlUI* control) {
    if (control == nullptr) {
        return {};
    }
    if (ListItemRecordPtr record = GetRowRecord(control)) {
        return record->TextField(0);
    }
    return control->GetUserData();
}

}  // namespace ts
