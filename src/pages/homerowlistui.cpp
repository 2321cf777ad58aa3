/*
 * Keeps the home-page grid exactly as tall as its rows: adding a row or removing all of them
 * recomputes a fixed height from the column count and item height.
 */
#include "pages/homerowlistui.h"

namespace ts {

HomeRowListUI::HomeRowListUI(std::string rowLayout) : RecordListUI(std::move(rowLayout)) {}

void HomeRowListUI::RemoveAll() {
    RecordListUI::RemoveAll();
    FitHeightToRows();
}

void HomeRowListUI::FitHeightToRows() {
    const int columns = GetColumns();
    const long rowHeight = GetItemSize().cy;
    if (columns <= 0 || rowHeight <= 0) {
        return;
    }
    // Rows round up: 7 items in 3 columns make 3 rows, and with a height of 100, padding of 10 and
    // no inset that is 320. Zero columns or a zero row height leave the height unchanged.
    const long rows = (static_cast<long>(GetRowCount()) + columns - 1) / columns;
    const RECT inset = GetInset();
    const long gaps = rows > 1 ? (rows - 1) * GetChildPadding() : 0;
    SetFixedHeight(static_cast<int>(rows * rowHeight + gaps + inset.top + inset.bottom));
}

CControlUI* HomeRowListUI::AddRow(HomeListItemInfo record) {
    CControlUI* row = AddRecordRow(std::make_shared<HomeListItemInfo>(std::move(record)));
    if (row != nullptr) {
        FitHeightToRows();
    }
    return row;
}

}  // namespace ts
