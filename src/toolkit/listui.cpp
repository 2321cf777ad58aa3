/*
 * Keeps a vertical layout of rows with one selected index, m_iCurSel, that shifts as rows are
 * inserted or removed. AddAt and RemoveAt adjust the selection and set m_iRenumberFrom before
 * calling the base layout. OnItemsChanged then renumbers rows from that index on and resets it to
 * 0. SelectItem is the one path that flips row selected states, scrolls the row into view and
 * optionally takes focus and notifies; DoEvent maps the arrow, Home and End keys onto it. The
 * item-style setters write into the shared m_info and invalidate every row.
 */
#include "toolkit/listui.h"

#include "toolkit/accessibility.h"
#include "toolkit/controlwidget.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/listrows.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

CListUI::CListUI() {
    m_bVScroll = true;
}

std::string CListUI::GetClass() const {
    return "ListUI";
}

void* CListUI::GetInterface(std::string_view name) {
    // "List" yields the CListUI itself, while "IListOwner" yields the IListOwnerUI base sub-object
    // through static_cast, whose address can differ from this under multiple inheritance.
    if (name == "List") return this;
    if (name == "IListOwner") return static_cast<IListOwnerUI*>(this);
    return CVerticalLayoutUI::GetInterface(name);
}

bool CListUI::Add(CControlUI* pControl) {
    TS_UI_CALL(Add(pControl));
    // Appending is AddAt at the current count, so all selection and renumbering bookkeeping lives
    // in one place.
    return AddAt(pControl, GetCount());
}

bool CListUI::AddAt(CControlUI* pControl, int iIndex) {
    TS_UI_CALL(AddAt(pControl, iIndex));
    // AdoptListItem runs before the insert and reports whether the row arrived already selected;
    // that row becomes the selection only after the base insert succeeds.
    const bool wasSelected = AdoptListItem(this, pControl);
    const int count = GetCount();
    // Out-of-range indexes mean append: with 3 rows, AddAt(x, 7) and AddAt(x, -1) both give at =
    // 3.
    const int at = iIndex < 0 || iIndex > count ? count : iIndex;
    // Only the rows from the new one on change their number; the selection stays on its row.
    m_iRenumberFrom = at;
    const int oldSel = m_iCurSel;
    // Inserting at or before the selection pushes it down one row: with selection 2, an insert at
    // 1 gives 3, while an insert at 3 leaves it at 2.
    if (m_iCurSel >= at) ++m_iCurSel;
    // On failure the shift and the renumber start are rolled back, so the state still matches the
    // unchanged rows.
    if (!CVerticalLayoutUI::AddAt(pControl, iIndex)) {
        m_iCurSel = oldSel;
        m_iRenumberFrom = 0;
        return false;
    }
    // A row built as selected becomes the selection (without a notification).
    if (wasSelected) SelectItem(GetItemIndex(pControl), false, false);
    return true;
}

bool CListUI::Remove(CControlUI* pControl, bool bDoNotDestroy) {
    TS_UI_CALL(Remove(pControl, bDoNotDestroy));
    // Removal by control goes through RemoveAt by index; an unknown control returns false and
    // changes nothing.
    int index = GetItemIndex(pControl);
    if (index < 0) return false;
    return RemoveAt(index, bDoNotDestroy);
}

bool CListUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
    TS_UI_CALL(RemoveAt(iIndex, bDoNotDestroy));
    CControlUI* c = GetItemAt(iIndex);
    if (c == nullptr) return false;
    // A removed list row drops this owner and its selected look, so it carries no stale state if
    // it is added again elsewhere.
    if (IListItemUI* item = AsListItem(c)) {
        item->SetOwner(nullptr);
        item->SetSelectedState(false);
    }
    // Removing the selected row clears the selection with no "itemselect"; removing an earlier row
    // shifts it up, so selection 4 becomes 3 after removing row 1.
    if (iIndex == m_iCurSel)
        m_iCurSel = -1;
    else if (iIndex < m_iCurSel)
        --m_iCurSel;
    m_iRenumberFrom = iIndex;
    return CVerticalLayoutUI::RemoveAt(iIndex, bDoNotDestroy);
}

void CListUI::RemoveAll() {
    TS_UI_POST(RemoveAll());
    // The rows are released before the base layout drops them, and the selection becomes -1
    // without a notification.
    ReleaseListItems(m_items);
    m_iCurSel = -1;
    CVerticalLayoutUI::RemoveAll();
}

void CListUI::OnItemsChanged() {
    // After renumbering, the start goes back to 0, so a change that did not set it renumbers every
    // row.
    RenumberListItems(m_items, m_iCurSel, m_iRenumberFrom);
    m_iRenumberFrom = 0;
}

int CListUI::GetCurSel() const {
    TS_UI_CALL(GetCurSel());
    return m_iCurSel;
}

bool CListUI::SelectItem(int iIndex, bool bTakeFocus, bool bTriggerEvent) {
    TS_UI_CALL(SelectItem(iIndex, bTakeFocus, bTriggerEvent));
    // Any index at or past the count is rejected; any negative index is normalised to -1, which
    // clears the selection.
    if (iIndex >= GetCount()) return false;
    if (iIndex < 0) iIndex = -1;
    // Reselecting the current row, or clearing an empty selection, returns true with no repaint
    // and no notification.
    if (iIndex == m_iCurSel) return true;
    // Only rows exposing the list-item interface can be selected; a plain control at that index
    // fails the call with the state unchanged.
    if (iIndex >= 0 && AsListItem(GetItemAt(iIndex)) == nullptr) return false;
    int old = m_iCurSel;
    // The old row's selected look is cleared before m_iCurSel moves, so at most one row ever shows
    // as selected.
    if (IListItemUI* prev = AsListItem(GetItemAt(old))) prev->SetSelectedState(false);
    m_iCurSel = iIndex;
    if (iIndex >= 0) {
        AsListItem(GetItemAt(iIndex))->SetSelectedState(true);
        EnsureVisible(GetItemAt(iIndex));
        if (bTakeFocus && Widget() != nullptr) Widget()->setFocus();
        // Moved by the keyboard: the row shows, whatever scrolls around the list.
        if (Widget() != nullptr && Widget()->hasFocus()) BringIntoView(GetItemAt(iIndex));
        TellRowSelected(GetItemAt(iIndex));
    }
    // The notification carries the new index as wParam (-1 when cleared) and the previous one as
    // lParam, and it is also sent when clearing.
    if (bTriggerEvent) Notify("itemselect", static_cast<WPARAM>(iIndex), old);
    return true;
}

void CListUI::OnItemActivated(CControlUI*) {}

void CListUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_KEYDOWN) {
        switch (event.chKey) {
            case VK_UP:
                // Up does nothing at row 0 or with no selection; Down from -1 selects row 0,
                // because -1 + 1 < count whenever the list has rows.
                if (m_iCurSel > 0) SelectItem(m_iCurSel - 1, false, true);
                return;
            case VK_DOWN:
                if (m_iCurSel + 1 < GetCount()) SelectItem(m_iCurSel + 1, false, true);
                return;
            case VK_HOME:
                if (GetCount() > 0) SelectItem(0, false, true);
                return;
            case VK_END:
                if (GetCount() > 0) SelectItem(GetCount() - 1, false, true);
                return;
            case VK_RETURN:
            case VK_SPACE:
                // Enter and Space act on the selected row, and the key is consumed whether or not
                // a row is selected.
                ClickItem(GetItemAt(m_iCurSel));
                return;
            default:
                break;
        }
    }
    // Other keys and all other event types go to the vertical layout.
    CVerticalLayoutUI::DoEvent(event);
}

// Each generated setter stores one field of the shared m_info and then invalidates every row, so
// all rows repaint with the new value.
#define TS_LIST_INFO(Setter, Type, field)               \
    void CListUI::Setter(Type value) {                  \
        TS_UI_POST(Setter(value));                      \
        m_info.field = value;                           \
        for (CControlUI * c : m_items) c->Invalidate(); \
    }
TS_LIST_INFO(SetItemFont, int, nFont)
TS_LIST_INFO(SetItemTextStyle, UINT, uTextStyle)
TS_LIST_INFO(SetItemTextPadding, RECT, rcTextPadding)
TS_LIST_INFO(SetItemTextColor, DWORD, dwTextColor)
TS_LIST_INFO(SetItemBkColor, DWORD, dwBkColor)
TS_LIST_INFO(SetSelectedItemTextColor, DWORD, dwSelectedTextColor)
TS_LIST_INFO(SetSelectedItemBkColor, DWORD, dwSelectedBkColor)
TS_LIST_INFO(SetHotItemTextColor, DWORD, dwHotTextColor)
TS_LIST_INFO(SetHotItemBkColor, DWORD, dwHotBkColor)
TS_LIST_INFO(SetItemLineColor, DWORD, dwLineColor)
#undef TS_LIST_INFO

void CListUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    using namespace ui_util;
    // Names match case-insensitively, and the original spelling is passed on to the base class for
    // anything not handled here. An itemfont value that does not parse falls back to -1. The three
    // image attributes write m_info directly and do not invalidate the rows.
    const std::string name = ToLower(rawName);
    if (name == "itemfont")
        SetItemFont(ParseInt(value, -1));
    else if (name == "itemtextpadding")
        SetItemTextPadding(ParseRect(value));
    else if (name == "itemtextcolor")
        SetItemTextColor(ParseColorAttr(value));
    else if (name == "itembkcolor")
        SetItemBkColor(ParseColorAttr(value));
    else if (name == "itemselectedtextcolor")
        SetSelectedItemTextColor(ParseColorAttr(value));
    else if (name == "itemselectedbkcolor")
        SetSelectedItemBkColor(ParseColorAttr(value));
    else if (name == "itemhottextcolor")
        SetHotItemTextColor(ParseColorAttr(value));
    else if (name == "itemhotbkcolor")
        SetHotItemBkColor(ParseColorAttr(value));
    else if (name == "itemlinecolor")
        SetItemLineColor(ParseColorAttr(value));
    else if (name == "itembkimage")
        m_info.sBkImage = value;
    else if (name == "itemhotimage")
        m_info.sHotImage = value;
    else if (name == "itemselectedimage")
        m_info.sSelectedImage = value;
    else if (name == "header") { /* lists here have no column header */
    } else
        CVerticalLayoutUI::SetAttribute(rawName, value);
}

}  // namespace ts
