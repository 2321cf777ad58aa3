/*
 * Gives list rows and grid tiles that have no widget an accessibility interface registered with
 * Qt. The interfaces are tracked in a process-wide map from row address to the row's lifetime
 * token and Qt's interface id. Of reuses a live entry and replaces an entry whose row is gone;
 * once the map holds 256 entries, it first sweeps out every gone entry. Each interface checks its
 * row's lifetime before reading the row, and reports an invalid state once the row is gone.
 */
#include "toolkit/accessiblerow.h"

#include <QAccessible>
#include <QWidget>
#include <unordered_map>

#include "toolkit/accessibility.h"
#include "toolkit/accessiblecontrol.h"
#include "toolkit/controlui.h"
#include "toolkit/listitemui.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {

// life expires once the row is destroyed; id is what registration returned, and deletion needs it.
struct Made {
    std::weak_ptr<void> life;
    QAccessible::Id id;
};

// A function-local static, created on first use and kept for the whole process.
std::unordered_map<CControlUI*, Made>& MadeRows() {
    static std::unordered_map<CControlUI*, Made> made;
    return made;
}

}  // namespace

// A new row may reuse the address of one that is gone: its entry goes first.
void AccessibleRow::DropGone() {
    auto& made = MadeRows();
    for (auto it = made.begin(); it != made.end();) {
        if (it->second.life.expired()) {
            // Removed through Qt by id, since Qt holds the registered interface.
            QAccessible::deleteAccessibleInterface(it->second.id);
            it = made.erase(it);
        } else {
            ++it;
        }
    }
}

AccessibleRow::AccessibleRow(CControlUI* row) : m_row(row), m_life(row->Lifetime()) {}

QAccessibleInterface* AccessibleRow::Of(CControlUI* row) {
    if (row == nullptr) return nullptr;
    // A row with a widget never enters the map.
    if (row->HasWidget()) return QAccessible::queryAccessibleInterface(row->GetWidget());
    auto& made = MadeRows();
    auto it = made.find(row);
    if (it != made.end() && !it->second.life.expired())
        return QAccessible::accessibleInterface(it->second.id);
    // Only expired entries go, so live rows can still push the map past 256; the sweep keeps gone
    // rows from piling up after a long list is cleared.
    if (made.size() >= 256) DropGone();
    if (it != made.end()) {
        QAccessible::deleteAccessibleInterface(it->second.id);
        made.erase(row);
    }
    auto* iface = new AccessibleRow(row);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(iface);
    made[row] = Made{row->Lifetime(), id};
    return iface;
}

CControlUI* AccessibleRow::Row() const {
    // m_row is handed out only while the lifetime token still lives.
    return m_life.expired() ? nullptr : m_row;
}

bool AccessibleRow::isValid() const {
    return Row() != nullptr;
}

QAccessibleInterface* AccessibleRow::parent() const {
    CControlUI* row = Row();
    CControlUI* owner = row != nullptr ? row->GetParent() : nullptr;
    return owner != nullptr && owner->HasWidget()
               ? QAccessible::queryAccessibleInterface(owner->GetWidget())
               : nullptr;
}

QWindow* AccessibleRow::window() const {
    QAccessibleInterface* p = parent();
    return p != nullptr ? p->window() : nullptr;
}

QString AccessibleRow::text(QAccessible::Text t) const {
    CControlUI* row = Row();
    if (row == nullptr || t != QAccessible::Name) return {};
    return ui_util::Q(AccessibleNameOf(row));
}

QAccessible::Role AccessibleRow::role() const {
    return QAccessible::ListItem;
}

QAccessible::State AccessibleRow::state() const {
    QAccessible::State s;
    CControlUI* row = Row();
    if (row == nullptr) {
        s.invalid = true;
        return s;
    }
    s.offscreen = true;  // out of the view: no widget, nothing drawn
    s.selectable = true;
    if (auto* item = static_cast<IListItemUI*>(row->GetInterface("ListItem")))
        s.selected = item->IsSelected();
    if (!row->IsEnabled()) s.disabled = true;
    return s;
}

}  // namespace ts
