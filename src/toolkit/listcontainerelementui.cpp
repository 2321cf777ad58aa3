/*
 * Builds a list row from a container, so a row can hold several controls laid out as a column or a
 * line. The shared CListElementUI base handles selection, hover and clicks, while this file adds
 * the class names, the "layout" and "selected" attributes, and background painting through the
 * function both row kinds share.
 */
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
    // IListItemUI is a second base, so its address can differ from this. Callers that cast this
    // void* back to IListItemUI* need the pointer converted here.
    if (name == "ListItem") return static_cast<IListItemUI*>(this);
    return CContainerUI::GetInterface(name);
}

CContainerUI::Arrangement CListContainerElementUI::GetArrangement() const {
    return m_bHorizontal ? Arrangement::Horizontal : Arrangement::Vertical;
}

void CListContainerElementUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    const std::string name = ui_util::ToLower(rawName);
    if (name == "selected") {
        // Selecting from the skin sends no "itemselect". With an owner, the selection still goes
        // through the owner.
        Select(ui_util::ParseBool(value), false);
    } else if (name == "layout") {
        // Only "horizontal" (any case) lays out as a line; any other value gives a column.
        // Relayout rearranges the children that are already in place.
        m_bHorizontal = ui_util::ToLower(value) == "horizontal";
        Relayout();
    } else {
        CContainerUI::SetAttribute(rawName, value);
    }
}

void CListContainerElementUI::PaintBkColor(QPainter& painter) {
    if (Widget() == nullptr) return;
    // Without an owner there is no row look, so only the row's own background colour is painted.
    PaintListRowBackground(painter, this, Widget()->rect(),
                           m_pOwner != nullptr ? m_pOwner->GetListInfo() : nullptr, m_bSelected,
                           m_bHot, m_dwBkColor);
}

}  // namespace ts
