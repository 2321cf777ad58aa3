#include "toolkit/containerui.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "toolkit/controlwidget.h"
#include "toolkit/uidefer.h"
#include "toolkit/uilayout.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {

QRect ToQRect(const RECT& r) {
    return QRect(static_cast<int>(r.left), static_cast<int>(r.top),
                 static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
}

// The part of `w` its ancestors do not clip away (scroll viewports, the window), in w's
// coordinates; geometry only, so a hidden page keeps what it would show.
QRect UnclippedRect(const QWidget* w) {
    QRect r = w->rect();
    QPoint origin(0, 0);  // w's origin in the coordinates of `cur`'s parent
    for (const QWidget* cur = w; !cur->isWindow() && cur->parentWidget() != nullptr;
         cur = cur->parentWidget()) {
        origin += cur->pos();
        r &= QRect(-origin, cur->parentWidget()->size());
        if (r.isEmpty()) break;
    }
    return r;
}

// Children come near the view within one view's extent beyond each side, and lose their
// widgets beyond three (so scrolling back and forth does not rebuild them each time).
constexpr int kNearViews = 1;
constexpr int kKeepViews = 3;
constexpr int kMinNearPx = 200;
// How long one turn of the event loop may spend giving widgets to children near the view but
// out of it: a wheel step that brings a new line of tiles near stays well inside a frame.
constexpr long long kNearBatchNs = 3'000'000;
const QString kWatchName = QStringLiteral("tsRealiseWatch");
constexpr int kLargestWidget = QWIDGETSIZE_MAX;

// The children of the container behind `w` changed: its layout computes everything again.
void ContentChangedIn(ControlWidget* w) {
    QLayout* l = w->ChildHost()->layout();
    if (auto* ui = dynamic_cast<UiLayout*>(l))
        ui->ContentChanged();
    else if (l != nullptr)
        l->invalidate();
}

// Tells an on-demand container when a scroll area it lies in scrolls or resizes. A child of
// the container's widget, so it goes with it.
// The widget may outlive the container by an event (see event_stack): the container is
// reached through its lifetime token.
class RealiseWatch : public QObject {
  public:
    RealiseWatch(CContainerUI* owner, QObject* parent)
        : QObject(parent), m_owner(owner), m_ownerLife(owner->Lifetime()) {}

    void Watch(QAbstractScrollArea* area) {
        for (const auto& known : m_areas)
            if (known == area) return;
        m_areas.append(area);
        auto update = [this] { Update(); };
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, update);
        connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, update);
        area->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) Update();
        return QObject::eventFilter(watched, event);
    }

  private:
    void Update() {
        if (!m_ownerLife.expired()) m_owner->UpdateRealised();
    }

    CContainerUI* m_owner;
    std::weak_ptr<void> m_ownerLife;
    QList<QPointer<QAbstractScrollArea>> m_areas;
};

}  // namespace

// Containers sized by their content (a long list in a scrolling page) may be far taller than
// a window; the default limit is the largest widget Qt makes, and a skin may set its own.
CContainerUI::CContainerUI() {
    m_cxyMax = SIZE{kLargestWidget, kLargestWidget};
}

CContainerUI::CContainerUI(const CContainerUI& other)
    : CControlUI(other),
      m_rcInset(other.m_rcInset),
      m_iChildPadding(other.m_iChildPadding),
      m_uChildAlign(other.m_uChildAlign),
      m_uChildVAlign(other.m_uChildVAlign),
      m_bVScroll(other.m_bVScroll),
      m_bHScroll(other.m_bHScroll) {}

CContainerUI::~CContainerUI() {
    m_placed.clear();
    // Children first: their widgets live inside ours.
    std::vector<CControlUI*> items;
    items.swap(m_items);
    for (CControlUI* c : items) delete c;
}

std::string CContainerUI::GetClass() const {
    return "ContainerUI";
}

void* CContainerUI::GetInterface(std::string_view name) {
    if (name == "Container" || name == "IContainer") return this;
    return CControlUI::GetInterface(name);
}

bool CContainerUI::Add(CControlUI* pControl) {
    TS_UI_CALL(Add(pControl));
    return AddAt(pControl, static_cast<int>(m_items.size()));
}

bool CContainerUI::AddAt(CControlUI* pControl, int iIndex) {
    TS_UI_CALL(AddAt(pControl, iIndex));
    if (pControl == nullptr || pControl == this) return false;
    // Only a child of ours can be in the list (a long list is not searched for every add).
    if (pControl->m_pParent == this &&
        std::find(m_items.begin(), m_items.end(), pControl) != m_items.end())
        return false;
    if (iIndex < 0 || iIndex > static_cast<int>(m_items.size()))
        iIndex = static_cast<int>(m_items.size());
    m_items.insert(m_items.begin() + iIndex, pControl);
    pControl->SetManager(m_pManager, this, m_pManager != nullptr);
    if (m_pManager == nullptr) pControl->SetParentInternal(this);
    if (Widget() != nullptr && ShowsChildren() && RealisesChildNow(iIndex))
        RealiseChild(pControl, iIndex);
    OnItemsChanged();
    Relayout();
    return true;
}

bool CContainerUI::Remove(CControlUI* pControl, bool bDoNotDestroy) {
    TS_UI_CALL(Remove(pControl, bDoNotDestroy));
    auto it = std::find(m_items.begin(), m_items.end(), pControl);
    if (it == m_items.end()) return false;
    return RemoveAt(static_cast<int>(it - m_items.begin()), bDoNotDestroy);
}

bool CContainerUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
    TS_UI_CALL(RemoveAt(iIndex, bDoNotDestroy));
    if (iIndex < 0 || iIndex >= static_cast<int>(m_items.size())) return false;
    CControlUI* c = m_items[static_cast<size_t>(iIndex)];
    m_items.erase(m_items.begin() + iIndex);
    m_placed.clear();
    if (m_pPendingVisible == c) m_pPendingVisible = nullptr;
    c->SetManager(nullptr, nullptr, false);
    if (bDoNotDestroy) {
        if (QWidget* w = c->HasWidget() ? c->Widget() : nullptr) w->hide();
    } else {
        DropWidgetOf(c);
        DestroyLater(c);
    }
    OnItemsChanged();
    Relayout();
    return true;
}

void CContainerUI::RemoveAll() {
    TS_UI_POST(RemoveAll());
    std::vector<CControlUI*> items;
    items.swap(m_items);
    m_placed.clear();
    m_pPendingVisible = nullptr;
    for (CControlUI* c : items) {
        c->SetManager(nullptr, nullptr, false);
        DropWidgetOf(c);
    }
    DestroyLater(std::move(items));
    OnItemsChanged();
    Relayout();
}

int CContainerUI::GetCount() const {
    TS_UI_CALL(GetCount());
    return static_cast<int>(m_items.size());
}

CControlUI* CContainerUI::GetItemAt(int iIndex) const {
    TS_UI_CALL(GetItemAt(iIndex));
    if (iIndex < 0 || iIndex >= static_cast<int>(m_items.size())) return nullptr;
    return m_items[static_cast<size_t>(iIndex)];
}

int CContainerUI::GetItemIndex(CControlUI* pControl) const {
    TS_UI_CALL(GetItemIndex(pControl));
    auto it = std::find(m_items.begin(), m_items.end(), pControl);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

bool CContainerUI::SetItemIndex(CControlUI* pControl, int iNewIndex) {
    TS_UI_CALL(SetItemIndex(pControl, iNewIndex));
    auto it = std::find(m_items.begin(), m_items.end(), pControl);
    if (it == m_items.end() || iNewIndex < 0 || iNewIndex >= static_cast<int>(m_items.size()))
        return false;
    m_items.erase(it);
    m_items.insert(m_items.begin() + iNewIndex, pControl);
    if (Widget() != nullptr && ShowsChildren() &&
        (pControl->HasWidget() || RealisesChildNow(iNewIndex)))
        RealiseChild(pControl, iNewIndex);
    OnItemsChanged();
    Relayout();
    return true;
}

CControlUI* CContainerUI::FindSubControl(const std::string& name) const {
    TS_UI_CALL(FindSubControl(name));
    for (CControlUI* c : m_items) {
        if (c->m_sName == name) return c;
        if (auto* sub = static_cast<CContainerUI*>(c->GetInterface("Container"))) {
            if (CControlUI* found = sub->FindSubControl(name)) return found;
        }
    }
    return nullptr;
}

RECT CContainerUI::GetInset() const {
    TS_UI_CALL(GetInset());
    return m_rcInset;
}

void CContainerUI::SetInset(RECT rcInset) {
    TS_UI_POST(SetInset(rcInset));
    m_rcInset = rcInset;
    Relayout();
}

int CContainerUI::GetChildPadding() const {
    TS_UI_CALL(GetChildPadding());
    return m_iChildPadding;
}

void CContainerUI::SetChildPadding(int iPadding) {
    TS_UI_POST(SetChildPadding(iPadding));
    m_iChildPadding = iPadding;
    Relayout();
}

UINT CContainerUI::GetChildAlign() const {
    TS_UI_CALL(GetChildAlign());
    return m_uChildAlign;
}

void CContainerUI::SetChildAlign(UINT uAlign) {
    TS_UI_POST(SetChildAlign(uAlign));
    m_uChildAlign = uAlign;
    Relayout();
}

UINT CContainerUI::GetChildVAlign() const {
    TS_UI_CALL(GetChildVAlign());
    return m_uChildVAlign;
}

void CContainerUI::SetChildVAlign(UINT uAlign) {
    TS_UI_POST(SetChildVAlign(uAlign));
    m_uChildVAlign = uAlign;
    Relayout();
}

void CContainerUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal) {
    TS_UI_POST(EnableScrollBar(bEnableVertical, bEnableHorizontal));
    m_bVScroll = bEnableVertical;
    m_bHScroll = bEnableHorizontal;
    if (Widget() != nullptr) {
        QWidget* before = Widget()->ChildHost();
        Widget()->EnableScroll(m_bVScroll, m_bHScroll);
        QWidget* after = Widget()->ChildHost();
        if (before != after) {
            delete before->layout();
            after->setLayout(new UiLayout(this));
        }
    }
    Relayout();
}

SIZE CContainerUI::GetScrollPos() const {
    TS_UI_CALL(GetScrollPos());
    if (Widget() == nullptr || Widget()->ScrollArea() == nullptr) return SIZE{};
    QScrollArea* a = Widget()->ScrollArea();
    return SIZE{a->horizontalScrollBar()->value(), a->verticalScrollBar()->value()};
}

void CContainerUI::SetScrollPos(SIZE szPos) {
    TS_UI_POST(SetScrollPos(szPos));
    if (Widget() == nullptr || Widget()->ScrollArea() == nullptr) return;
    QScrollArea* a = Widget()->ScrollArea();
    a->horizontalScrollBar()->setValue(static_cast<int>(szPos.cx));
    a->verticalScrollBar()->setValue(static_cast<int>(szPos.cy));
}

SIZE CContainerUI::GetScrollRange() const {
    TS_UI_CALL(GetScrollRange());
    if (Widget() == nullptr || Widget()->ScrollArea() == nullptr) return SIZE{};
    QScrollArea* a = Widget()->ScrollArea();
    return SIZE{a->horizontalScrollBar()->maximum(), a->verticalScrollBar()->maximum()};
}

namespace {
void Step(ControlWidget* w, QAbstractSlider::SliderAction action) {
    if (w == nullptr || w->ScrollArea() == nullptr) return;
    w->ScrollArea()->verticalScrollBar()->triggerAction(action);
}
}  // namespace

void CContainerUI::LineUp() {
    TS_UI_POST(LineUp());
    Step(Widget(), QAbstractSlider::SliderSingleStepSub);
}
void CContainerUI::LineDown() {
    TS_UI_POST(LineDown());
    Step(Widget(), QAbstractSlider::SliderSingleStepAdd);
}
void CContainerUI::PageUp() {
    TS_UI_POST(PageUp());
    Step(Widget(), QAbstractSlider::SliderPageStepSub);
}
void CContainerUI::PageDown() {
    TS_UI_POST(PageDown());
    Step(Widget(), QAbstractSlider::SliderPageStepAdd);
}
void CContainerUI::HomeUp() {
    TS_UI_POST(HomeUp());
    Step(Widget(), QAbstractSlider::SliderToMinimum);
}
void CContainerUI::EndDown() {
    TS_UI_POST(EndDown());
    Step(Widget(), QAbstractSlider::SliderToMaximum);
}

void CContainerUI::EnsureVisible(CControlUI* pControl) {
    TS_UI_POST(EnsureVisible(pControl));
    if (Widget() == nullptr || pControl == nullptr) return;
    QWidget* host = Widget()->ChildHost();
    if (!RealisesOnDemand()) {
        if (Widget()->ScrollArea() == nullptr || !pControl->HasWidget()) return;
        if (QLayout* l = host->layout()) l->activate();
        Widget()->ScrollArea()->ensureWidgetVisible(pControl->Widget(), 0, 0);
        return;
    }
    CControlUI* child = pControl;
    while (child != nullptr && child->GetParent() != this) child = child->GetParent();
    if (child == nullptr) return;
    // The nearest scroll area: the list's own, or one the grid lies in.
    QScrollArea* area = nullptr;
    for (QWidget* p = host; p != nullptr && area == nullptr; p = p->parentWidget())
        area = qobject_cast<QScrollArea*>(p);
    if (area == nullptr || area->widget() == nullptr) return;
    if (m_placed.empty()) {
        // The layout is out of date: scrolled to once it has run (rows are often selected
        // while a list is being filled).
        m_pPendingVisible = child;
        return;
    }
    m_pPendingVisible = nullptr;
    for (const Placed& p : m_placed) {
        if (p.control != child) continue;
        const QRect r = ToQRect(p.rect).translated(host->mapTo(area->widget(), QPoint(0, 0)));
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2, r.height() / 2);
        UpdateRealised();
        return;
    }
}

void CContainerUI::LayoutNow() {
    TS_UI_POST(LayoutNow());
    if (Widget() == nullptr) return;
    // The scroll area sizes the content and the layout places the children on this event.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(Widget()->ChildHost(), &request);
}

void CContainerUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
    CControlUI::SetManager(pManager, pParent, bInit);
    for (CControlUI* c : m_items) c->SetManager(pManager, this, bInit);
}

void CContainerUI::Init() {
    CControlUI::Init();
}

SIZE CContainerUI::EstimateSize(SIZE szAvailable) {
    if (m_cxyFixed.cx > 0 && m_cxyFixed.cy > 0) return m_cxyFixed;
    int width =
        m_cxyFixed.cx > 0 ? static_cast<int>(m_cxyFixed.cx) : static_cast<int>(szAvailable.cx);
    // A long list or grid in a page sized by its content is measured by that page's layout at
    // every pass; its own layout keeps the answer until its rows change.
    auto* layout = RealisesOnDemand() && Widget() != nullptr
                       ? dynamic_cast<UiLayout*>(Widget()->ChildHost()->layout())
                       : nullptr;
    SIZE content =
        layout != nullptr ? layout->ContentSizeFor(width) : UiLayout::ContentSize(this, width, 0);
    SIZE s = m_cxyFixed;
    if (s.cx <= 0) s.cx = content.cx;
    if (s.cy <= 0) s.cy = content.cy;
    return s;
}

void CContainerUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    using namespace ui_util;
    const std::string name = ToLower(rawName);
    if (name == "inset")
        SetInset(ParseRect(value));
    else if (name == "childpadding")
        SetChildPadding(ParseInt(value));
    else if (name == "childalign") {
        std::string v = ToLower(value);
        SetChildAlign(v == "center" ? DT_CENTER : v == "right" ? DT_RIGHT : DT_LEFT);
    } else if (name == "childvalign") {
        std::string v = ToLower(value);
        SetChildVAlign(v == "vcenter" || v == "center" ? DT_VCENTER
                       : v == "bottom"                 ? DT_BOTTOM
                                                       : DT_TOP);
    } else if (name == "vscrollbar")
        EnableScrollBar(ParseBool(value), m_bHScroll);
    else if (name == "hscrollbar")
        EnableScrollBar(m_bVScroll, ParseBool(value));
    else
        CControlUI::SetAttribute(rawName, value);
}

ControlWidget* CContainerUI::CreateWidget() {
    ControlWidget* w = CControlUI::CreateWidget();
    if (m_bVScroll || m_bHScroll) w->EnableScroll(m_bVScroll, m_bHScroll);
    w->ChildHost()->setLayout(new UiLayout(this));
    return w;
}

void CContainerUI::ReleaseWidget() {
    m_placed.clear();
    m_bNearPending = false;
    for (CControlUI* c : m_items) c->ReleaseWidget();
    CControlUI::ReleaseWidget();
}

void CContainerUI::ApplyToWidget() {
    CControlUI::ApplyToWidget();
    if (!ShowsChildren()) return;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->HasWidget() || RealisesChildNow(static_cast<int>(i)))
            RealiseChild(m_items[i], static_cast<int>(i));
    }
}

bool CContainerUI::RealisesChildNow(int index) const {
    if (!RealisesOnDemand()) return true;
    // Floats are outside the flow the view is computed from.
    const CControlUI* c = index >= 0 && index < static_cast<int>(m_items.size())
                              ? m_items[static_cast<size_t>(index)]
                              : nullptr;
    return c != nullptr && c->m_bFloat;
}

void CContainerUI::RealiseChild(CControlUI* pControl, int iIndex, const RECT* geometry) {
    ControlWidget* host = Widget();
    if (host == nullptr) return;
    QWidget* parent = host->ChildHost();
    if (pControl->m_pWidget == nullptr) {
        // In its parent before its children get theirs: the style each widget inherits from
        // its parent is then given once, not again to the whole row when the row moves in.
        pControl->m_pWidget = pControl->CreateWidget();
        pControl->m_pWidget->setParent(parent);
        pControl->ApplyToWidget();
    }
    QWidget* w = pControl->m_pWidget;
    if (w->parentWidget() != parent) w->setParent(parent);
    // Placed before it is shown, so the child lays its own children out once.
    if (geometry != nullptr) w->setGeometry(ToQRect(*geometry));
    // Later children are drawn over earlier ones.
    if (iIndex + 1 < static_cast<int>(m_items.size())) {
        CControlUI* next = m_items[static_cast<size_t>(iIndex + 1)];
        if (next->HasWidget() && next->Widget()->parentWidget() == parent)
            w->stackUnder(next->Widget());
        else
            w->raise();
    } else {
        w->raise();
    }
    w->setVisible(pControl->IsVisible());
}

void CContainerUI::DropWidgetOf(CControlUI* pControl) {
    QWidget* w = pControl->HasWidget() ? pControl->Widget() : nullptr;
    if (w == nullptr) return;
    if (ControlWidget::IsBusy(w)) {
        w->hide();  // goes with the control
        return;
    }
    pControl->ReleaseWidget();
}

void CContainerUI::OnArranged(std::vector<std::pair<CControlUI*, RECT>> placed) {
    if (m_bRealising) return;
    m_placed.clear();
    m_placed.reserve(placed.size());
    // The layout lists the flowing children in the container's order.
    size_t k = 0;
    for (size_t i = 0; i < m_items.size() && k < placed.size(); ++i) {
        if (m_items[i] != placed[k].first) continue;
        m_placed.push_back(Placed{placed[k].first, placed[k].second, static_cast<int>(i)});
        ++k;
    }
    if (CControlUI* pending = m_pPendingVisible) {
        EnsureVisible(pending);  // scrolls and realises
        if (m_pPendingVisible == nullptr) return;
    }
    UpdateRealised();
}

void CContainerUI::UpdateRealised() {
    RealiseWithin(0);
}

void CContainerUI::RealiseWithin(long long nearBudgetNs) {
    ControlWidget* w = Widget();
    if (w == nullptr || !RealisesOnDemand() || !ShowsChildren() || m_bRealising) return;
    m_bRealising = true;
    QWidget* host = w->ChildHost();
    const QRect seen = UnclippedRect(host);
    QRect nearby, kept;
    if (!seen.isEmpty()) {
        const int dx = std::max(seen.width(), kMinNearPx);
        const int dy = std::max(seen.height(), kMinNearPx);
        nearby =
            seen.adjusted(-dx * kNearViews, -dy * kNearViews, dx * kNearViews, dy * kNearViews);
        kept = seen.adjusted(-dx * kKeepViews, -dy * kKeepViews, dx * kKeepViews, dy * kKeepViews);
    }
    // Showing a child would lay the whole container out again at once, for every child; the
    // children are placed here already, so the layout waits until they are all in.
    QLayout* layout = host->layout();
    const bool layoutEnabled = layout != nullptr && layout->isEnabled();
    if (layout != nullptr) layout->setEnabled(false);
    QElapsedTimer clock;
    clock.start();
    bool nearLeft = false;
    // By index: realising a child may run layouts that replace the list (they wait for us).
    for (size_t i = 0; i < m_placed.size(); ++i) {
        const Placed p = m_placed[i];
        const QRect r = ToQRect(p.rect);
        if (r.intersects(nearby)) {
            if (p.control->HasWidget() && p.control->Widget()->parentWidget() == host) continue;
            if (r.intersects(seen) || clock.nsecsElapsed() < nearBudgetNs)
                RealiseChild(p.control, p.index, &p.rect);
            else
                nearLeft = true;
        } else if (p.control->HasWidget() && !r.intersects(kept) &&
                   !ControlWidget::IsBusy(p.control->Widget())) {
            p.control->ReleaseWidget();
        }
    }
    if (layout != nullptr) layout->setEnabled(layoutEnabled);
    m_bRealising = false;
    WatchViewports();
    if (nearLeft) RealiseNearLater();
}

void CContainerUI::RealiseNearLater() {
    ControlWidget* w = Widget();
    if (w == nullptr || m_bNearPending) return;
    m_bNearPending = true;
    // Tied to the widget: when it goes, so does the queued turn (ReleaseWidget clears the flag).
    QTimer::singleShot(0, w, [this, life = Lifetime()] {
        if (life.expired()) return;
        m_bNearPending = false;
        RealiseWithin(kNearBatchNs);
    });
}

int CContainerUI::GetRealisedCount() const {
    TS_UI_CALL(GetRealisedCount());
    int n = 0;
    for (const CControlUI* c : m_items) n += c->HasWidget() ? 1 : 0;
    return n;
}

void CContainerUI::WatchViewports() {
    ControlWidget* w = Widget();
    if (w == nullptr) return;
    // Found by name: the class has no meta-object of its own to cast by.
    auto* watch =
        static_cast<RealiseWatch*>(w->findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly));
    if (watch == nullptr) {
        watch = new RealiseWatch(this, w);
        watch->setObjectName(kWatchName);
    }
    for (QWidget* p = w->ChildHost(); p != nullptr; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) watch->Watch(area);
}

void CContainerUI::Relayout() {
    m_placed.clear();
    ControlWidget* w = Widget();
    if (w != nullptr) {
        ContentChangedIn(w);
        w->update();
    }
    // A parent that sizes itself by its content must follow.
    if (auto* parent = dynamic_cast<CContainerUI*>(m_pParent)) {
        if (parent->m_bVScroll || parent->m_bHScroll || parent->m_cxyFixed.cx == 0 ||
            parent->m_cxyFixed.cy == 0) {
            if (ControlWidget* pw = parent->Widget()) ContentChangedIn(pw);
        }
    }
}

void RevealControl(CControlUI* pControl) {
    if (pControl == nullptr || pControl->HasWidget() || !pControl->IsVisibleInTree()) return;
    for (CControlUI* p = pControl->GetParent(); p != nullptr; p = p->GetParent()) {
        auto* box = static_cast<CContainerUI*>(p->GetInterface("Container"));
        if (box != nullptr && box->RealisesOnDemand()) {
            box->LayoutNow();
            box->EnsureVisible(pControl);
            return;
        }
    }
}

}  // namespace ts
