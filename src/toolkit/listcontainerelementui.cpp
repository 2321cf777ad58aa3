#include "toolkit/listcontainerelementui.h"

#include <QPainter>

#include "toolkit/controlwidget.h"
#include "toolkit/listrowpaint.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

CListContainerElementUI::CListContainerElementUI() = default;

std::string CListContainerElementUI::GetClass() const {
    return "ListContainerElementUI";
}

void* CListContainerElementUI::GetInterface(std::string_view name) {
    if (name == "ListContainerElement" || name == "ListElement") return this;
    if (name == "ListItem") return static_cast<IListItemUI*>(this);
    return CContainerUI::GetInterface(name);
}

CContainerUI::Arrangement CListContainerElementUI::GetArrangement() const {
    return m_bHorizontal ? Arrangement::Horizontal : Arrangement::Vertical;
}

bool CListContainerElementUI::IsSelected() const {
    TS_UI_CALL(IsSelected());
    return m_bSelected;
}

bool CListContainerElementUI::Select(bool bSelect, bool bTriggerEvent) {
    TS_UI_CALL(Select(bSelect, bTriggerEvent));
    if (m_pOwner != nullptr) {
        if (bSelect) return m_pOwner->SelectItem(m_iIndex, false, bTriggerEvent);
        if (m_bSelected) return m_pOwner->SelectItem(-1, false, bTriggerEvent);
        return true;
    }
    SetSelectedState(bSelect);
    return true;
}

void CListContainerElementUI::SetSelectedState(bool bSelected) {
    m_bSelected = bSelected;
    Invalidate();
}

bool CListContainerElementUI::Activate() {
    if (!CContainerUI::Activate()) return false;
    Notify("itemactivate");
    if (m_pOwner != nullptr) m_pOwner->OnItemActivated(this);
    return true;
}

void CListContainerElementUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
        case UIEVENT_MOUSEENTER:
            m_bHot = true;
            Invalidate();
            return;
        case UIEVENT_MOUSELEAVE:
            m_bHot = false;
            Invalidate();
            return;
        case UIEVENT_BUTTONDOWN:
            return;
        case UIEVENT_BUTTONUP:
            if (event.wParam != 0 && IsEnabled()) {
                Select(true, true);
                Notify("itemclick");
            }
            return;
        case UIEVENT_DBLCLICK:
            if (IsEnabled()) Activate();
            return;
        default:
            CContainerUI::DoEvent(event);
    }
}

void CListContainerElementUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    const std::string name = ui_util::ToLower(rawName);
    if (name == "selected") {
        Select(ui_util::ParseBool(value), false);
    } else if (name == "layout") {
        m_bHorizontal = ui_util::ToLower(value) == "horizontal";
        Relayout();
    } else {
        CContainerUI::SetAttribute(rawName, value);
    }
}

void CListContainerElementUI::PaintBkColor(QPainter& painter) {
    if (Widget() == nullptr) return;
    PaintListRowBackground(painter, this, Widget()->rect(),
                           m_pOwner != nullptr ? m_pOwner->GetListInfo() : nullptr, m_bSelected,
                           m_bHot, m_dwBkColor);
}

}  // namespace ts
