/*
 * Shows one child at a time as the selected page and keeps m_iCurSel on it as pages are inserted
 * and removed. Adding the first page selects it, and later pages arrive hidden. SelectItem
 * realises a page's widget on first show, hides all other pages and may send "tabselect". The
 * "selectedid" attribute is applied at once if that page exists, and again in Init.
 */
#include "toolkit/tablayoutui.h"

#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

std::string CTabLayoutUI::GetClass() const {
    return "TabLayoutUI";
}

void* CTabLayoutUI::GetInterface(std::string_view name) {
    if (name == "TabLayout") return this;
    return CContainerUI::GetInterface(name);
}

bool CTabLayoutUI::Add(CControlUI* pControl) {
    TS_UI_CALL(Add(pControl));
    return AddAt(pControl, GetCount());
}

bool CTabLayoutUI::AddAt(CControlUI* pControl, int iIndex) {
    TS_UI_CALL(AddAt(pControl, iIndex));
    if (pControl == nullptr) return false;
    // With no selection, the new page becomes the selected one and stays visible.
    if (m_iCurSel < 0) {
        pControl->SetVisible(true);
        if (!CContainerUI::AddAt(pControl, iIndex)) return false;
        m_iCurSel = GetItemIndex(pControl);
        return true;
    }
    pControl->SetVisible(false);
    if (!CContainerUI::AddAt(pControl, iIndex)) return false;
    // A page inserted at or before the selection shifts it. For example, with selection 2,
    // inserting at 1 makes the selection 3.
    if (GetItemIndex(pControl) <= m_iCurSel) ++m_iCurSel;
    return true;
}

bool CTabLayoutUI::Remove(CControlUI* pControl, bool bDoNotDestroy) {
    TS_UI_CALL(Remove(pControl, bDoNotDestroy));
    int index = GetItemIndex(pControl);
    if (index < 0) return false;
    if (!CContainerUI::Remove(pControl, bDoNotDestroy)) return false;
    if (index == m_iCurSel) {
        // m_iCurSel is reset first, so SelectItem does not return early. For example, removing the
        // selected page 0 must still select and show the new page 0. No event is sent.
        m_iCurSel = -1;
        if (GetCount() > 0) SelectItem(index > 0 ? index - 1 : 0, false);
    } else if (index < m_iCurSel) {
        --m_iCurSel;
    }
    return true;
}

void CTabLayoutUI::RemoveAll() {
    TS_UI_POST(RemoveAll());
    m_iCurSel = -1;
    CContainerUI::RemoveAll();
}

int CTabLayoutUI::GetCurSel() const {
    TS_UI_CALL(GetCurSel());
    return m_iCurSel;
}

bool CTabLayoutUI::SelectItem(int iIndex, bool bTriggerEvent) {
    TS_UI_CALL(SelectItem(iIndex, bTriggerEvent));
    // Out-of-range indices fail, and reselecting the current page succeeds without an event.
    if (iIndex < 0 || iIndex >= GetCount()) return false;
    if (iIndex == m_iCurSel) return true;
    int old = m_iCurSel;
    m_iCurSel = iIndex;
    CControlUI* page = GetItemAt(iIndex);
    // A page not yet shown may have no widget because of RealisesChildNow, so it is realised and
    // laid out before it becomes visible.
    if (Widget() != nullptr && !page->HasWidget()) {
        RealiseChild(page, iIndex);
        Relayout();
    }
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == iIndex);
    // lParam is the previous index, −1 when nothing was selected.
    if (bTriggerEvent) Notify("tabselect", static_cast<WPARAM>(iIndex), old);
    return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* pControl, bool bTriggerEvent) {
    TS_UI_CALL(SelectItem(pControl, bTriggerEvent));
    int index = GetItemIndex(pControl);
    return index >= 0 && SelectItem(index, bTriggerEvent);
}

void CTabLayoutUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    if (ui_util::ToLower(rawName) == "selectedid") {
        // The value is kept so that Init can apply it once the pages have been added.
        m_iInitSel = ui_util::ParseInt(value);
        if (GetCount() > m_iInitSel) SelectItem(m_iInitSel, false);
        return;
    }
    CContainerUI::SetAttribute(rawName, value);
}

void CTabLayoutUI::Init() {
    CContainerUI::Init();
    // Index 0 is skipped because the first page added is already selected.
    if (m_iInitSel > 0 && m_iInitSel < GetCount()) SelectItem(m_iInitSel, false);
}

}  // namespace ts
