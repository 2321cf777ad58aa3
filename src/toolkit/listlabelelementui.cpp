/*
 * Builds a one-text list row on a label: it uses the owning list's shared row look for font, text
 * colours and background wherever the row sets none of its own. Selection, hover and clicks come
 * from the CListElementUI base, and text changes are reported to the owner so a combo can update
 * what it shows.
 */
#include "toolkit/listlabelelementui.h"

#include <QPainter>

#include "toolkit/controlwidget.h"
#include "toolkit/listrowpaint.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

CListLabelElementUI::CListLabelElementUI() {
    // The padding matches the list's default row padding. A fixed height of 0 lets EstimateSize
    // measure the height.
    m_rcTextPadding = RECT{8, 0, 8, 0};
    m_cxyFixed.cy = 0;
}

std::string CListLabelElementUI::GetClass() const {
    return "ListLabelElementUI";
}

void* CListLabelElementUI::GetInterface(std::string_view name) {
    if (name == "ListLabelElement" || name == "ListElement") return this;
    if (name == "ListItem") return static_cast<IListItemUI*>(this);
    return CLabelUI::GetInterface(name);
}

void CListLabelElementUI::SetText(const std::string& text) {
    TS_UI_POST(SetText(text));
    CLabelUI::SetText(text);
    if (m_pOwner != nullptr) m_pOwner->OnItemChanged(this);
}

SIZE CListLabelElementUI::EstimateSize(SIZE szAvailable) {
    SIZE s = CLabelUI::EstimateSize(szAvailable);
    // An unfixed row is at least 28 px high: a measured 21 px becomes 28.
    if (m_cxyFixed.cy <= 0) s.cy = std::max<long>(s.cy, 28);
    return s;
}

void CListLabelElementUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    if (ui_util::ToLower(rawName) == "selected") {
        Select(ui_util::ParseBool(value), false);
        return;
    }
    CLabelUI::SetAttribute(rawName, value);
}

void CListLabelElementUI::PaintBkColor(QPainter& painter) {
    if (Widget() == nullptr) return;
    PaintListRowBackground(painter, this, Widget()->rect(),
                           m_pOwner != nullptr ? m_pOwner->GetListInfo() : nullptr, m_bSelected,
                           m_bHot, m_dwBkColor);
}

void CListLabelElementUI::PaintText(QPainter& painter) {
    if (m_sText.empty()) return;
    const TListInfoUI* info = m_pOwner != nullptr ? m_pOwner->GetListInfo() : nullptr;
    int savedFont = m_iFont;
    // DrawText reads m_iFont, so the list's row font is swapped in only for this draw when the row
    // has none. Restoring it afterwards keeps the row at -1, so a later change of the list's font
    // still applies.
    if (info != nullptr && m_iFont < 0) m_iFont = info->nFont;
    DrawText(painter, m_sText, CurrentTextColor());
    m_iFont = savedFont;
}

DWORD CListLabelElementUI::CurrentTextColor() const {
    const TListInfoUI* info = m_pOwner != nullptr ? m_pOwner->GetListInfo() : nullptr;
    // For an enabled row in a list: the selected colour wins, then the hot colour, then the list's
    // text colour when the row has no colour of its own. Disabled rows and rows without an owner
    // use the label's rules.
    if (info != nullptr && m_bEnabled) {
        if (m_bSelected && info->dwSelectedTextColor != 0) return info->dwSelectedTextColor;
        if (m_bHot && info->dwHotTextColor != 0) return info->dwHotTextColor;
        if (m_dwTextColor == 0 && info->dwTextColor != 0) return info->dwTextColor;
    }
    return CLabelUI::CurrentTextColor();
}

}  // namespace ts
