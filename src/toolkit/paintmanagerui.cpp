/*
 * Implements a per-window manager that owns the root control tree and indexes the controls
 * attached to it, both by name and in an attached set. It dispatches notifications and pre-message
 * filters, and keeps the window's timers, fonts, option groups, default attributes and keyboard
 * focus. OnControlAttached, OnControlDetached and OnControlRenamed keep the name index current as
 * controls join, leave and rename. DestroyRoot clears the timers, deletes the tree and unhooks any
 * surviving attached controls. Notifiers and filters run over copies of their lists, re-checking
 * membership and Lifetime before each call, so handlers may remove themselves or destroy the
 * window. Every manager registers in a global list.
 */
#include "toolkit/paintmanagerui.h"

#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "core/paths.h"
#include "toolkit/accessibility.h"
#include "toolkit/containerui.h"
#include "toolkit/controlui.h"
#include "toolkit/controlwidget.h"
#include "toolkit/eventstack.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/optionui.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"
#include "toolkit/windowimplbase.h"

namespace ts {

namespace {

// The instance handle is one global value shared by every manager, not a per-window setting.
void* g_instance = nullptr;

std::vector<CPaintManagerUI*>& Managers() {
    static std::vector<CPaintManagerUI*> managers;
    return managers;
}

// Backslashes become slashes and leading "./" pairs are dropped; for example, ".\./img/a.png"
// becomes "././img/a.png" and then "img/a.png".
std::string Normalise(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.rfind("./", 0) == 0) path.erase(0, 2);
    return path;
}

bool IsFile(const std::string& path) {
    QFileInfo info(ui_util::Q(path));
    return info.exists() && info.isFile();
}

// A slash is appended only when one is missing, and an empty folder stays empty.
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Depth-first search in tree order.
CControlUI* FirstInTree(CControlUI* root, const std::function<bool(CControlUI*)>& match) {
    if (root == nullptr) return nullptr;
    if (match(root)) return root;
    // Only controls that answer the "Container" interface are descended into; each node is tested
    // before its children.
    if (auto* c = static_cast<CContainerUI*>(root->GetInterface("Container"))) {
        for (int i = 0; i < c->GetCount(); ++i)
            if (CControlUI* found = FirstInTree(c->GetItemAt(i), match)) return found;
    }
    return nullptr;
}

// Collects every control with the name, the root included, in pre-order.
void CollectInTree(CControlUI* root, const std::string& name, std::vector<CControlUI*>& out) {
    if (root == nullptr) return;
    if (root->GetName() == name) out.push_back(root);
    if (auto* c = static_cast<CContainerUI*>(root->GetInterface("Container"))) {
        for (int i = 0; i < c->GetCount(); ++i) CollectInTree(c->GetItemAt(i), name, out);
    }
}

}  // namespace

// Private state behind d. Control pointers here do not own their controls, except root, which
// AttachDialog and DestroyRoot delete.
struct CPaintManagerUI::Impl {
    CControlUI* root = nullptr;
    // Controls by name, each with the order it was attached in: a long list's rows share
    // their names, so adding and dropping one must not walk all the others.
    std::unordered_map<std::string, std::unordered_map<CControlUI*, unsigned long long>> names;
    // A counter that only grows, giving each named attach its order; FindControl uses it to prefer
    // the earliest control.
    unsigned long long attachCount = 0;
    std::unordered_set<CControlUI*> attached;  // every control that names us as its manager
    std::vector<INotifyUI*> notifiers;
    std::vector<IMessageFilterUI*> filters;
    // Each QTimer is owned by its entry, so erasing the entry destroys the timer and its
    // connection.
    struct TimerEntry {
        CControlUI* control;
        UINT id;
        std::unique_ptr<QTimer> timer;
    };
    std::vector<TimerEntry> timers;
    std::map<int, TFontInfoUI> fonts;
    TFontInfoUI defaultFont{"", 13, false, false, false};
    DWORD defaultColor = 0xFF333333;
    DWORD disabledColor = 0xFFA8A8A8;
    // Option groups by name; a group's entry is erased when its last member leaves.
    std::map<std::string, std::vector<CControlUI*>> groups;
    // Default attribute lists, keyed by the lower-cased class name.
    std::map<std::string, std::string> defaults;
    CControlUI* focus = nullptr;
};

CPaintManagerUI::CPaintManagerUI() : d(std::make_unique<Impl>()) {
    Managers().push_back(this);
}

CPaintManagerUI::~CPaintManagerUI() {
    auto& all = Managers();
    // The manager leaves the global list before m_life is reset and the tree is destroyed.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    m_life.reset();
    DestroyRoot();
}

void CPaintManagerUI::SetInstance(void* hInstance) {
    g_instance = hInstance;
}
void* CPaintManagerUI::GetInstance() {
    return g_instance;
}
std::string CPaintManagerUI::GetInstancePath() {
    return WithSlash(GetInstallFolder());
}

void CPaintManagerUI::Init(WindowImplBase* pWindow) {
    m_pWindow = pWindow;
}
WindowImplBase* CPaintManagerUI::GetPaintWindow() const {
    return m_pWindow;
}

void CPaintManagerUI::SetSkinFolder(const std::string& folder) {
    m_sSkinFolder = folder;
}
std::string CPaintManagerUI::GetSkinFolder() const {
    return m_sSkinFolder;
}

std::string CPaintManagerUI::ResolvePath(const std::string& file) const {
    return ResolveResourcePath(file, m_sSkinFolder);
}

std::string CPaintManagerUI::ResolveResourcePath(const std::string& file,
                                                 const std::string& skinFolder) {
    std::string f = Normalise(ui_util::Trim(file));
    if (f.empty()) return "";
    if (f.rfind("file://", 0) == 0) f = f.substr(7);
    // f is known to be non-empty here, so reading f[0] is valid.
    if (f[0] == '/') return IsFile(f) ? f : "";
    const std::string install = WithSlash(GetInstallFolder());
    std::string skin = Normalise(skinFolder);
    if (!skin.empty()) {
        // An absolute skin folder is used as is; a relative one is taken under the install folder.
        std::string dir = skin[0] == '/' ? WithSlash(skin) : install + WithSlash(skin);
        if (IsFile(dir + f)) return dir + f;
    }
    if (IsFile(install + f)) return install + f;
    return "";
}

bool CPaintManagerUI::AttachDialog(CControlUI* pControl) {
    TS_UI_CALL(AttachDialog(pControl));
    if (pControl == nullptr) return false;
    CControlUI* old = d->root;
    d->root = pControl;
    // The old root is deleted only when a different control is attached; attaching the current
    // root again just re-runs InitControls.
    if (old != nullptr && old != pControl) delete old;
    return InitControls(pControl, nullptr);
}

CControlUI* CPaintManagerUI::GetRoot() const {
    return d->root;
}

void CPaintManagerUI::DestroyRoot() {
    // Timers go first, so none can fire into a control while the tree is being deleted.
    d->timers.clear();
    CControlUI* root = d->root;
    d->root = nullptr;
    delete root;
    // Subtrees built for this window but never attached to its tree outlive it: they must
    // not call back into a manager that is gone.
    for (CControlUI* c : d->attached) c->m_pManager = nullptr;
    d->attached.clear();
    d->names.clear();
    d->focus = nullptr;
}

bool CPaintManagerUI::InitControls(CControlUI* pControl, CControlUI* pParent) {
    TS_UI_CALL(InitControls(pControl, pParent));
    if (pControl == nullptr) return false;
    // Without an explicit parent the control keeps its current parent, and the manager is set with
    // bInit true.
    pControl->SetManager(this, pParent != nullptr ? pParent : pControl->GetParent(), true);
    return true;
}

CControlUI* CPaintManagerUI::FindControl(const std::string& name) const {
    TS_UI_CALL(FindControl(name));
    auto it = d->names.find(name);
    if (it == d->names.end()) return nullptr;
    // Entries are kept only if the control is still managed here and still carries the name. A
    // single survivor is returned at once; several are ranked by position in the tree, and the
    // earliest attached wins among those outside the tree, since the pairs compare by order first.
    std::vector<std::pair<unsigned long long, CControlUI*>> live;
    for (const auto& [c, order] : it->second)
        if (c->GetManager() == this && c->GetName() == name) live.emplace_back(order, c);
    if (live.empty()) return nullptr;
    if (live.size() == 1) return live.front().second;
    CControlUI* first = FirstInTree(d->root, [&](CControlUI* c) {
        return std::any_of(live.begin(), live.end(), [c](const auto& l) { return l.second == c; });
    });
    // None in the tree: the one attached first.
    return first != nullptr ? first : std::min_element(live.begin(), live.end())->second;
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
    TS_UI_CALL(FindControl(pt));
    // Hit-tests the children of the root widget at pt in client coordinates, falling back to the
    // client itself inside its rect. It then walks up the widget parents to the nearest
    // ControlWidget whose owner belongs to this manager, stopping at the client.
    if (d->root == nullptr || !d->root->HasWidget()) return nullptr;
    QWidget* client = d->root->GetWidget();
    QWidget* w = client->childAt(QPoint(pt.x, pt.y));
    if (w == nullptr && client->rect().contains(QPoint(pt.x, pt.y))) w = client;
    for (; w != nullptr; w = w->parentWidget()) {
        if (auto* cw = dynamic_cast<ControlWidget*>(w)) {
            if (cw->Owner() != nullptr && cw->Owner()->GetManager() == this) return cw->Owner();
        }
        if (w == client) break;
    }
    return nullptr;
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* pParent,
                                                  const std::string& name) const {
    TS_UI_CALL(FindSubControlByName(pParent, name));
    // A null parent searches from the root. The parent itself is excluded, so only descendants
    // match.
    if (pParent == nullptr) pParent = d->root;
    return FirstInTree(pParent,
                       [&](CControlUI* c) { return c != pParent && c->GetName() == name; });
}

std::vector<CControlUI*> CPaintManagerUI::FindControls(const std::string& name) const {
    TS_UI_CALL(FindControls(name));
    std::vector<CControlUI*> out;
    // Unlike FindControl, this walks the tree rather than the name index, so only controls
    // reachable from the root are returned, in pre-order.
    CollectInTree(d->root, name, out);
    return out;
}

bool CPaintManagerUI::AddNotifier(INotifyUI* pNotifier) {
    TS_UI_CALL(AddNotifier(pNotifier));
    if (pNotifier == nullptr) return false;
    // Duplicates are rejected, so each notifier receives a message once.
    if (std::find(d->notifiers.begin(), d->notifiers.end(), pNotifier) != d->notifiers.end())
        return false;
    d->notifiers.push_back(pNotifier);
    return true;
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* pNotifier) {
    TS_UI_CALL(RemoveNotifier(pNotifier));
    auto it = std::find(d->notifiers.begin(), d->notifiers.end(), pNotifier);
    if (it == d->notifiers.end()) return false;
    d->notifiers.erase(it);
    return true;
}

void CPaintManagerUI::SendNotify(TNotifyUI& msg, bool bAsync) {
    // Calls made off the UI thread, or with bAsync, post a copy. When the post runs, the message
    // is dropped if the manager or the sending control has expired; otherwise it is delivered
    // synchronously.
    if (!IsUiThread() || bAsync) {
        TNotifyUI copy = msg;
        std::weak_ptr<void> sender =
            msg.pSender != nullptr ? msg.pSender->Lifetime() : std::weak_ptr<void>();
        const bool hasSender = msg.pSender != nullptr;
        std::weak_ptr<void> self = Lifetime();
        ui_detail::Post([this, copy, sender, hasSender, self]() mutable {
            if (self.expired() || (hasSender && sender.expired())) return;
            SendNotify(copy, false);
        });
        return;
    }
    // A zero timestamp is filled with the current time in milliseconds, truncated to DWORD. The
    // cursor position is mapped into the root widget's coordinates.
    if (msg.dwTimestamp == 0)
        msg.dwTimestamp = static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch());
    if (d->root != nullptr && d->root->HasWidget()) {
        QPoint p = d->root->GetWidget()->mapFromGlobal(QCursor::pos());
        msg.ptMouse = POINT{p.x(), p.y()};
    }
    std::weak_ptr<void> self = Lifetime();
    event_stack::Scope scope(msg.pSender, nullptr, this);
    // Iterating a copy lets notifiers add or remove notifiers during delivery; a notifier added
    // during dispatch does not receive this message.
    std::vector<INotifyUI*> notifiers = d->notifiers;
    for (INotifyUI* n : notifiers) {
        // If a notifier destroyed this manager, delivery stops before d is touched again.
        if (self.expired()) return;
        // A notifier removed by an earlier one is skipped.
        if (std::find(d->notifiers.begin(), d->notifiers.end(), n) == d->notifiers.end()) continue;
        n->Notify(msg);
    }
}

void CPaintManagerUI::SendNotify(CControlUI* pControl, const std::string& type, WPARAM wParam,
                                 LPARAM lParam, bool bAsync) {
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = pControl;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg, bAsync);
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* pFilter) {
    TS_UI_CALL(AddPreMessageFilter(pFilter));
    if (pFilter == nullptr) return false;
    if (std::find(d->filters.begin(), d->filters.end(), pFilter) != d->filters.end()) return false;
    d->filters.push_back(pFilter);
    return true;
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* pFilter) {
    TS_UI_CALL(RemovePreMessageFilter(pFilter));
    auto it = std::find(d->filters.begin(), d->filters.end(), pFilter);
    if (it == d->filters.end()) return false;
    d->filters.erase(it);
    return true;
}

bool CPaintManagerUI::PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
    // Filters run in registration order over a copy, with the same removal and lifetime checks as
    // notifications. The first filter that sets handled decides lRes. If the manager is destroyed
    // during a filter, the message counts as handled.
    std::vector<IMessageFilterUI*> filters = d->filters;
    std::weak_ptr<void> self = Lifetime();
    for (IMessageFilterUI* f : filters) {
        if (self.expired()) return true;
        if (std::find(d->filters.begin(), d->filters.end(), f) == d->filters.end()) continue;
        bool handled = false;
        LRESULT r = f->MessageHandler(uMsg, wParam, lParam, handled);
        if (handled) {
            lRes = r;
            return true;
        }
    }
    return false;
}

bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse) {
    TS_UI_CALL(SetTimer(pControl, nTimerID, uElapse));
    if (pControl == nullptr) return false;
    for (auto& t : d->timers) {
        if (t.control == pControl && t.id == nTimerID) {
            // An existing pair of control and id is restarted with the new interval instead of
            // getting a second timer.
            t.timer->start(static_cast<int>(uElapse));
            return true;
        }
    }
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(static_cast<int>(uElapse));
    std::weak_ptr<void> life = pControl->Lifetime();
    // The timer is the connection's context, so destroying it disconnects the lambda. The lifetime
    // check drops ticks for a control that is already gone, even though pControl is captured as a
    // raw pointer.
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [life, pControl, nTimerID] {
        if (life.expired()) return;
        TEventUI ev;
        ev.Type = UIEVENT_TIMER;
        ev.pSender = pControl;
        ev.dwTimestamp = static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch());
        ev.wParam = nTimerID;
        pControl->Event(ev);
    });
    timer->start();
    d->timers.push_back({pControl, nTimerID, std::move(timer)});
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID) {
    TS_UI_CALL(KillTimer(pControl, nTimerID));
    auto it = std::find_if(d->timers.begin(), d->timers.end(), [&](const Impl::TimerEntry& t) {
        return t.control == pControl && t.id == nTimerID;
    });
    if (it == d->timers.end()) return false;
    it->timer->stop();
    d->timers.erase(it);
    return true;
}

void CPaintManagerUI::KillTimer(CControlUI* pControl) {
    TS_UI_POST(KillTimer(pControl));
    // Removes every timer of the control; destroying the owning pointers stops them.
    d->timers.erase(
        std::remove_if(d->timers.begin(), d->timers.end(),
                       [&](const Impl::TimerEntry& t) { return t.control == pControl; }),
        d->timers.end());
}

void CPaintManagerUI::RemoveAllTimers() {
    TS_UI_POST(RemoveAllTimers());
    d->timers.clear();
}

void CPaintManagerUI::AddFont(int id, const TFontInfoUI& font, bool bDefault) {
    TS_UI_POST(AddFont(id, font, bDefault));
    // Adding an id again replaces its font; GetFontInfo falls back to the default font for unknown
    // ids.
    d->fonts[id] = font;
    if (bDefault) d->defaultFont = font;
}

bool CPaintManagerUI::HasFont(int id) const {
    TS_UI_CALL(HasFont(id));
    return d->fonts.count(id) != 0;
}

TFontInfoUI CPaintManagerUI::GetFontInfo(int id) const {
    auto it = d->fonts.find(id);
    return it != d->fonts.end() ? it->second : d->defaultFont;
}

void CPaintManagerUI::SetDefaultFont(const TFontInfoUI& font) {
    TS_UI_POST(SetDefaultFont(font));
    d->defaultFont = font;
}

DWORD CPaintManagerUI::GetDefaultFontColor() const {
    return d->defaultColor;
}
void CPaintManagerUI::SetDefaultFontColor(DWORD dwColor) {
    d->defaultColor = dwColor;
}
DWORD CPaintManagerUI::GetDefaultDisabledColor() const {
    return d->disabledColor;
}
void CPaintManagerUI::SetDefaultDisabledColor(DWORD dwColor) {
    d->disabledColor = dwColor;
}

void CPaintManagerUI::AddOptionGroup(const std::string& group, CControlUI* pControl) {
    auto& v = d->groups[group];
    if (std::find(v.begin(), v.end(), pControl) == v.end()) v.push_back(pControl);
}

std::vector<CControlUI*> CPaintManagerUI::GetOptionGroup(const std::string& group) const {
    TS_UI_CALL(GetOptionGroup(group));
    auto it = d->groups.find(group);
    // Returns a copy, so a caller may change the group while iterating over the result.
    return it != d->groups.end() ? it->second : std::vector<CControlUI*>{};
}

void CPaintManagerUI::RemoveOptionGroup(const std::string& group, CControlUI* pControl) {
    auto it = d->groups.find(group);
    if (it == d->groups.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), pControl), v.end());
    if (v.empty()) d->groups.erase(it);
}

void CPaintManagerUI::RemoveAllOptionGroups() {
    d->groups.clear();
}

void CPaintManagerUI::AddDefaultAttributeList(const std::string& className,
                                              const std::string& list) {
    d->defaults[ui_util::ToLower(className)] = list;
}

std::string CPaintManagerUI::GetDefaultAttributeList(const std::string& className) const {
    auto it = d->defaults.find(ui_util::ToLower(className));
    return it != d->defaults.end() ? it->second : std::string();
}

void CPaintManagerUI::RemoveAllDefaultAttributeList() {
    d->defaults.clear();
}

void CPaintManagerUI::SetInitSize(int cx, int cy) {
    m_szInit = SIZE{cx, cy};
}
void CPaintManagerUI::SetMinInfo(int cx, int cy) {
    m_szMin = SIZE{cx, cy};
}
void CPaintManagerUI::SetMaxInfo(int cx, int cy) {
    m_szMax = SIZE{cx, cy};
}
void CPaintManagerUI::SetRoundCorner(int cx, int cy) {
    m_szRoundCorner = SIZE{cx, cy};
}

CControlUI* CPaintManagerUI::GetFocus() const {
    return d->focus;
}

void CPaintManagerUI::SetFocus(CControlUI* pControl) {
    TS_UI_POST(SetFocus(pControl));
    if (pControl != nullptr && pControl->HasWidget()) {
        QWidget* w = pControl->GetWidget();
        // Focus goes to the ControlWidget's inner widget when it has one, otherwise to the widget
        // itself if it accepts focus. d->focus is recorded even when no widget takes focus, and a
        // null control clears it.
        if (auto* cw = dynamic_cast<ControlWidget*>(w); cw != nullptr && cw->Inner() != nullptr)
            cw->Inner()->setFocus();
        else if (w->focusPolicy() != Qt::NoFocus)
            w->setFocus();
    }
    d->focus = pControl;
}

namespace {

// Scrolls every scrolling container around the control so that it is in view.
// The enabled, shown members of the option's group in reading order.
std::vector<CControlUI*> GroupStops(CPaintManagerUI* pm, COptionUI* option) {
    // The order comes from TabOrder over the whole root, so a group member missing from that order
    // is never a stop.
    std::vector<CControlUI*> members = pm->GetOptionGroup(option->GetGroup());
    std::vector<CControlUI*> order = TabOrder(pm->GetRoot());
    std::vector<CControlUI*> out;
    for (CControlUI* c : order)
        if (std::find(members.begin(), members.end(), c) != members.end()) out.push_back(c);
    return out;
}

}  // namespace

bool CPaintManagerUI::HandleNavigationKey(WPARAM vk, bool bShift) {
    if (vk == VK_TAB) {
        MoveFocus(!bShift);
        return true;  // never Qt's own focus chain: it does not know the reading order
    }
    CControlUI* focus = d->focus;
    // The other keys act only when the recorded focus control's widget really holds Qt focus.
    if (focus == nullptr || !focus->HasWidget() || !focus->GetWidget()->hasFocus()) return false;
    if (vk == VK_RETURN || vk == VK_SPACE) {
        // Enter and Space fall through to the caller for controls that IsKeyClickable rejects.
        if (!IsKeyClickable(focus)) return false;
        ClickControl(focus);
        return true;
    }
    if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN) {
        auto* option = static_cast<COptionUI*>(focus->GetInterface("Option"));
        if (option == nullptr || option->GetGroup().empty()) return false;
        std::vector<CControlUI*> group = GroupStops(this, option);
        auto it = std::find(group.begin(), group.end(), focus);
        // If the focus is not one of the stops, or there is only one stop, the key is consumed
        // without moving.
        if (it == group.end() || group.size() < 2) return true;
        const bool next = vk == VK_RIGHT || vk == VK_DOWN;
        const long n = static_cast<long>(group.size());
        // Wraps both ways: with 3 stops, Left at index 0 gives (0 + 2) % 3 = 2, and Right at index
        // 2 gives 3 % 3 = 0. Adding n - 1 instead of subtracting 1 keeps the value non-negative.
        const long at = (it - group.begin() + (next ? 1 : n - 1)) % n;
        CControlUI* target = group[static_cast<size_t>(at)];
        SetKeyboardFocus(target);
        // Arrow moves within a group both focus and click the target, so moving also selects.
        ClickControl(target);
        return true;
    }
    return false;
}

bool CPaintManagerUI::MoveFocus(bool bForward) {
    // Cycles through TabOrder with wrap-around. When the current focus is not in the order,
    // forward starts at the first control and backward at the last.
    std::vector<CControlUI*> order = TabOrder(d->root);
    if (order.empty()) return false;
    auto it = std::find(order.begin(), order.end(), d->focus);
    CControlUI* target = nullptr;
    if (it == order.end())
        target = bForward ? order.front() : order.back();
    else if (bForward)
        target = std::next(it) == order.end() ? order.front() : *std::next(it);
    else
        target = it == order.begin() ? order.back() : *std::prev(it);
    SetKeyboardFocus(target);
    return true;
}

void CPaintManagerUI::SetKeyboardFocus(CControlUI* pControl) {
    if (pControl == nullptr || !pControl->HasWidget()) return;
    // Keyboard focus turns the focus ring on; HideFocusRing later turns it off and repaints the
    // focused control.
    m_bFocusRing = true;
    BringIntoView(pControl);
    auto* cw = static_cast<ControlWidget*>(pControl->GetWidget());
    QWidget* target = cw->Inner() != nullptr ? cw->Inner() : cw;
    // When the target already has focus, setFocus would change nothing, so the widget is repainted
    // to show the ring.
    if (target->hasFocus())
        cw->update();
    else
        target->setFocus(Qt::TabFocusReason);
    d->focus = pControl;
}

bool CPaintManagerUI::IsFocusRingShown() const {
    return m_bFocusRing;
}

void CPaintManagerUI::HideFocusRing() {
    if (!m_bFocusRing) return;
    m_bFocusRing = false;
    if (d->focus != nullptr) d->focus->Invalidate();
}

void CPaintManagerUI::OnWindowShown() {
    // Before the window's first focus chain would put it on its first edit.
    if (!m_sInitialFocus.empty()) {
        // An unknown name, or a control without a widget, leaves the initial focus to Qt.
        if (CControlUI* c = FindControl(m_sInitialFocus); c != nullptr && c->HasWidget()) {
            auto* cw = static_cast<ControlWidget*>(c->GetWidget());
            (cw->Inner() != nullptr ? cw->Inner() : cw)->setFocus(Qt::OtherFocusReason);
            d->focus = c;
        }
    }
    AnnounceWindowShown(m_pWindow);
}

void CPaintManagerUI::OnControlAttached(CControlUI* pControl) {
    d->attached.insert(pControl);
    const std::string& name = pControl->m_sName;
    if (name.empty()) return;
    // try_emplace keeps the first attach order if a control is attached again without being
    // detached.
    d->names[name].try_emplace(pControl, d->attachCount++);
}

void CPaintManagerUI::OnControlDetached(CControlUI* pControl) {
    d->attached.erase(pControl);
    // A name keeps its (emptied) entry: a list refilled with rows of the same names reuses it
    // instead of growing it again row by row.
    if (!pControl->m_sName.empty()) {
        auto it = d->names.find(pControl->m_sName);
        if (it != d->names.end()) it->second.erase(pControl);
    }
    // A detached control also loses its timers, and any focus or root reference to it is cleared.
    d->timers.erase(
        std::remove_if(d->timers.begin(), d->timers.end(),
                       [&](const Impl::TimerEntry& t) { return t.control == pControl; }),
        d->timers.end());
    if (d->focus == pControl) d->focus = nullptr;
    if (d->root == pControl) d->root = nullptr;
}

void CPaintManagerUI::OnControlRenamed(CControlUI* pControl, const std::string& oldName) {
    // Drops the control from its old name's entry, erasing the entry if it is now empty. It then
    // indexes the control under its current name with a fresh attach order.
    auto it = d->names.find(oldName);
    if (it != d->names.end()) {
        it->second.erase(pControl);
        if (it->second.empty()) d->names.erase(it);
    }
    OnControlAttached(pControl);
}

void CPaintManagerUI::OnControlFocused(CControlUI* pControl, bool bFocused) {
    if (bFocused)
        d->focus = pControl;
    else if (d->focus == pControl)
        d->focus = nullptr;
}

std::vector<CPaintManagerUI*> CPaintManagerUI::GetPaintManagers() {
    // Returns a copy of the global list.
    return Managers();
}

}  // namespace ts
