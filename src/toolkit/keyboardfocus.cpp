/*
 * Builds the keyboard Tab order of a control tree and turns keys into clicks. Collect walks
 * visible controls into Stop records placed in window coordinates, grouping a scrolling
 * container's children, or the current row's buttons of a list, under one stop; TabOrder puts
 * positive skin tab orders first, and Flatten with ReadingOrder arranges the rest top to bottom,
 * left to right. ClickControl and ClickItem send a press and release at a control's centre,
 * BringIntoView scrolls each ancestor to a control, and FocusUsesKey tells whether the focused
 * control takes a key itself.
 */
#include "toolkit/keyboardfocus.h"

#include <QDateTime>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "toolkit/containerui.h"
#include "toolkit/controlui.h"
#include "toolkit/controlwidget.h"
#include "toolkit/listrows.h"
#include "toolkit/optionui.h"
#include "toolkit/paintmanagerui.h"

namespace ts {

namespace {

// A Tab stop, or a block of them read together (a scrolling container's content, the
// buttons of a list's current row) placed where `rect` is.
struct Stop {
    CControlUI* control;       // nullptr for a block
    QRect rect;                // window coordinates
    std::vector<Stop> inside;  // read after `control`, in their own order
};

// A list of selectable rows, or a grid: one stop, its items reached with the arrows. A list
// of plain blocks (rich content) is read as a column: its clickable blocks are stops.
bool IsItemContainer(CControlUI* c) {
    // A grid always counts; a list only when its first item is a list item.
    if (c->GetInterface("TileLayout") != nullptr) return true;
    if (c->GetInterface("List") == nullptr) return false;
    auto* box = static_cast<CContainerUI*>(c->GetInterface("Container"));
    return box != nullptr && AsListItem(box->GetItemAt(0)) != nullptr;
}

bool HasOwnKeys(CControlUI* c) {
    // These handle Space, Enter or arrows themselves, so IsKeyClickable refuses them.
    return c->GetInterface("Edit") != nullptr || c->GetInterface("Combo") != nullptr ||
           c->GetInterface("Slider") != nullptr || IsItemContainer(c);
}

QRect WindowRect(QWidget* w) {
    // Window coordinates let stops from different nested widgets be compared for reading order.
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

bool Scrolls(CControlUI* c) {
    return c->HasWidget() && static_cast<ControlWidget*>(c->GetWidget())->ScrollArea() != nullptr;
}

void Collect(CControlUI* c, std::vector<Stop>& out);

void CollectChildren(CContainerUI* box, std::vector<Stop>& out) {
    for (int i = 0; i < box->GetCount(); ++i) Collect(box->GetItemAt(i), out);
}

void Collect(CControlUI* c, std::vector<Stop>& out) {
    if (c == nullptr || !c->IsVisible()) return;
    auto* box = static_cast<CContainerUI*>(c->GetInterface("Container"));
    if (IsItemContainer(c)) {
        // A list that is no tab stop adds nothing, not even its current row's buttons.
        if (!IsTabStop(c)) return;
        Stop list{c, WindowRect(c->GetWidget()), {}};
        // The row the keyboard is on has its own buttons (watch, download, pause …).
        CControlUI* item = box != nullptr ? box->GetItemAt(box->GetKeyItem()) : nullptr;
        if (auto* row = item != nullptr
                            ? static_cast<CContainerUI*>(item->GetInterface("Container"))
                            : nullptr)
            CollectChildren(row, list.inside);
        out.push_back(std::move(list));
        return;
    }
    if (IsTabStop(c)) out.push_back({c, WindowRect(c->GetWidget()), {}});
    // A combo's children are never visited; a control that is not a container ends here.
    if (c->GetInterface("Combo") != nullptr || box == nullptr) return;
    if (Scrolls(c)) {
        // Read where it shows, whatever has been scrolled out of it.
        Stop block{nullptr, WindowRect(c->GetWidget()), {}};
        CollectChildren(box, block.inside);
        if (!block.inside.empty()) out.push_back(std::move(block));
        return;
    }
    // Any other container's children join the same list as their siblings and sort with them.
    CollectChildren(box, out);
}

void Flatten(std::vector<Stop>& stops, std::vector<CControlUI*>& out);

// Lines from top to bottom, each from left to right.
void ReadingOrder(std::vector<Stop>& rest, std::vector<CControlUI*>& out) {
    std::stable_sort(rest.begin(), rest.end(),
                     [](const Stop& a, const Stop& b) { return a.rect.top() < b.rect.top(); });
    for (size_t begin = 0; begin < rest.size();) {
        const QRect& first = rest[begin].rect;
        // A line holds the stops whose top lies above the middle of its first stop: first top 100,
        // height 30 gives middle 115, so a stop at top 110 joins the line and one at 120 starts
        // the next.
        const int middle = first.top() + first.height() / 2;
        size_t end = begin + 1;
        while (end < rest.size() && rest[end].rect.top() < middle) ++end;
        const auto from = rest.begin() + static_cast<long>(begin);
        const auto to = rest.begin() + static_cast<long>(end);
        std::stable_sort(
            from, to, [](const Stop& a, const Stop& b) { return a.rect.left() < b.rect.left(); });
        for (auto it = from; it != to; ++it) {
            if (it->control != nullptr) out.push_back(it->control);
            // A stop's inside entries come right after it, themselves ordered by Flatten.
            Flatten(it->inside, out);
        }
        begin = end;
    }
}

void Flatten(std::vector<Stop>& stops, std::vector<CControlUI*>& out) {
    std::vector<Stop> rest;
    for (Stop& s : stops)
        if (s.control == nullptr || s.control->GetTabOrder() <= 0) rest.push_back(std::move(s));
    ReadingOrder(rest, out);
}

TEventUI MouseEvent(CControlUI* c, int type) {
    TEventUI ev;
    ev.Type = type;
    ev.pSender = c;
    ev.dwTimestamp = static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch());
    RECT r = c->GetPos();
    // The event point is the centre of the control's position.
    ev.ptMouse = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return ev;
}

CControlUI* FirstKeyClickable(CControlUI* c) {
    if (c == nullptr || !c->IsVisible() || !c->IsEnabled()) return nullptr;
    // Depth-first: the first clickable descendant in child order wins.
    if (IsKeyClickable(c)) return c;
    if (auto* box = static_cast<CContainerUI*>(c->GetInterface("Container"))) {
        for (int i = 0; i < box->GetCount(); ++i)
            if (CControlUI* found = FirstKeyClickable(box->GetItemAt(i))) return found;
    }
    return nullptr;
}

}  // namespace

bool IsTabStop(CControlUI* c) {
    if (c == nullptr || !c->HasWidget() || !c->IsEnabled() || !c->IsVisibleInTree() ||
        !c->IsMouseEnabled())
        return false;
    auto* cw = static_cast<ControlWidget*>(c->GetWidget());
    if (!cw->isVisible() || !cw->isEnabled() || cw->width() <= 0 || cw->height() <= 0) return false;
    if (IsItemContainer(c)) {
        // An empty list is nothing to go to.
        auto* box = static_cast<CContainerUI*>(c->GetInterface("Container"));
        return box != nullptr && box->GetCount() > 0;
    }
    // A list reaching here is not an item container.
    if (c->GetInterface("List") != nullptr) return false;  // empty, or blocks read one by one
    // A control with an inner widget is a stop when that inner widget takes focus.
    if (cw->Inner() != nullptr) return cw->Inner()->focusPolicy() != Qt::NoFocus;
    return cw->TakesPresses() || cw->focusPolicy() != Qt::NoFocus;
}

std::vector<CControlUI*> TabOrder(CControlUI* root) {
    std::vector<Stop> stops;
    Collect(root, stops);
    // Skin-numbered stops first, wherever they are.
    std::vector<CControlUI*> numbered;
    std::vector<Stop*> pending;
    // An explicit stack finds numbered stops at every depth, inside blocks as well; equal numbers
    // keep the order the stack reached them.
    for (Stop& s : stops) pending.push_back(&s);
    while (!pending.empty()) {
        Stop* s = pending.back();
        pending.pop_back();
        if (s->control != nullptr && s->control->GetTabOrder() > 0) numbered.push_back(s->control);
        for (Stop& inner : s->inside) pending.push_back(&inner);
    }
    std::stable_sort(numbered.begin(), numbered.end(), [](CControlUI* a, CControlUI* b) {
        return a->GetTabOrder() < b->GetTabOrder();
    });
    std::vector<CControlUI*> out = numbered;
    // The rest follow the numbered stops in reading order.
    Flatten(stops, out);
    return out;
}

bool IsKeyClickable(CControlUI* c) {
    if (c == nullptr || !c->HasWidget() || HasOwnKeys(c)) return false;
    return static_cast<ControlWidget*>(c->GetWidget())->TakesPresses();
}

bool ClickControl(CControlUI* c) {
    if (c == nullptr || !c->IsEnabled() || !c->IsVisibleInTree()) return false;
    std::weak_ptr<void> life = c->Lifetime();
    TEventUI down = MouseEvent(c, UIEVENT_BUTTONDOWN);
    c->Event(down);
    // The press may destroy the control; then no release is sent.
    if (life.expired()) return true;
    TEventUI up = MouseEvent(c, UIEVENT_BUTTONUP);
    up.wParam = 1;  // released inside
    c->Event(up);
    return true;
}

bool ClickItem(CControlUI* item) {
    if (item == nullptr) return false;
    // A list item is clicked itself; any other item clicks its first key-clickable descendant.
    if (AsListItem(item) != nullptr) return ClickControl(item);
    CControlUI* target = FirstKeyClickable(item);
    return target != nullptr && ClickControl(target);
}

void BringIntoView(CControlUI* c) {
    // Every scrolling or on-demand container up the tree is asked to show the child on the path,
    // so nested scrollers all reveal the control.
    for (CControlUI* child = c; child != nullptr && child->GetParent() != nullptr;
         child = child->GetParent()) {
        auto* box = static_cast<CContainerUI*>(child->GetParent()->GetInterface("Container"));
        if (box != nullptr &&
            (box->IsVScrollEnabled() || box->IsHScrollEnabled() || box->RealisesOnDemand()))
            box->EnsureVisible(child);
    }
}

bool FocusUsesKey(CPaintManagerUI& manager, WPARAM vk) {
    // Only a focus the keyboard put there: after a click the window's shortcuts stay.
    CControlUI* focus = manager.GetFocus();
    if (!manager.IsFocusRingShown() || focus == nullptr || !focus->HasWidget()) return false;
    auto* cw = static_cast<ControlWidget*>(focus->GetWidget());
    // A control with an inner widget has focus when that inner widget has it.
    if (!(cw->Inner() != nullptr ? cw->Inner() : cw)->hasFocus()) return false;
    // Edits and combos take every key.
    if (focus->GetInterface("Edit") != nullptr || focus->GetInterface("Combo") != nullptr)
        return true;
    const bool grid = focus->GetInterface("TileLayout") != nullptr;
    const bool list = IsItemContainer(focus) && !grid;
    auto* option = static_cast<COptionUI*>(focus->GetInterface("Option"));
    switch (vk) {
        case VK_SPACE:
        case VK_RETURN:
            // Lists and grids take Space and Enter although they are not key-clickable.
            return IsKeyClickable(focus) || list || grid;
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
            return list || grid || focus->GetInterface("Slider") != nullptr ||
                   (option != nullptr && !option->GetGroup().empty());
        case VK_LEFT:
        case VK_RIGHT:
            // A list takes no Left or Right; a grid takes all four arrows, and an option only when
            // it is in a group.
            return grid || focus->GetInterface("Slider") != nullptr ||
                   (option != nullptr && !option->GetGroup().empty());
        default:
            return false;
    }
}

}  // namespace ts
