// Row bookkeeping shared by the controls that own IListItemUI rows (list, combo).
#pragma once

#include <vector>

#include "toolkit/controlui.h"
#include "toolkit/listitemui.h"

namespace ts {

// The row interface of `c`, or nullptr when `c` is not a list row.
inline IListItemUI* AsListItem(CControlUI* c) {
    return c != nullptr ? static_cast<IListItemUI*>(c->GetInterface("ListItem")) : nullptr;
}

// Gives a row being added to `owner` its owner and clears its drawn selection; true when the
// row was built as selected, so the owner can make it the selection once it is in.
inline bool AdoptListItem(IListOwnerUI* owner, CControlUI* c) {
    IListItemUI* item = AsListItem(c);
    const bool wasSelected = item != nullptr && item->IsSelected();
    if (item != nullptr) {
        item->SetOwner(owner);
        item->SetSelectedState(false);
    }
    return wasSelected;
}

// Detaches every row from its owner (the owner is about to drop them all).
inline void ReleaseListItems(const std::vector<CControlUI*>& items) {
    for (CControlUI* c : items)
        if (IListItemUI* item = AsListItem(c)) item->SetOwner(nullptr);
}

// Tells each row from `from` on its index and whether it is the selection `curSel` (the rows
// before `from` did not move).
inline void RenumberListItems(const std::vector<CControlUI*>& items, int curSel, int from = 0) {
    for (size_t i = from > 0 ? static_cast<size_t>(from) : 0; i < items.size(); ++i) {
        // Only what changed: a row appended to a long list must not redraw all the others.
        if (IListItemUI* item = AsListItem(items[i])) {
            const int index = static_cast<int>(i);
            if (item->GetIndex() != index) item->SetIndex(index);
            if (item->IsSelected() != (index == curSel)) item->SetSelectedState(index == curSel);
        }
    }
}

}  // namespace ts
