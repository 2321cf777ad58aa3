#include "toolkit/tilelayoutui.h"

#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

std::string CTileLayoutUI::GetClass() const {
    return "TileLayoutUI";
}

void* CTileLayoutUI::GetInterface(std::string_view name) {
    if (name == "TileLayout") return this;
    return CContainerUI::GetInterface(name);
}

int CTileLayoutUI::GetColumns() const {
    TS_UI_CALL(GetColumns());
    return m_nColumns;
}

void CTileLayoutUI::SetColumns(int nCols) {
    TS_UI_POST(SetColumns(nCols));
    m_nColumns = nCols < 0 ? 0 : nCols;
    Relayout();
}

SIZE CTileLayoutUI::GetItemSize() const {
    TS_UI_CALL(GetItemSize());
    return m_szItem;
}

void CTileLayoutUI::SetItemSize(SIZE szItem) {
    TS_UI_POST(SetItemSize(szItem));
    m_szItem = szItem;
    Relayout();
}

void CTileLayoutUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    const std::string name = ui_util::ToLower(rawName);
    if (name == "columns")
        SetColumns(ui_util::ParseInt(value));
    else if (name == "itemsize")
        SetItemSize(ui_util::ParseSize(value));
    else
        CContainerUI::SetAttribute(rawName, value);
}

}  // namespace ts
