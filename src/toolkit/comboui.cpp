/*
 * A drop-down control whose rows are container children and whose texts are mirrored into a
 * QComboBox created as the inner widget. m_iCurSel is the single source of the selection.
 * SelectItem updates the rows' selected flags and the box, then notifies. A user's choice in the
 * box arrives through its activated signal at OnUserChose and goes back through SelectItem. Row
 * changes from the container call OnItemsChanged, which renumbers the rows and rebuilds the box's
 * entries.
 */
#include "toolkit/comboui.h"

#include "toolkit/accessibility.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "toolkit/controlwidget.h"
#include "toolkit/listlabelelementui.h"
#include "toolkit/listrows.h"
#include "toolkit/textmarkup.h"
#include "toolkit/uifonts.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

using ui_util::Q;

namespace {
// Null when the control has no widget yet or its inner widget is not a combo box, so callers skip
// the box.
QComboBox* ComboOf(ControlWidget* w) {
    return w != nullptr ? qobject_cast<QComboBox*>(w->Inner()) : nullptr;
}
}  // namespace

CComboUI::CComboUI() = default;

std::string CComboUI::GetClass() const {
    return "ComboUI";
}

void* CComboUI::GetInterface(std::string_view name) {
    if (name == "Combo") return this;
    // The static_cast yields the IListOwnerUI subobject, whose address can differ from this; a
    // caller must treat the result as an IListOwnerUI pointer.
    if (name == "IListOwner") return static_cast<IListOwnerUI*>(this);
    return CContainerUI::GetInterface(name);
}

bool CComboUI::Add(CControlUI* pControl) {
    TS_UI_CALL(Add(pControl));
    // Appending goes through AddAt, so it takes the same adopt-and-select path.
    return AddAt(pControl, GetCount());
}

bool CComboUI::AddAt(CControlUI* pControl, int iIndex) {
    TS_UI_CALL(AddAt(pControl, iIndex));
    // The result is kept because the selection can be applied only after the base class has
    // inserted the row, when GetItemIndex finds it.
    const bool wasSelected = AdoptListItem(this, pControl);
    if (!CContainerUI::AddAt(pControl, iIndex)) return false;
    // A row built as selected becomes the selection (without a notification).
    if (wasSelected) SelectItem(GetItemIndex(pControl), false, false);
    return true;
}

bool CComboUI::Remove(CControlUI* pControl, bool bDoNotDestroy) {
    TS_UI_CALL(Remove(pControl, bDoNotDestroy));
    int index = GetItemIndex(pControl);
    // An unknown control gives -1 and returns false; removal goes by index so RemoveAt can shift
    // the selection.
    return index >= 0 && RemoveAt(index, bDoNotDestroy);
}

bool CComboUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
    TS_UI_CALL(RemoveAt(iIndex, bDoNotDestroy));
    CControlUI* c = GetItemAt(iIndex);
    if (c == nullptr) return false;
    if (IListItemUI* item = AsListItem(c)) item->SetOwner(nullptr);
    // Keeps m_iCurSel on the same row. For example, with selection 3, removing row 1 gives 2, and
    // removing row 3 gives -1 with no notification.
    if (iIndex == m_iCurSel)
        m_iCurSel = -1;
    else if (iIndex < m_iCurSel)
        --m_iCurSel;
    return CContainerUI::RemoveAt(iIndex, bDoNotDestroy);
}

void CComboUI::RemoveAll() {
    TS_UI_POST(RemoveAll());
    // Every row's ownership is released before the base class removes them, and the selection is
    // reset to none.
    ReleaseListItems(m_items);
    m_iCurSel = -1;
    CContainerUI::RemoveAll();
}

std::string CComboUI::GetText() const {
    TS_UI_CALL(GetText());
    // With no selection or a stale index, the shown text is empty.
    if (m_iCurSel < 0 || m_iCurSel >= static_cast<int>(m_items.size())) return std::string();
    return m_items[static_cast<size_t>(m_iCurSel)]->GetText();
}

int CComboUI::GetCurSel() const {
    TS_UI_CALL(GetCurSel());
    return m_iCurSel;
}

bool CComboUI::SelectItem(int iIndex, bool bTakeFocus, bool bTriggerEvent) {
    TS_UI_CALL(SelectItem(iIndex, bTakeFocus, bTriggerEvent));
    // Indices at or beyond the count are rejected, and any negative index clears the selection.
    // Choosing the current index returns true without notifying. For example, SelectItem(-5) with
    // selection 2 sends "itemselect" with wParam static_cast<WPARAM>(-1) and lParam 2.
    if (iIndex >= GetCount()) return false;
    if (iIndex < 0) iIndex = -1;
    if (iIndex == m_iCurSel) return true;
    int old = m_iCurSel;
    if (IListItemUI* prev = AsListItem(GetItemAt(old))) prev->SetSelectedState(false);
    m_iCurSel = iIndex;
    if (IListItemUI* now = AsListItem(GetItemAt(iIndex))) now->SetSelectedState(true);
    if (QComboBox* box = ComboOf(Widget())) {
        // Set while this code moves the box itself; OnUserChose ignores calls during that span.
        m_bSyncing = true;
        box->setCurrentIndex(iIndex);
        m_bSyncing = false;
        if (bTakeFocus) box->setFocus();
    }
    if (bTriggerEvent) Notify("itemselect", static_cast<WPARAM>(iIndex), old);
    return true;
}

void CComboUI::SetEnabled(bool bEnable) {
    TS_UI_POST(SetEnabled(bEnable));
    CContainerUI::SetEnabled(bEnable);
}

void CComboUI::RefreshItems() {
    TS_UI_POST(RefreshItems());
    QComboBox* box = ComboOf(Widget());
    if (box == nullptr) return;
    m_bSyncing = true;
    box->clear();
    // The box is rebuilt from the rows' texts with markup stripped, then the selection is set
    // again; nothing happens without a widget.
    for (CControlUI* c : m_items) box->addItem(Q(StripTextMarkup(c->GetText())));
    box->setCurrentIndex(m_iCurSel);
    m_bSyncing = false;
}

void CComboUI::OnItemsChanged() {
    // Renumbering uses the current selection, and it must happen before the box is rebuilt from
    // the rows.
    RenumberListItems(m_items, m_iCurSel);
    RefreshItems();
}

void CComboUI::OnUserChose(int iIndex) {
    // A user's choice notifies but does not take focus.
    if (m_bSyncing) return;
    SelectItem(iIndex, false, true);
}

// Unlike the button's setters, these reapply the whole widget (font, palette, rows) when one
// exists.
#define TS_COMBO_PROP(Type, Getter, Setter, member) \
    Type CComboUI::Getter() const {                 \
        TS_UI_CALL(Getter());                       \
        return member;                              \
    }                                               \
    void CComboUI::Setter(Type value) {             \
        TS_UI_POST(Setter(value));                  \
        member = value;                             \
        if (Widget() != nullptr) ApplyToWidget();   \
    }
TS_COMBO_PROP(DWORD, GetTextColor, SetTextColor, m_dwTextColor)
TS_COMBO_PROP(int, GetFont, SetFont, m_iFont)
TS_COMBO_PROP(RECT, GetTextPadding, SetTextPadding, m_rcTextPadding)
#undef TS_COMBO_PROP

void CComboUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    using namespace ui_util;
    const std::string name = ToLower(rawName);
    if (name == "textcolor")
        SetTextColor(ParseColorAttr(value));
    else if (name == "font")
        SetFont(ParseInt(value, -1));
    else if (name == "textpadding")
        SetTextPadding(ParseRect(value));
    else if (name == "itemfont")
        m_info.nFont = ParseInt(value, -1);
    else if (name == "itemtextcolor")
        m_info.dwTextColor = ParseColorAttr(value);
    else if (name == "itemselectedbkcolor")
        m_info.dwSelectedBkColor = ParseColorAttr(value);
    else if (name == "itemhotbkcolor")
        m_info.dwHotBkColor = ParseColorAttr(value);
    else if (name == "dropboxsize") { /* the drop-down sizes itself */
    } else
        CContainerUI::SetAttribute(rawName, value);
}

ControlWidget* CComboUI::CreateWidget() {
    ControlWidget* w = CContainerUI::CreateWidget();
    auto* box = new QComboBox;
    box->setObjectName("tsCombo");
    box->setFocusPolicy(Qt::ClickFocus);
    // The lambda holds the lifetime token, so an activation after the control is gone does
    // nothing; using the box as the context ends the connection when the box is destroyed.
    QObject::connect(box, &QComboBox::activated, box, [life = Lifetime(), this](int index) {
        if (!life.expired()) OnUserChose(index);
    });
    w->SetInner(box);
    return w;
}

void CComboUI::ApplyToWidget() {
    CContainerUI::ApplyToWidget();
    QComboBox* box = ComboOf(Widget());
    if (box == nullptr) return;
    box->setFont(UiFont(m_pManager, m_iFont));
    NameInnerWidget(this);
    // A text colour of 0 keeps the palette's default; a set colour covers both the closed box text
    // and the list text.
    if (m_dwTextColor != 0) {
        QPalette pal = box->palette();
        pal.setColor(QPalette::ButtonText, ui_util::ToQColor(m_dwTextColor));
        pal.setColor(QPalette::Text, ui_util::ToQColor(m_dwTextColor));
        box->setPalette(pal);
    }
    box->setEnabled(m_bEnabled);
    // Enabled state and rows are pushed again on each apply, so the box always matches the
    // control.
    RefreshItems();
}

}  // namespace ts
