/*
 * Builds list rows from a layout file, tags a row and its named descendants with the row's record,
 * and finds controls inside a row; the list controls use these together when they add and fill
 * rows.
 */
#include "pages/recordrows.h"

#include "core/log.h"
#include "toolkit/containerui.h"
#include "toolkit/dialogbuilder.h"

namespace ts {

CControlUI* BuildRow(CDialogBuilder& builder, const std::string& layout, CPaintManagerUI* pm,
                     IDialogBuilderCallback* callback) {
    // A builder whose markup is already valid creates from it without parsing the layout again, so
    // a builder kept across rows parses its layout once.
    CControlUI* row = builder.GetMarkup()->IsValid() ? builder.Create(callback, pm)
                                                     : builder.Create(layout, "", callback, pm);
    if (!builder.GetMarkup()->IsValid() || row == nullptr) {
        TS_WRITE_LOG("row layout " + layout + " unusable: " + builder.GetLastErrorMessage());
        delete row;
        return nullptr;
    }
    return row;
}

void TagNamedControls(CControlUI* root, const ListItemRecordPtr& record) {
    if (root == nullptr) {
        return;
    }
    if (!root->GetName().empty()) {
        SetRowRecord(root, record);
    }
    // Recursion reaches every depth; an unnamed container gets no tag, but its children are still
    // visited.
    if (auto* container = static_cast<CContainerUI*>(root->GetInterface("Container"))) {
        for (int i = 0; i < container->GetCount(); ++i) {
            TagNamedControls(container->GetItemAt(i), record);
        }
    }
}

CControlUI* FindInRow(CControlUI* row, const std::string& name) {
    if (row == nullptr) {
        return nullptr;
    }
    if (row->GetName() == name) {
        return row;
    }
    auto* container = static_cast<CContainerUI*>(row->GetInterface("Container"));
    return container != nullptr ? container->FindSubControl(name) : nullptr;
}

}  // namespace ts
