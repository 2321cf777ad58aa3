#include "pages/homerowlistui.h"

#include <functional>

#include "core/log.h"
#include "toolkit/containerui.h"
#include "toolkit/dialogbuilder.h"

namespace ts {

namespace {

// Every control below `root` (itself included) that has a name.
void TagNamedControls(CControlUI* root, const ListItemRecordPtr& record) {
    if (root == nullptr) {
        return;
    }
    if (!root->GetName().empty()) {
        SetRowRecord(root, record);
    }
    if (auto* container = static_cast<CContainerUI*>(root->GetInterface("Container"))) {
        for (int i = 0; i < container->GetCount(); ++i) {
            TagNamedControls(container->GetItemAt(i), record);
        }
    }
}

}  // namespace

HomeRowListUI::HomeRowListUI(std::string rowLayout) : m_rowLayout(std::move(rowLayout)) {}

void HomeRowListUI::RemoveAll() {
    CTileLayoutUI::RemoveAll();
    m_records.clear();
    FitHeightToRows();
}

void HomeRowListUI::FitHeightToRows() {
    const int columns = GetColumns();
    const long rowHeight = GetItemSize().cy;
    if (columns <= 0 || rowHeight <= 0) {
        return;
    }
    const long rows = (static_cast<long>(m_records.size()) + columns - 1) / columns;
    const RECT inset = GetInset();
    const long gaps = rows > 1 ? (rows - 1) * GetChildPadding() : 0;
    SetFixedHeight(static_cast<int>(rows * rowHeight + gaps + inset.top + inset.bottom));
}

CControlUI* HomeRowListUI::AddRow(HomeListItemInfo record) {
    CDialogBuilder builder;
    CControlUI* row = builder.Create(m_rowLayout, "", nullptr, GetManager());
    if (!builder.GetMarkup()->IsValid() || row == nullptr) {
        TS_WRITE_LOG("row layout " + m_rowLayout + " unusable: " + builder.GetLastErrorMessage());
        delete row;
        return nullptr;
    }
    auto shared = std::make_shared<HomeListItemInfo>(std::move(record));
    m_records.push_back(shared);
    SetRowRecord(row, shared);
    TagNamedControls(row, shared);
    Add(row);
    FitHeightToRows();
    return row;
}

CControlUI* HomeRowListUI::FindInRow(CControlUI* row, const std::string& name) {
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
