/*
 * Holds a grid container's column count and item size, and moves a keyboard cursor, m_iKeyItem,
 * over its items. Arrow, Home and End keys choose a new index. SetKeyItem then repaints the old
 * and new items, brings the new one into view and calls TellItemFocused. Return and Space click
 * the current item. Up and Down compare laid-out positions rather than the column count, so they
 * follow the tiles as drawn.
 */
#include "toolkit/tilelayoutui.h"

#include <cstdlib>

#include "toolkit/accessibility.h"
#include "toolkit/keyboardfocus.h"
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
    // Negative counts are stored as 0.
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

int CTileLayoutUI::GetKeyItem() const {
    TS_UI_CALL(GetKeyItem());
    // m_iKeyItem is not changed when items go, so it is capped on reading. For example, 5 with 3
    // items reads as 2, and an empty grid reads as −1.
    return m_iKeyItem < GetCount() ? m_iKeyItem : GetCount() - 1;
}

void CTileLayoutUI::SetKeyItem(int index) {
    TS_UI_POST(SetKeyItem(index));
    // −1 is accepted; any other out-of-range index is ignored.
    if (index < -1 || index >= GetCount()) return;
    // The previous item is repainted first, while GetKeyItem still names it.
    if (CControlUI* old = GetItemAt(GetKeyItem())) old->Invalidate();
    m_iKeyItem = index;
    CControlUI* item = GetItemAt(index);
    if (item == nullptr) return;
    BringIntoView(item);
    item->Invalidate();
    TellItemFocused(item);
}

void CTileLayoutUI::RemoveAll() {
    TS_UI_POST(RemoveAll());
    m_iKeyItem = -1;
    CContainerUI::RemoveAll();
}

int CTileLayoutUI::TileInNextLine(int from, bool down) const {
    // Picks the nearest visible tile wholly below (or above) from, by gap first and then by
    // distance between centres. Example: from spans x 0..100, and tiles below at equal gap are
    // centred at 40 and 160; dx 10 beats 110. The result is −1 when there is none.
    const RECT at = GetItemAt(from)->GetPos();
    const long middle = (at.left + at.right) / 2;
    int best = -1;
    long bestLine = 0, bestDx = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const RECT r = GetItemAt(i)->GetPos();
        const bool beyond = down ? r.top >= at.bottom : r.bottom <= at.top;
        if (i == from || !beyond || !GetItemAt(i)->IsVisible()) continue;
        const long line = down ? r.top - at.bottom : at.top - r.bottom;
        const long dx = std::labs((r.left + r.right) / 2 - middle);
        if (best < 0 || line < bestLine || (line == bestLine && dx < bestDx)) {
            best = i;
            bestLine = line;
            bestDx = dx;
        }
    }
    return best;
}

void CTileLayoutUI::DoEvent(TEventUI& event) {
    // Events other than key presses, and keys in an empty grid, go to the container.
    if (event.Type != UIEVENT_KEYDOWN || GetCount() == 0) {
        CContainerUI::DoEvent(event);
        return;
    }
    const int at = GetKeyItem();
    int to = at;
    switch (event.chKey) {
        case VK_LEFT:
            // Left stops at 0; with no cursor (−1), Left and Right both go to 0.
            to = at > 0 ? at - 1 : 0;
            break;
        case VK_RIGHT:
            to = at + 1 < GetCount() ? at + 1 : at;
            break;
        case VK_UP:
        case VK_DOWN: {
            // With no cursor, Up and Down start at tile 0; with no tile in that direction, the
            // cursor stays.
            const int next = at < 0 ? 0 : TileInNextLine(at, event.chKey == VK_DOWN);
            to = next >= 0 ? next : at;
            break;
        }
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = GetCount() - 1;
            break;
        // Return and Space click without moving the cursor.
        case VK_RETURN:
        case VK_SPACE:
            ClickItem(GetItemAt(at));
            return;
        default:
            CContainerUI::DoEvent(event);
            return;
    }
    // SetKeyItem runs only on a real move, so Left at 0 does nothing.
    if (to != at) SetKeyItem(to);
}

}  // namespace ts
