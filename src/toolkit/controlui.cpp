/*
 * Holds a control's properties as plain fields and mirrors them onto a Qt widget only while one
 * exists: GetWidget creates it on first use and ApplyToWidget copies the stored state over, and
 * ReleaseWidget drops it while keeping the properties for a later widget. Setters that change
 * size, place or visibility ask the parent container to relayout through NeedParentUpdate, and
 * those that change what is shown repaint through Invalidate. Name, text and checked changes are
 * reported to accessibility. Events enter through Event, which sends mouse input on to the parent
 * when the mouse is disabled and otherwise calls DoEvent, which reports through the manager's
 * notifications.
 */
#include "toolkit/controlui.h"

#include <QObject>
#include <QPainter>
#include <QPainterPath>

#include "toolkit/accessibility.h"
#include "toolkit/containerui.h"
#include "toolkit/controlwidget.h"
#include "toolkit/eventstack.h"
#include "toolkit/imagecache.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

using ui_util::Q;

CControlUI::CControlUI() = default;

// Copies only the listed properties; the other control's manager, parent and widget are not taken,
// so the copy starts out unattached and gets a widget of its own from GetWidget.
CControlUI::CControlUI(const CControlUI& other)
    : m_sName(other.m_sName),
      m_sText(other.m_sText),
      m_sToolTip(other.m_sToolTip),
      m_sUserData(other.m_sUserData),
      m_sAccessibleName(other.m_sAccessibleName),
      m_sAccessibleRole(other.m_sAccessibleRole),
      m_bAccessibleChecked(other.m_bAccessibleChecked),
      m_nAnnounceMs(other.m_nAnnounceMs),
      m_nTabOrder(other.m_nTabOrder),
      m_tag(other.m_tag),
      m_bVisible(other.m_bVisible),
      m_bEnabled(other.m_bEnabled),
      m_bMouseEnabled(other.m_bMouseEnabled),
      m_bMenuUsed(other.m_bMenuUsed),
      m_bFloat(other.m_bFloat),
      m_dwBkColor(other.m_dwBkColor),
      m_sBkImage(other.m_sBkImage),
      m_dwBorderColor(other.m_dwBorderColor),
      m_nBorderSize(other.m_nBorderSize),
      m_cxyBorderRound(other.m_cxyBorderRound),
      m_rcPadding(other.m_rcPadding),
      m_rcFloat(other.m_rcFloat),
      m_cxyFixed(other.m_cxyFixed),
      m_cxyMin(other.m_cxyMin),
      m_cxyMax(other.m_cxyMax) {}

CControlUI::~CControlUI() {
    m_life.reset();
    // The manager hears of the detachment while this control is still whole, before its widget
    // goes.
    if (m_pManager != nullptr) m_pManager->OnControlDetached(this);
    if (m_pWidget != nullptr) {
        // Detach cuts the widget's link back to this control before the widget is handed to
        // event_stack::DeleteWidget, rather than being deleted here.
        m_pWidget->Detach();
        event_stack::DeleteWidget(m_pWidget);
        m_pWidget = nullptr;
    }
}

std::string CControlUI::GetClass() const {
    return "ControlUI";
}

void* CControlUI::GetInterface(std::string_view name) {
    return name == "Control" ? this : nullptr;
}

std::string CControlUI::GetName() const {
    TS_UI_CALL(GetName());
    return m_sName;
}

void CControlUI::SetName(const std::string& name) {
    TS_UI_POST(SetName(name));
    // Setting the same name again does nothing; otherwise the old name is passed on so the manager
    // can update its lookup under that name.
    if (name == m_sName) return;
    std::string old = m_sName;
    m_sName = name;
    if (m_pManager != nullptr) m_pManager->OnControlRenamed(this, old);
}

CPaintManagerUI* CControlUI::GetManager() const {
    return m_pManager;
}
CControlUI* CControlUI::GetParent() const {
    return m_pParent;
}

std::string CControlUI::GetText() const {
    TS_UI_CALL(GetText());
    return m_sText;
}

void CControlUI::SetText(const std::string& text) {
    TS_UI_POST(SetText(text));
    // Equal text returns early, so there is no repaint and no accessibility event.
    if (m_sText == text) return;
    m_sText = text;
    Invalidate();
    // With an announce interval set, the change goes through AnnounceTextChange; otherwise it is
    // reported as a name change.
    if (m_nAnnounceMs > 0)
        AnnounceTextChange(this);
    else
        TellNameChanged(this);
}

std::string CControlUI::GetToolTip() const {
    TS_UI_CALL(GetToolTip());
    return m_sToolTip;
}

void CControlUI::SetToolTip(const std::string& text) {
    TS_UI_POST(SetToolTip(text));
    m_sToolTip = text;
    // Without a widget the tooltip is only stored, and ApplyToWidget hands it over when the widget
    // is created; a name-changed event is sent even when the text is the same.
    if (m_pWidget != nullptr) m_pWidget->setToolTip(Q(text));
    TellNameChanged(this);
}

std::string CControlUI::GetUserData() const {
    TS_UI_CALL(GetUserData());
    return m_sUserData;
}

void CControlUI::SetUserData(const std::string& text) {
    TS_UI_POST(SetUserData(text));
    m_sUserData = text;
}

std::string CControlUI::GetAccessibleName() const {
    TS_UI_CALL(GetAccessibleName());
    return m_sAccessibleName;
}

void CControlUI::SetAccessibleName(const std::string& name) {
    TS_UI_POST(SetAccessibleName(name));
    if (m_sAccessibleName == name) return;
    m_sAccessibleName = name;
    TellNameChanged(this);
}

std::string CControlUI::GetAccessibleRole() const {
    TS_UI_CALL(GetAccessibleRole());
    return m_sAccessibleRole;
}

void CControlUI::SetAccessibleRole(const std::string& role) {
    TS_UI_POST(SetAccessibleRole(role));
    // Stored lowercased, so "Button" and "button" give the same role.
    m_sAccessibleRole = ui_util::ToLower(role);
}

bool CControlUI::IsAccessibleChecked() const {
    TS_UI_CALL(IsAccessibleChecked());
    return m_bAccessibleChecked;
}

void CControlUI::SetAccessibleChecked(bool checked) {
    TS_UI_POST(SetAccessibleChecked(checked));
    if (m_bAccessibleChecked == checked) return;
    m_bAccessibleChecked = checked;
    TellCheckedChanged(this);
}

int CControlUI::GetAnnounceInterval() const {
    TS_UI_CALL(GetAnnounceInterval());
    return m_nAnnounceMs;
}

void CControlUI::SetAnnounceInterval(int ms) {
    TS_UI_POST(SetAnnounceInterval(ms));
    // Negative values clamp to 0, and 0 makes SetText report a name change instead of announcing.
    m_nAnnounceMs = ms < 0 ? 0 : ms;
}

int CControlUI::GetTabOrder() const {
    TS_UI_CALL(GetTabOrder());
    return m_nTabOrder;
}

void CControlUI::SetTabOrder(int order) {
    TS_UI_POST(SetTabOrder(order));
    m_nTabOrder = order < 0 ? 0 : order;
}

void CControlUI::SetTag(UINT_PTR value) {
    TS_UI_POST(SetTag(value));
    m_tag = value;
}

UINT_PTR CControlUI::GetTag() const {
    TS_UI_CALL(GetTag());
    // Returns 0 when the tag is empty or holds another type, for instance something stored through
    // SetTagAny; SetTag, SetTagAny and ClearTag all share this one std::any.
    if (const auto* v = std::any_cast<UINT_PTR>(&m_tag)) return *v;
    return 0;
}

void CControlUI::ClearTag() {
    TS_UI_POST(ClearTag());
    m_tag.reset();
}

void CControlUI::SetTagAny(std::any tag) {
    TS_UI_POST(SetTagAny(tag));
    m_tag = std::move(tag);
}

std::any CControlUI::GetTagAny() const {
    TS_UI_CALL(GetTagAny());
    return m_tag;
}

bool CControlUI::IsVisible() const {
    TS_UI_CALL(IsVisible());
    return m_bVisible;
}

void CControlUI::SetVisible(bool bVisible) {
    TS_UI_POST(SetVisible(bVisible));
    if (m_bVisible == bVisible) return;
    m_bVisible = bVisible;
    // The widget is shown or hidden only when it sits under a parent control or a parent widget,
    // so a top-level widget keeps its own visibility; the parent still relays out in every case.
    if (m_pWidget != nullptr && m_pParent != nullptr)
        m_pWidget->setVisible(bVisible);
    else if (m_pWidget != nullptr && m_pWidget->parentWidget() != nullptr)
        m_pWidget->setVisible(bVisible);
    NeedParentUpdate();
}

bool CControlUI::IsVisibleInTree() const {
    TS_UI_CALL(IsVisibleInTree());
    // Walks up the parents: a visible control inside a hidden container gives false.
    for (const CControlUI* c = this; c != nullptr; c = c->m_pParent)
        if (!c->m_bVisible) return false;
    return true;
}

bool CControlUI::IsEnabled() const {
    TS_UI_CALL(IsEnabled());
    return m_bEnabled;
}

void CControlUI::SetEnabled(bool bEnable) {
    TS_UI_POST(SetEnabled(bEnable));
    if (m_bEnabled == bEnable) return;
    m_bEnabled = bEnable;
    if (m_pWidget != nullptr) m_pWidget->setEnabled(bEnable);
    Invalidate();
}

bool CControlUI::IsMouseEnabled() const {
    TS_UI_CALL(IsMouseEnabled());
    return m_bMouseEnabled;
}

void CControlUI::SetMouseEnabled(bool bEnable) {
    TS_UI_POST(SetMouseEnabled(bEnable));
    m_bMouseEnabled = bEnable;
    // Besides marking the flag for Event, the widget becomes transparent to the mouse, so clicks
    // fall through to what lies beneath it.
    if (m_pWidget != nullptr) m_pWidget->setAttribute(Qt::WA_TransparentForMouseEvents, !bEnable);
}

bool CControlUI::IsFocused() const {
    TS_UI_CALL(IsFocused());
    // False when there is no manager.
    return m_pManager != nullptr && m_pManager->GetFocus() == this;
}

void CControlUI::SetFocus() {
    TS_UI_POST(SetFocus());
    if (m_pManager != nullptr) m_pManager->SetFocus(this);
}

bool CControlUI::IsContextMenuUsed() const {
    TS_UI_CALL(IsContextMenuUsed());
    return m_bMenuUsed;
}

void CControlUI::SetContextMenuUsed(bool bMenuUsed) {
    TS_UI_POST(SetContextMenuUsed(bMenuUsed));
    m_bMenuUsed = bMenuUsed;
}

DWORD CControlUI::GetBkColor() const {
    TS_UI_CALL(GetBkColor());
    return m_dwBkColor;
}

void CControlUI::SetBkColor(DWORD dwColor) {
    TS_UI_POST(SetBkColor(dwColor));
    m_dwBkColor = dwColor;
    Invalidate();
}

std::string CControlUI::GetBkImage() const {
    TS_UI_CALL(GetBkImage());
    return m_sBkImage;
}

void CControlUI::SetBkImage(const std::string& image) {
    TS_UI_POST(SetBkImage(image));
    m_sBkImage = image;
    Invalidate();
}

DWORD CControlUI::GetBorderColor() const {
    TS_UI_CALL(GetBorderColor());
    return m_dwBorderColor;
}

void CControlUI::SetBorderColor(DWORD dwColor) {
    TS_UI_POST(SetBorderColor(dwColor));
    m_dwBorderColor = dwColor;
    // Giving a color while the border size is 0 turns on a 1-pixel border, so setting only a color
    // is enough to show one.
    if (m_nBorderSize == 0 && dwColor != 0) m_nBorderSize = 1;
    Invalidate();
}

int CControlUI::GetBorderSize() const {
    TS_UI_CALL(GetBorderSize());
    return m_nBorderSize;
}

void CControlUI::SetBorderSize(int size) {
    TS_UI_POST(SetBorderSize(size));
    m_nBorderSize = size < 0 ? 0 : size;
    Invalidate();
}

SIZE CControlUI::GetBorderRound() const {
    TS_UI_CALL(GetBorderRound());
    return m_cxyBorderRound;
}

void CControlUI::SetBorderRound(SIZE cxyRound) {
    TS_UI_POST(SetBorderRound(cxyRound));
    m_cxyBorderRound = cxyRound;
    Invalidate();
}

RECT CControlUI::GetPos() const {
    TS_UI_CALL(GetPos());
    // Empty rectangle without a widget.
    if (m_pWidget == nullptr) return RECT{};
    QWidget* client = nullptr;
    if (m_pManager != nullptr && m_pManager->GetRoot() != nullptr &&
        m_pManager->GetRoot()->HasWidget())
        client = m_pManager->GetRoot()->m_pWidget;
    QPoint topLeft(0, 0);
    // Coordinates are relative to the root control's widget when this widget is that widget or
    // lies inside it, otherwise relative to the top-level window; a 100x30 widget at (10,20) in
    // the root gives {10,20,110,50}.
    if (client != nullptr && (client == m_pWidget || client->isAncestorOf(m_pWidget)))
        topLeft = m_pWidget->mapTo(client, QPoint(0, 0));
    else
        topLeft = m_pWidget->mapTo(m_pWidget->window(), QPoint(0, 0));
    return RECT{topLeft.x(), topLeft.y(), topLeft.x() + m_pWidget->width(),
                topLeft.y() + m_pWidget->height()};
}

int CControlUI::GetWidth() const {
    TS_UI_CALL(GetWidth());
    return m_pWidget != nullptr ? m_pWidget->width() : 0;
}

int CControlUI::GetHeight() const {
    TS_UI_CALL(GetHeight());
    return m_pWidget != nullptr ? m_pWidget->height() : 0;
}

RECT CControlUI::GetPadding() const {
    TS_UI_CALL(GetPadding());
    return m_rcPadding;
}

void CControlUI::SetPadding(RECT rcPadding) {
    TS_UI_POST(SetPadding(rcPadding));
    m_rcPadding = rcPadding;
    NeedParentUpdate();
}

int CControlUI::GetFixedWidth() const {
    TS_UI_CALL(GetFixedWidth());
    return static_cast<int>(m_cxyFixed.cx);
}

void CControlUI::SetFixedWidth(int cx) {
    TS_UI_POST(SetFixedWidth(cx));
    // A negative width is ignored and the old value is kept, whereas the min and max setters clamp
    // negatives to 0.
    if (cx < 0) return;
    m_cxyFixed.cx = cx;
    NeedParentUpdate();
}

int CControlUI::GetFixedHeight() const {
    TS_UI_CALL(GetFixedHeight());
    return static_cast<int>(m_cxyFixed.cy);
}

void CControlUI::SetFixedHeight(int cy) {
    TS_UI_POST(SetFixedHeight(cy));
    if (cy < 0) return;
    m_cxyFixed.cy = cy;
    NeedParentUpdate();
}

int CControlUI::GetMinWidth() const {
    TS_UI_CALL(GetMinWidth());
    return static_cast<int>(m_cxyMin.cx);
}

void CControlUI::SetMinWidth(int cx) {
    TS_UI_POST(SetMinWidth(cx));
    m_cxyMin.cx = cx < 0 ? 0 : cx;
    NeedParentUpdate();
}

int CControlUI::GetMaxWidth() const {
    TS_UI_CALL(GetMaxWidth());
    return static_cast<int>(m_cxyMax.cx);
}

void CControlUI::SetMaxWidth(int cx) {
    TS_UI_POST(SetMaxWidth(cx));
    m_cxyMax.cx = cx < 0 ? 0 : cx;
    NeedParentUpdate();
}

int CControlUI::GetMinHeight() const {
    TS_UI_CALL(GetMinHeight());
    return static_cast<int>(m_cxyMin.cy);
}

void CControlUI::SetMinHeight(int cy) {
    TS_UI_POST(SetMinHeight(cy));
    m_cxyMin.cy = cy < 0 ? 0 : cy;
    NeedParentUpdate();
}

int CControlUI::GetMaxHeight() const {
    TS_UI_CALL(GetMaxHeight());
    return static_cast<int>(m_cxyMax.cy);
}

void CControlUI::SetMaxHeight(int cy) {
    TS_UI_POST(SetMaxHeight(cy));
    m_cxyMax.cy = cy < 0 ? 0 : cy;
    NeedParentUpdate();
}

bool CControlUI::IsFloat() const {
    TS_UI_CALL(IsFloat());
    return m_bFloat;
}

void CControlUI::SetFloat(bool bFloat) {
    TS_UI_POST(SetFloat(bFloat));
    m_bFloat = bFloat;
    NeedParentUpdate();
}

RECT CControlUI::GetFloatPos() const {
    TS_UI_CALL(GetFloatPos());
    return m_rcFloat;
}

void CControlUI::SetFloatPos(RECT rc) {
    TS_UI_POST(SetFloatPos(rc));
    m_rcFloat = rc;
    NeedParentUpdate();
}

// The available size is not used; the fixed size set by width, height or pos is returned as is.
SIZE CControlUI::EstimateSize(SIZE) {
    return m_cxyFixed;
}

void CControlUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    using namespace ui_util;
    // Attribute names are matched without regard to case; a name not listed here is ignored.
    const std::string name = ToLower(rawName);
    if (name == "name")
        SetName(value);
    else if (name == "text")
        SetText(value);
    else if (name == "tooltip")
        SetToolTip(value);
    else if (name == "userdata")
        SetUserData(value);
    else if (name == "accessiblename")
        SetAccessibleName(value);
    else if (name == "accessiblerole")
        SetAccessibleRole(value);
    else if (name == "announce")
        SetAnnounceInterval(ParseInt(value));
    else if (name == "taborder")
        SetTabOrder(ParseInt(value));
    else if (name == "tag")
        SetTag(static_cast<UINT_PTR>(ParseInt(value)));
    else if (name == "visible")
        SetVisible(ParseBool(value));
    else if (name == "enabled")
        SetEnabled(ParseBool(value));
    else if (name == "mouse")
        SetMouseEnabled(ParseBool(value));
    else if (name == "menu")
        SetContextMenuUsed(ParseBool(value));
    else if (name == "float")
        SetFloat(ParseBool(value));
    else if (name == "pos") {
        RECT r = ParseRect(value);
        SetFloatPos(r);
        // Derives the fixed size from the pos rectangle only where none is set yet and the
        // rectangle is not empty or inverted: {10,10,110,40} with no width or height gives 100x30.
        // The relayout was already requested by SetFloatPos.
        if (r.right > r.left && m_cxyFixed.cx == 0) m_cxyFixed.cx = r.right - r.left;
        if (r.bottom > r.top && m_cxyFixed.cy == 0) m_cxyFixed.cy = r.bottom - r.top;
    } else if (name == "width")
        SetFixedWidth(ParseInt(value));
    else if (name == "height")
        SetFixedHeight(ParseInt(value));
    else if (name == "minwidth")
        SetMinWidth(ParseInt(value));
    else if (name == "maxwidth")
        SetMaxWidth(ParseInt(value));
    else if (name == "minheight")
        SetMinHeight(ParseInt(value));
    else if (name == "maxheight")
        SetMaxHeight(ParseInt(value));
    else if (name == "padding")
        SetPadding(ParseRect(value));
    else if (name == "bkcolor" || name == "bkcolor1")
        SetBkColor(ParseColorAttr(value));
    else if (name == "bkimage")
        SetBkImage(value);
    else if (name == "bordercolor")
        SetBorderColor(ParseColorAttr(value));
    else if (name == "bordersize")
        SetBorderSize(ParseInt(value));
    else if (name == "borderround")
        SetBorderRound(ParseSize(value));
}

void CControlUI::ApplyAttributeList(const std::string& list) {
    TS_UI_POST(ApplyAttributeList(list));
    // Pairs are applied in order, so a name given twice ends with its last value.
    for (const auto& [name, value] : ui_util::ParseAttributeList(list)) SetAttribute(name, value);
}

void CControlUI::Invalidate() {
    TS_UI_POST(Invalidate());
    // Only schedules a repaint of the widget; does nothing while there is no widget.
    if (m_pWidget != nullptr) m_pWidget->update();
}

void CControlUI::NeedUpdate() {
    TS_UI_POST(NeedUpdate());
    // A container relays out its own children first, then its parent relays out around it.
    if (auto* self = dynamic_cast<CContainerUI*>(this)) self->Relayout();
    NeedParentUpdate();
}

void CControlUI::NeedParentUpdate() {
    TS_UI_POST(NeedParentUpdate());
    // Only a parent that is a container is asked to relayout; this control is repainted in every
    // case.
    if (auto* parent = dynamic_cast<CContainerUI*>(m_pParent)) parent->Relayout();
    Invalidate();
}

void CControlUI::Event(TEventUI& event) {
    // Events are dropped when this is not the UI thread.
    if (!IsUiThread()) return;
    // The scope lasts until DoEvent returns, so it covers every notification sent from the
    // handler.
    event_stack::Scope scope(this, nullptr, m_pManager);
    // With the mouse disabled, mouse events go unchanged to the parent's Event, which may pass
    // them further up in the same way.
    if (!m_bMouseEnabled && event.Type >= UIEVENT__MOUSEBEGIN && event.Type <= UIEVENT__MOUSEEND) {
        if (m_pParent != nullptr) m_pParent->Event(event);
        return;
    }
    DoEvent(event);
}

void CControlUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
        case UIEVENT_SETFOCUS:
            // The manager is told before the notification goes out, and the repaint shows the
            // focus change.
            if (m_pManager != nullptr) m_pManager->OnControlFocused(this, true);
            Notify("setfocus");
            Invalidate();
            break;
        case UIEVENT_KILLFOCUS:
            if (m_pManager != nullptr) m_pManager->OnControlFocused(this, false);
            Notify("killfocus");
            Invalidate();
            break;
        case UIEVENT_TIMER:
            Notify("timer", event.wParam, event.lParam);
            break;
        case UIEVENT_CONTEXTMENU:
            // The menu notification is sent only when the context menu is enabled; the mouse point
            // is packed into lParam with MAKELPARAM.
            if (m_bMenuUsed)
                Notify("menu", event.wParam, MAKELPARAM(event.ptMouse.x, event.ptMouse.y));
            break;
        default:
            break;
    }
}

bool CControlUI::Activate() {
    // Checks only this control's own flags, not those of its ancestors.
    return IsVisible() && IsEnabled();
}

void CControlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
    // Detaches from the old manager only when the manager really changes, and attaches only to a
    // new non-null one, so calling again with the same manager just updates the parent.
    if (m_pManager != nullptr && m_pManager != pManager) m_pManager->OnControlDetached(this);
    const bool attach = pManager != nullptr && pManager != m_pManager;
    m_pManager = pManager;
    m_pParent = pParent;
    if (attach) pManager->OnControlAttached(this);
    // Init runs at most once, the first time a manager is given with bInit set.
    if (bInit && pManager != nullptr && !m_bInited) Init();
}

void CControlUI::Init() {
    if (m_bInited) return;
    // The flag is set before DoInit, so a call to Init from inside DoInit returns at once.
    m_bInited = true;
    DoInit();
}

QWidget* CControlUI::GetWidget() {
    TS_UI_CALL(GetWidget());
    // The widget is created on first request and then given every property stored until now.
    if (m_pWidget == nullptr) {
        m_pWidget = CreateWidget();
        ApplyToWidget();
    }
    return m_pWidget;
}

bool CControlUI::HasWidget() const {
    return m_pWidget != nullptr;
}

unsigned long long CControlUI::GetNativeWindowId() {
    TS_UI_CALL(GetNativeWindowId());
    QWidget* w = GetWidget();
    // Forces a native window so that winId refers to a window of this widget's own.
    w->setAttribute(Qt::WA_NativeWindow);
    return static_cast<unsigned long long>(w->winId());
}

ControlWidget* CControlUI::CreateWidget() {
    return new ControlWidget(this);
}

ControlWidget* CControlUI::Widget() const {
    return m_pWidget;
}

void CControlUI::SetParentInternal(CControlUI* pParent) {
    m_pParent = pParent;
}

void CControlUI::ReleaseWidget() {
    if (m_pWidget == nullptr) return;
    ControlWidget* w = m_pWidget;
    // The pointer is cleared before Detach and the deletion, so code running meanwhile sees no
    // widget; the properties stay, and the next GetWidget builds a new widget from them.
    m_pWidget = nullptr;
    w->Detach();
    event_stack::DeleteWidget(w);
}

void CControlUI::ApplyToWidget() {
    ControlWidget* w = m_pWidget;
    if (w == nullptr) return;
    w->setEnabled(m_bEnabled);
    w->setToolTip(Q(m_sToolTip));
    w->setAttribute(Qt::WA_TransparentForMouseEvents, !m_bMouseEnabled);
    w->SetWantsMouse(WantsMouse());
    // The focus policy is changed only for controls that want keys; others keep the widget's own
    // default.
    if (WantsKeys()) w->setFocusPolicy(Qt::ClickFocus);
    w->setObjectName(Q(m_sName));
}

void CControlUI::Notify(const std::string& type, WPARAM wParam, LPARAM lParam, bool bAsync) {
    // Without a manager no notification is sent.
    if (m_pManager != nullptr) m_pManager->SendNotify(this, type, wParam, lParam, bAsync);
}

namespace {

QPainterPath ShapeOf(const QRectF& r, SIZE round) {
    QPainterPath path;
    // The round sizes are halved into radii: {8,8} gives corners of radius 4.
    if (round.cx > 0 || round.cy > 0)
        path.addRoundedRect(r, round.cx / 2.0, round.cy / 2.0);
    else
        path.addRect(r);
    return path;
}

}  // namespace

void CControlUI::DoPaint(QPainter& painter) {
    // The border is painted last so that it lies over the background, images and text.
    PaintBkColor(painter);
    PaintBkImage(painter);
    PaintStatusImage(painter);
    PaintText(painter);
    PaintBorder(painter);
}

void CControlUI::PaintBkColor(QPainter& painter) {
    // A color whose top byte is zero, such as 0x00FF0000, is skipped; the fill follows the rounded
    // shape.
    if ((m_dwBkColor >> 24) == 0 || m_pWidget == nullptr) return;
    painter.fillPath(ShapeOf(QRectF(m_pWidget->rect()), m_cxyBorderRound),
                     ui_util::ToQColor(m_dwBkColor));
}

void CControlUI::PaintBkImage(QPainter& painter) {
    if (!m_sBkImage.empty()) DrawImage(painter, m_sBkImage);
}

void CControlUI::PaintBorder(QPainter& painter) {
    if (m_nBorderSize <= 0 || (m_dwBorderColor >> 24) == 0 || m_pWidget == nullptr) return;
    QPen pen(ui_util::ToQColor(m_dwBorderColor));
    pen.setWidthF(m_nBorderSize);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so insetting the rectangle by half the width keeps the whole
    // stroke inside the widget: a size of 2 shrinks the rectangle by 1 pixel on each side.
    qreal half = m_nBorderSize / 2.0;
    painter.drawPath(
        ShapeOf(QRectF(m_pWidget->rect()).adjusted(half, half, -half, -half), m_cxyBorderRound));
    painter.restore();
}

bool CControlUI::DrawImage(QPainter& painter, const std::string& image) {
    // False without a widget or an image name; otherwise the image is drawn over the whole widget
    // rectangle and ImageCache's result is returned.
    if (m_pWidget == nullptr || image.empty()) return false;
    return ImageCache::Draw(painter, m_pWidget->rect(), image, m_pManager);
}

}  // namespace ts
