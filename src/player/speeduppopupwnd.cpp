/*
 * Fills the speed popup's list with one row per entry of play::SpeedRows, in that order, each
 * named after its speed so that a click can be matched by name. The row equal to the owner's
 * current speed row starts selected.
 */
#include "player/speeduppopupwnd.h"

#include "player/playrules.h"
#include "toolkit/labelui.h"
#include "toolkit/listcontainerelementui.h"
#include "toolkit/listui.h"

namespace ts {

namespace {
constexpr DWORD kRowTextColor = 0xffc8c6cb;
}

CSpeedUpPopupWnd::CSpeedUpPopupWnd(std::string layout, std::string selectedRow)
    : CPopupWnd(std::move(layout)), m_selectedRow(std::move(selectedRow)) {}

void CSpeedUpPopupWnd::InitWindow() {
    CPopupWnd::InitWindow();
    CControlUI* found = m_PaintManager.FindControl("lstSpeedUpInPlayer");
    auto* list = found != nullptr ? static_cast<CListUI*>(found->GetInterface("List")) : nullptr;
    if (list == nullptr) return;
    for (const play::SpeedRow& row : play::SpeedRows()) {
        auto* element = new CListContainerElementUI;
        element->SetName(row.name);
        element->SetFixedHeight(22);
        element->SetInset(RECT{15, 0, 25, 0});
        auto* label = new CLabelUI;
        label->SetText(row.text);
        label->SetTextColor(kRowTextColor);
        label->SetMouseEnabled(false);
        element->Add(label);
        list->Add(element);
        // A current row that matches no row name leaves the list with no selection.
        if (m_selectedRow == row.name) element->Select(true, false);
    }
}

}  // namespace ts
