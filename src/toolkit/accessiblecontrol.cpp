/*
 * Answers a screen reader's questions about a control's widget by asking the control itself: the
 * role, name, value, states and actions come from AccessibleRoleOf, AccessibleNameOf,
 * AccessibleValueOf and IsPressable, and a control with the Progress interface also serves Qt's
 * value interface. Every method first goes from the widget back to its owning control. When there
 * is no control, it answers with an empty or default result. The frame of an edit or combo reports
 * itself as a plain pane with no text, so the reader follows the inner input instead. Lists and
 * grids replace the widget tree with their own rows: children, indexes and parents are worked out
 * from the container, and rows without a widget get an AccessibleRow.
 */
#include "toolkit/accessiblecontrol.h"

#include "toolkit/accessibility.h"
#include "toolkit/accessiblerow.h"
#include "toolkit/containerui.h"
#include "toolkit/controlui.h"
#include "toolkit/controlwidget.h"
#include "toolkit/editui.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/listitemui.h"
#include "toolkit/modalgate.h"
#include "toolkit/optionui.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/progressui.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {

// Maps the toolkit role to Qt's. Pane, and any value the switch does not list, falls through to
// QAccessible::Pane after the switch, so a new enum value reads as Pane until it is mapped here.
QAccessible::Role ToQt(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Graphic:
            return QAccessible::Graphic;
        case AccessibleRole::Label:
            return QAccessible::StaticText;
        case AccessibleRole::PushButton:
            return QAccessible::Button;
        case AccessibleRole::RadioButton:
            return QAccessible::RadioButton;
        case AccessibleRole::CheckBox:
            return QAccessible::CheckBox;
        case AccessibleRole::Text:
        case AccessibleRole::PasswordText:
            return QAccessible::EditableText;
        case AccessibleRole::ComboBox:
            return QAccessible::ComboBox;
        case AccessibleRole::Slider:
            return QAccessible::Slider;
        case AccessibleRole::ProgressBar:
            return QAccessible::ProgressBar;
        case AccessibleRole::List:
            return QAccessible::List;
        case AccessibleRole::ListItem:
            return QAccessible::ListItem;
        case AccessibleRole::PageTabList:
            return QAccessible::PageTabList;
        case AccessibleRole::Document:
            return QAccessible::Document;
        case AccessibleRole::Animation:
            return QAccessible::Animation;
        case AccessibleRole::Pane:
            break;
    }
    return QAccessible::Pane;
}

// An edit or combo is read through its inner input, which holds the focus and carries the
// name; the control's own widget is only the frame around it.
bool IsFrameOfInner(ControlWidget* cw) {
    // True only when the widget has an inner input and its owner is an edit or combo; an edit or
    // combo without an inner widget is still read as itself.
    CControlUI* c = cw->Owner();
    return cw->Inner() != nullptr && c != nullptr &&
           (c->GetInterface("Edit") != nullptr || c->GetInterface("Combo") != nullptr);
}

// A list or grid: its rows or tiles are its accessible children.
bool IsItemsOwner(CControlUI* c) {
    // The same test decides three things: which controls give their rows as children (Items),
    // where a row's parent is, and which rows can be focused, so these stay in step.
    return c->GetInterface("List") != nullptr || c->GetInterface("TileLayout") != nullptr;
}

}  // namespace

AccessibleControl::AccessibleControl(ControlWidget* widget) : QAccessibleWidget(widget) {}

CControlUI* AccessibleControl::Control() const {
    // The static_cast requires every AccessibleControl to wrap a ControlWidget, as the
    // constructor's parameter does. A null widget gives a null control, and every caller checks
    // for that.
    auto* cw = static_cast<ControlWidget*>(widget());
    return cw != nullptr ? cw->Owner() : nullptr;
}

QAccessible::Role AccessibleControl::role() const {
    CControlUI* c = Control();
    // The frame answers Pane, so a reader passes over it and lands on the inner input, which holds
    // the focus and the name.
    if (c == nullptr || IsFrameOfInner(static_cast<ControlWidget*>(widget())))
        return QAccessible::Pane;
    return ToQt(AccessibleRoleOf(c));
}

QString AccessibleControl::text(QAccessible::Text t) const {
    CControlUI* c = Control();
    // A frame gives no text of any kind, so the name is carried by the inner input alone.
    if (c == nullptr || IsFrameOfInner(static_cast<ControlWidget*>(widget()))) return {};
    switch (t) {
        case QAccessible::Name:
            return ui_util::Q(AccessibleNameOf(c));
        case QAccessible::Value:
            return ui_util::Q(AccessibleValueOf(c));
        case QAccessible::Description: {
            // An announcement lent to the control (AnnounceToUser) comes first.
            if (!widget()->accessibleDescription().isEmpty())
                return widget()->accessibleDescription();
            // The tooltip adds to a name that came from the text.
            const std::string tip = c->GetToolTip();
            // Example: a button with text "Save" and tooltip "Save the file" gets the description
            // "Save the file". A control named only by its tooltip gets an empty description,
            // because the tip equals the name.
            return tip != AccessibleNameOf(c) ? ui_util::Q(tip) : QString();
        }
        default:
            return {};
    }
}

QAccessible::State AccessibleControl::state() const {
    // Starts from Qt's state of the widget and only adds to it; a focus Qt derived from the widget
    // itself is kept.
    QAccessible::State s = QAccessibleWidget::state();
    CControlUI* c = Control();
    if (c == nullptr) return s;
    auto* cw = static_cast<ControlWidget*>(widget());
    // Disabled when either the control or its widget says so.
    if (!c->IsEnabled() || !cw->isEnabled()) s.disabled = true;
    // A control hidden anywhere up its tree, or a widget that is not visible, is reported as both
    // invisible and offscreen.
    if (!c->IsVisibleInTree() || !cw->isVisible()) {
        s.invisible = true;
        s.offscreen = true;
    }
    // Always assigned, so the control's tab-stop rule replaces whatever Qt derived from the
    // widget.
    s.focusable = IsTabStop(c);
    // The frame counts as focused while its inner input has the focus.
    if (cw->Inner() != nullptr && cw->Inner()->hasFocus()) s.focused = true;
    // The row or tile the keyboard is on in a focused list or grid is where the reader is.
    if (auto* owner = c->GetParent(); owner != nullptr && owner->HasWidget() &&
                                      owner->GetWidget()->hasFocus() && IsItemsOwner(owner)) {
        // The cast requires list and tile-layout controls to also answer to "Container". Example:
        // key item 3 in a focused list makes its fourth row focused.
        auto* box = static_cast<CContainerUI*>(owner->GetInterface("Container"));
        if (box->GetItemAt(box->GetKeyItem()) == c) s.focused = true;
    }
    switch (AccessibleRoleOf(c)) {
        case AccessibleRole::RadioButton:
        case AccessibleRole::CheckBox: {
            auto* option = static_cast<COptionUI*>(c->GetInterface("Option"));
            s.checkable = true;
            // An option control reports its own selection. Any other control given the radio or
            // checkbox role falls back to IsAccessibleChecked.
            s.checked = option != nullptr ? option->IsSelected() : c->IsAccessibleChecked();
            break;
        }
        case AccessibleRole::ListItem: {
            auto* item = static_cast<IListItemUI*>(c->GetInterface("ListItem"));
            s.selectable = true;
            // A control with the ListItem role but without the ListItem interface is selectable
            // and never selected.
            s.selected = item != nullptr && item->IsSelected();
            break;
        }
        case AccessibleRole::PasswordText:
            // A password edit sets passwordEdit, then falls through to get the same editable,
            // readOnly and multiLine flags as a plain edit.
            s.passwordEdit = true;
            [[fallthrough]];
        case AccessibleRole::Text: {
            // The Text and PasswordText roles must come only from controls with the Edit
            // interface: edit is used without a null check.
            auto* edit = static_cast<CEditUI*>(c->GetInterface("Edit"));
            // editable and readOnly are always opposites.
            s.editable = !edit->IsReadOnly();
            s.readOnly = edit->IsReadOnly();
            s.multiLine = edit->IsMultiLine();
            break;
        }
        default:
            break;
    }
    return s;
}

void* AccessibleControl::interface_cast(QAccessible::InterfaceType t) {
    // Only a control with the Progress interface exposes the value interface. Any other control
    // returns nullptr for it, so a reader sees no value range.
    if (t == QAccessible::ValueInterface) {
        CControlUI* c = Control();
        return c != nullptr && c->GetInterface("Progress") != nullptr
                   ? static_cast<QAccessibleValueInterface*>(this)
                   : nullptr;
    }
    // Every other interface type is resolved by QAccessibleWidget.
    return QAccessibleWidget::interface_cast(t);
}

QStringList AccessibleControl::actionNames() const {
    QStringList names;
    CControlUI* c = Control();
    // Press is offered only while the control is enabled; set-focus is offered for any tab stop,
    // enabled or not.
    if (c != nullptr && IsPressable(c) && c->IsEnabled()) names << pressAction();
    if (c != nullptr && IsTabStop(c)) names << setFocusAction();
    return names;
}

void AccessibleControl::doAction(const QString& actionName) {
    CControlUI* c = Control();
    // A window under a modal box takes a reader's actions no more than a click.
    if (c == nullptr || modal_gate::IsBlocked(widget())) return;
    if (actionName == pressAction() && IsPressable(c)) {
        // Later, not inside the reader's request: the click may open a modal window. Asked
        // again then: a box may have opened meanwhile.
        ui_detail::PostGuarded(c->Lifetime(), [c] {
            // Besides the block, the control must still have a widget when the posted call runs,
            // or no click happens.
            if (c->HasWidget() && !modal_gate::IsBlocked(c->GetWidget())) ClickControl(c);
        });
        return;
    }
    if (actionName == setFocusAction()) {
        // A control with no paint manager takes no focus, and the action still returns here
        // instead of going to Qt.
        if (CPaintManagerUI* pm = c->GetManager()) pm->SetKeyboardFocus(c);
        return;
    }
    // Any other action name gets QAccessibleWidget's default handling.
    QAccessibleWidget::doAction(actionName);
}

CContainerUI* AccessibleControl::Items() const {
    CControlUI* c = Control();
    // The same test as IsItemsOwner, plus a null check; only lists and grids give their rows as
    // children.
    if (c == nullptr ||
        (c->GetInterface("List") == nullptr && c->GetInterface("TileLayout") == nullptr))
        return nullptr;
    // The cast requires List and TileLayout controls to also answer to "Container".
    return static_cast<CContainerUI*>(c->GetInterface("Container"));
}

QAccessibleInterface* AccessibleControl::parent() const {
    CControlUI* c = Control();
    CControlUI* owner = c != nullptr ? c->GetParent() : nullptr;
    // A row's parent is its list whenever the list has a widget, which skips any widgets between
    // them; otherwise Qt's widget-tree parent is used.
    if (owner != nullptr && owner->HasWidget() && IsItemsOwner(owner))
        return QAccessible::queryAccessibleInterface(owner->GetWidget());
    return QAccessibleWidget::parent();
}

int AccessibleControl::childCount() const {
    CContainerUI* items = Items();
    if (items == nullptr) return QAccessibleWidget::childCount();
    // Interfaces of rows that are gone are cleared each time a reader counts a list's children,
    // before the child(index) calls that usually follow.
    AccessibleRow::DropGone();
    // Counts every row of the list, shown or not.
    return items->GetCount();
}

QAccessibleInterface* AccessibleControl::child(int index) const {
    CContainerUI* items = Items();
    if (items == nullptr) return QAccessibleWidget::child(index);
    // A row with a widget is served through that widget's interface; any other row gets its
    // AccessibleRow.
    return AccessibleRow::Of(items->GetItemAt(index));
}

int AccessibleControl::indexOfChild(const QAccessibleInterface* child) const {
    CContainerUI* items = Items();
    // A null child, or a control that is not a list or grid, goes to the base implementation.
    if (items == nullptr || child == nullptr) return QAccessibleWidget::indexOfChild(child);
    CControlUI* row = nullptr;
    // The child is a widget row when its object is a ControlWidget. Otherwise it may be an
    // AccessibleRow, whose Row() is nullptr once the row is gone.
    if (auto* cw = dynamic_cast<ControlWidget*>(child->object()))
        row = cw->Owner();
    else if (auto* stub = dynamic_cast<const AccessibleRow*>(child))
        row = stub->Row();
    // A child that is neither, or a gone row, gives -1; for a row that belongs to another list,
    // GetItemIndex decides the result.
    return row != nullptr ? items->GetItemIndex(row) : -1;
}

QVariant AccessibleControl::currentValue() const {
    auto* p = Control() != nullptr ? static_cast<CProgressUI*>(Control()->GetInterface("Progress"))
                                   : nullptr;
    // Without the Progress interface, this and the other range methods return an invalid QVariant.
    return p != nullptr ? QVariant(p->GetValue()) : QVariant();
}

// Requests to set the value are ignored.
void AccessibleControl::setCurrentValue(const QVariant&) {
    // Values change through the control's own keys (sliders) or not at all (progress).
}

QVariant AccessibleControl::maximumValue() const {
    auto* p = Control() != nullptr ? static_cast<CProgressUI*>(Control()->GetInterface("Progress"))
                                   : nullptr;
    return p != nullptr ? QVariant(p->GetMaxValue()) : QVariant();
}

QVariant AccessibleControl::minimumValue() const {
    auto* p = Control() != nullptr ? static_cast<CProgressUI*>(Control()->GetInterface("Progress"))
                                   : nullptr;
    return p != nullptr ? QVariant(p->GetMinValue()) : QVariant();
}

QVariant AccessibleControl::minimumStepSize() const {
    // The step is 1 whatever the range.
    return QVariant(1);
}

}  // namespace ts
