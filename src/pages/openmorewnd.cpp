/*
 * Builds a popup list of rows, which must be added through AddRow before the window is set up.
 * InitWindow turns each stored row into a list element that carries a copy of the row as its tag.
 * It then sizes the client area to the configured width by 22 per row.
 */
#include "pages/openmorewnd.h"

#include "toolkit/labelui.h"
#include "toolkit/listcontainerelementui.h"
#include "toolkit/listui.h"
#include "toolkit/paintmanagerui.h"

namespace ts {

namespace {

constexpr DWORD kRowTextColor = 0xff666666;
constexpr int kRowFont = 2;

}  // namespace

COpenMoreWnd::COpenMoreWnd(std::string layout, std::string listName, std::string rowName, int width)
    : CPopupWnd(std::move(layout)),
      m_listName(std::move(listName)),
      m_rowName(std::move(rowName)),
      m_width(width) {}

// Rows added after InitWindow are counted by GetHeight, but they never become list elements.
void COpenMoreWnd::AddRow(PopupRowInfo row) {
    m_rows.push_back(std::move(row));
}

void COpenMoreWnd::InitWindow() {
    // The base setup runs before the named list is looked up.
    CPopupWnd::InitWindow();
    CControlUI* found = m_PaintManager.FindControl(m_listName);
    auto* list = found ? static_cast<CListUI*>(found->GetInterface("List")) : nullptr;
    // With no list of that name, or one without the "List" interface, no rows are built. The
    // window is still resized.
    if (list != nullptr) {
        for (const PopupRowInfo& row : m_rows) {
            auto* element = new CListContainerElementUI;
            element->SetName(m_rowName);
            element->SetFixedHeight(kRowHeight);
            // An inset of 15 on the left and 25 on the right, with none above or below, within the
            // 22-high row.
            element->SetInset(RECT{15, 0, 25, 0});
            auto* label = new CLabelUI;
            label->SetText(row.text);
            label->SetToolTip(row.text);
            label->SetTextColor(kRowTextColor);
            label->SetFont(kRowFont);
            // The label takes no mouse input, so clicks go to the element, which holds the record.
            label->SetMouseEnabled(false);
            element->Add(label);
            // Each element holds its own shared copy of the row, as a ListItemRecord, so later
            // changes to m_rows do not reach it.
            element->SetTag(
                std::static_pointer_cast<ListItemRecord>(std::make_shared<PopupRowInfo>(row)));
            list->Add(element);
        }
    }
    // Example: 5 rows in a 200-wide popup give a 200 by 110 client area. With no rows the height
    // is 0.
    ResizeClient(m_width, GetHeight());
}

}  // namespace ts
