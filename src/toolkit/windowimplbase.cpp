/*
 * Builds a frameless window from a skin file and manages its life. Create builds the control tree
 * with CDialogBuilder, wraps its root widget in a WindowHost, registers the window in
 * CWindowRegistry and sizes it with the host's margin. Messages sent by the host, timer ticks and
 * posted messages all go through HandleMessage, which subclasses extend through
 * HandleCustomMessage and OnSize. Close hides the window and marks it closing. It then either
 * exits the modal loop, leaving ShowModal to finish, or defers DestroyNow until no event of the
 * window is still running. DestroyNow releases owned windows, timers, the registry entry, the
 * controls and then the host. Callbacks that run later hold Lifetime() and check that it has not
 * expired before touching the object.
 */
#include "toolkit/windowimplbase.h"

#include <QWindow>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <map>
#include <optional>
#include <vector>

#include "core/log.h"
#include "toolkit/applicationui.h"
#include "toolkit/controlui.h"
#include "toolkit/dialogbuilder.h"
#include "toolkit/eventstack.h"
#include "toolkit/modalgate.h"
#include "toolkit/uiloops.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"
#include "toolkit/uiwaitcall.h"
#include "toolkit/windowhost.h"
#include "toolkit/windowregistry.h"

namespace ts {

namespace {

// The window the toolkit last asked the window system to activate.
QPointer<QWidget>& ActivationAsked() {
    // The QPointer turns null once that widget is destroyed, so a stale entry never matches.
    static QPointer<QWidget> asked;
    return asked;
}

constexpr int kDefaultWidth = 480;
constexpr int kDefaultHeight = 320;

}  // namespace

// Holds per-window state that exists only between Create and DestroyNow.
struct WindowImplBase::Impl {
    WindowId id = 0;
    QPointer<WindowHost> host;
    WindowImplBase* owner = nullptr;
    // The owner pointer is used only while this weak reference has not expired.
    std::weak_ptr<void> ownerLife;
    // Non-null only while ShowModal runs; IsModal reads it.
    QEventLoop* loop = nullptr;
    // Set by Close and cleared by DestroyNow; while set, IsWindow is false and further Close calls
    // are ignored.
    bool closing = false;
    UINT closeCode = IDOK;
    std::map<UINT, std::unique_ptr<QTimer>> timers;
    // One entry per nested DeliverPosted, innermost last.
    std::vector<std::unique_ptr<PostedRecord>> records;  // of the messages being handled
    bool fullScreen = false;
};

WindowImplBase::WindowImplBase() : d(std::make_unique<Impl>()) {}

WindowImplBase::~WindowImplBase() {
    m_life.reset();
    DestroyNow();
}

// Acts only on clicks from controls named minbtn, maxbtn or restorebtn; other notifications are
// ignored.
void WindowImplBase::Notify(TNotifyUI& msg) {
    if (msg.sType != "click" || msg.pSender == nullptr) return;
    const std::string name = msg.pSender->GetName();
    if (name == "minbtn")
        Minimize();
    else if (name == "maxbtn")
        Maximize();
    else if (name == "restorebtn")
        Restore();
}

// HandleCustomMessage gets the first chance; only messages it leaves unhandled reach the defaults
// below.
LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    LRESULT r = HandleCustomMessage(uMsg, wParam, lParam, handled);
    if (handled) return r;
    switch (uMsg) {
        case WM_SIZE:
            return OnSize(uMsg, wParam, lParam, handled);
        case WM_CLOSE:
            Close(IDCANCEL);
            return 0;
        default:
            return 0;
    }
}

LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, bool& bHandled) {
    bHandled = false;
    return 0;
}

std::unique_ptr<PostedRecord> WindowImplBase::TakePostedRecord() {
    if (d->records.empty()) return nullptr;
    // The innermost record is moved out and a null entry stays behind, so DeliverPosted's pop_back
    // still matches. A second call returns null.
    return std::move(d->records.back());
}

LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, bool& bHandled) {
    bHandled = false;
    return 0;
}

// Escape closes with IDCANCEL and returns 1, which MessageHandler takes as handled.
LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM wParam) {
    if (wParam == VK_ESCAPE) {
        Close(IDCANCEL);
        return 1;
    }
    return 0;
}

// Points outside the client, such as the host's margin, count as beyond the nearest edge. With a
// size box of 4 and a 400x300 client, (2,2) is HTTOPLEFT and (398,150) is HTRIGHT, since 398 ≥
// 396. Corners are tested before sides. A maximised or full-screen window has no sizing edges.
LRESULT WindowImplBase::OnNcHitTest(POINT pt) {
    RECT client = GetClientRect();
    if (!IsMaximized() && !IsFullScreen()) {
        RECT box = m_PaintManager.GetSizeBox();
        const bool left = pt.x < box.left, right = pt.x >= client.right - box.right;
        const bool top = pt.y < box.top, bottom = pt.y >= client.bottom - box.bottom;
        if (top && left) return HTTOPLEFT;
        if (top && right) return HTTOPRIGHT;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    RECT cap = m_PaintManager.GetCaptionRect();
    // The caption's right value is a distance from the client's right edge; top and bottom are
    // absolute.
    if (pt.x >= cap.left && pt.x < client.right - cap.right && pt.y >= cap.top &&
        pt.y < cap.bottom) {
        CControlUI* c = m_PaintManager.FindControl(pt);
        // Buttons, options, texts and edits inside the caption stay HTCLIENT so they keep their
        // clicks. A point with no control under it is HTCLIENT too.
        if (c != nullptr && c->GetInterface("Button") == nullptr &&
            c->GetInterface("Option") == nullptr && c->GetInterface("Text") == nullptr &&
            c->GetInterface("Edit") == nullptr)
            return HTCAPTION;
    }
    return HTCLIENT;
}

// Registered as a pre-message filter in Create, so WindowHost::eventFilter passes key presses here
// first.
LRESULT WindowImplBase::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
    if (uMsg != WM_KEYDOWN) return 0;
    LRESULT r = ResponseDefaultKeyEvent(wParam);
    if (r != 0) bHandled = true;
    return r;
}

WindowId WindowImplBase::Create(WindowImplBase* pOwner, const std::string& title, DWORD dwStyle,
                                DWORD dwExStyle, int x, int y, int cx, int cy) {
    if (!IsUiThread()) {
        // Off the UI thread the call is made again on it through CallOnUiThread.
        return CallOnUiThread(
            [&] { return Create(pOwner, title, dwStyle, dwExStyle, x, y, cx, cy); });
    }
    // A window that already exists is not created twice. A return of 0 means no window.
    if (d->id != 0) return 0;
    d->closing = false;
    d->owner = pOwner;
    d->ownerLife = pOwner != nullptr ? pOwner->Lifetime() : std::weak_ptr<void>();
    d->id = CWindowRegistry::Add(this);
    CWindowRegistry::SetTitle(d->id, title);

    m_PaintManager.Init(this);
    m_PaintManager.SetSkinFolder(GetSkinFolder());
    CDialogBuilder builder;
    CControlUI* root = builder.Create(GetSkinFile(), "", this, &m_PaintManager);
    // On a build failure the log names either the markup error or the skin file with no control.
    // The id is then unregistered and 0 returned.
    if (root == nullptr) {
        TS_WRITE_LOG("window \"" + title + "\" (" + GetWindowClassName() + ") not created: " +
                     (builder.GetMarkup()->IsValid() ? std::string("no control in ") + GetSkinFile()
                                                     : builder.GetLastErrorMessage()));
        CWindowRegistry::Remove(d->id);
        d->id = 0;
        return 0;
    }

    // Always frameless: WindowHost paints the frame and drives moving and sizing. Popup and
    // tool-window styles map to Qt::Tool.
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if ((dwStyle & WS_POPUP) != 0 || (dwExStyle & WS_EX_TOOLWINDOW) != 0) flags |= Qt::Tool;
    if ((dwExStyle & WS_EX_TOPMOST) != 0) flags |= Qt::WindowStaysOnTopHint;
    QWidget* ownerWidget = pOwner != nullptr ? pOwner->GetWidget() : nullptr;
    // The owner's host becomes the Qt parent, which is why ReleaseOwnedWindows takes owned hosts
    // out before ours is deleted.
    d->host = new WindowHost(this, d->id, ownerWidget, flags);
    d->host->setWindowTitle(ui_util::Q(title));
    d->host->setObjectName(ui_util::Q(GetWindowClassName()));
    // An alpha channel whether or not the screen composites now: it can only be chosen before
    // the window is on screen, and a compositing manager may start later. Without one the
    // window paints every pixel opaque (border instead of shadow, no cut corners).
    if (m_PaintManager.GetShadowSize() > 0 || m_PaintManager.GetRoundCorner().cx > 0)
        d->host->setAttribute(Qt::WA_TranslucentBackground);

    m_PaintManager.AttachDialog(root);
    m_PaintManager.AddNotifier(this);
    // Makes MessageHandler a pre-message filter of this window's paint manager.
    m_PaintManager.AddPreMessageFilter(this);
    d->host->SetClient(root->GetWidget());

    SIZE init = m_PaintManager.GetInitSize();
    // Sizes come from the argument, then the skin's init size, then 480x320.
    int width = cx > 0 ? cx : (init.cx > 0 ? static_cast<int>(init.cx) : kDefaultWidth);
    int height = cy > 0 ? cy : (init.cy > 0 ? static_cast<int>(init.cy) : kDefaultHeight);
    // Margins are added so the client gets the requested size. With an 8-pixel shadow on a
    // compositing screen, 480 wide becomes a 496-pixel host.
    const int m = d->host->Margin();
    SIZE minInfo = m_PaintManager.GetMinInfo();
    // A minimum applies when either dimension is set; a maximum needs both.
    if (minInfo.cx > 0 || minInfo.cy > 0)
        d->host->setMinimumSize(static_cast<int>(minInfo.cx) + 2 * m,
                                static_cast<int>(minInfo.cy) + 2 * m);
    SIZE maxInfo = m_PaintManager.GetMaxInfo();
    if (maxInfo.cx > 0 && maxInfo.cy > 0)
        d->host->setMaximumSize(static_cast<int>(maxInfo.cx) + 2 * m,
                                static_cast<int>(maxInfo.cy) + 2 * m);
    d->host->resize(width + 2 * m, height + 2 * m);
    // A negative x or y means centre the window instead.
    if (x >= 0 && y >= 0)
        SetWindowPos(x, y);
    else
        CenterWindow();

    // InitWindow and the windowinit notification both run before the window is first shown.
    InitWindow();
    m_PaintManager.SendNotify(root, "windowinit", 0, 0, true);
    if ((dwStyle & WS_VISIBLE) != 0) {
        // Shown once the caller has placed it (CenterWindow right after Create).
        std::weak_ptr<void> life = Lifetime();
        QPointer<WindowHost> host = d->host;
        // Deferred to the event loop, guarded by the window's lifetime and the host QPointer. It
        // skips a host the caller already showed.
        QTimer::singleShot(0, d->host, [life, host] {
            if (!life.expired() && host && !host->isVisible()) host->show();
        });
    }
    return d->id;
}

WindowId WindowImplBase::GetHWND() const {
    // Reports the id only while the host exists.
    return d->host ? d->id : 0;
}

bool WindowImplBase::IsWindow() const {
    return d->host != nullptr && !d->closing;
}

WindowImplBase* WindowImplBase::GetOwner() const {
    // Returns nullptr once the owner's lifetime has expired.
    return d->ownerLife.expired() ? nullptr : d->owner;
}

void WindowImplBase::ShowWindow(bool bShow, bool bTakeFocus) {
    TS_UI_POST(ShowWindow(bShow, bTakeFocus));
    if (!d->host) return;
    d->host->setVisible(bShow);
    if (bShow && bTakeFocus) {
        d->host->raise();
        d->host->activateWindow();
    }
}

bool WindowImplBase::IsWindowVisible() const {
    TS_UI_CALL(IsWindowVisible());
    return d->host && d->host->isVisible();
}

UINT WindowImplBase::ShowModal() {
    if (!IsUiThread()) return CallOnUiThread([&] { return ShowModal(); });
    // Returns -1 when there is no window or it is already closing.
    if (!d->host || d->closing) return static_cast<UINT>(-1);
    QEventLoop loop;
    d->loop = &loop;
    // A modal loop blocks the owner only: an ownerless window run modally (the main window)
    // leaves the other ownerless windows (player, viewers) usable.
    d->host->setWindowModality(GetOwner() != nullptr ? Qt::WindowModal : Qt::NonModal);
    d->host->show();
    d->host->raise();
    d->host->activateWindow();
    std::weak_ptr<void> life = Lifetime();
    const WindowId id = d->id;
    std::optional<modal_gate::Blocking> blocking;
    // The blocking is scoped to the loop and applies only to owned windows.
    if (GetOwner() != nullptr) blocking.emplace(d->host);
    const bool quit = ui_loops::Exec(loop);
    blocking.reset();
    // If the window was destroyed during the loop, no member is touched. The result is the quit
    // code when the loop was quit, otherwise IDCANCEL.
    if (life.expired()) return quit ? static_cast<UINT>(ui_loops::QuitCode()) : IDCANCEL;
    d->loop = nullptr;
    // A quit request (PostQuitMessage, EndRunningLoops) wins unless Close came first, whose
    // closeCode then holds. Destruction happens here because Close returns early for a modal
    // window.
    const UINT code = quit && !d->closing ? static_cast<UINT>(ui_loops::QuitCode()) : d->closeCode;
    DestroyNow();
    OnFinalMessage(id);
    return code;
}

bool WindowImplBase::IsModal() const {
    return d->loop != nullptr;
}

void WindowImplBase::Close(UINT nRet) {
    TS_UI_POST(Close(nRet));
    // A second Close while closing keeps the first code.
    if (!d->host || d->closing) return;
    d->closing = true;
    d->closeCode = nRet;
    // The window the user was in goes: the keyboard goes back to its owner, where the control
    // that opened it still holds the owner's focus (a window manager would do the same; without
    // one the focus would be nowhere).
    // The user was in it: it is active, about to be (the window system has not answered an
    // activation yet), or it closes from a key or click of its own (which may have moved the
    // activation away meanwhile).
    const bool wasActive = d->host->isActiveWindow() ||
                           ActivationAsked().data() == d->host.data() ||
                           event_stack::HoldsWindow(&m_PaintManager);
    // Hidden before the owner is activated, so the activation goes to the owner.
    d->host->hide();
    if (wasActive) ActivateNearestShownOwner();
    // Owned modal windows close with IDCANCEL as well, which exits their loops.
    CloseOwnedModals();
    // ShowModal destroys the window once its loop returns.
    if (d->loop != nullptr) {
        d->loop->exit(0);
        return;
    }
    // Destroyed once the event that closed it has been handled, and not while an event of one
    // of its controls or its own message handling is still on the stack under a nested loop.
    const WindowId id = d->id;
    std::weak_ptr<void> life = Lifetime();
    event_stack::WhenReleased(
        [this, life] {
            return !life.expired() &&
                   (event_stack::HoldsWindow(&m_PaintManager) || !OwnedModals().empty());
        },
        [this, life, id] {
            if (life.expired()) return;
            DestroyNow();
            OnFinalMessage(id);
        });
}

void WindowImplBase::ActivateNearestShownOwner() {
    // An owner may have closed first (a popup that opened a box): its own owner then.
    for (WindowImplBase* w = this; w->d->owner != nullptr && !w->d->ownerLife.expired();
         w = w->d->owner) {
        WindowHost* host = w->d->owner->d->host;
        if (host != nullptr && host->isVisible() && !w->d->owner->d->closing) {
            host->activateWindow();
            ActivationAsked() = host;
            return;
        }
    }
}

std::vector<WindowImplBase*> WindowImplBase::OwnedModals() const {
    // Scans the registry for windows in a modal loop whose live owner is this one.
    std::vector<WindowImplBase*> owned;
    for (WindowImplBase* w : CWindowRegistry::GetWindows())
        if (w != this && w->IsModal() && w->GetOwner() == this) owned.push_back(w);
    return owned;
}

void WindowImplBase::CloseOwnedModals() {
    for (WindowImplBase* w : OwnedModals()) w->Close(IDCANCEL);
}

void WindowImplBase::ReleaseOwnedWindows() {
    // Their windows live inside ours: taken out before ours goes, closed, and destroyed on
    // their own (not left behind without a window, never to be freed).
    for (WindowImplBase* w : CWindowRegistry::GetWindows()) {
        if (w == this || w->d->owner != this || !w->d->host) continue;
        // Passing the current flags keeps the window top-level once it is unparented. Otherwise Qt
        // would delete it along with our host.
        w->d->host->setParent(nullptr, w->d->host->windowFlags());
        w->Close(IDCANCEL);
    }
}

void WindowImplBase::DestroyNow() {
    // Safe to call twice: id 0 marks a window already destroyed or never created.
    if (d->id == 0) return;
    ReleaseOwnedWindows();
    // Destroying the QTimers stops every pending tick.
    d->timers.clear();
    CWindowRegistry::Remove(d->id);
    d->id = 0;
    m_PaintManager.RemoveNotifier(this);
    m_PaintManager.RemovePreMessageFilter(this);
    WindowHost* host = d->host;
    // Once detached, events during teardown no longer reach this object.
    if (host != nullptr) host->Detach();
    // Controls first (their widgets are detached from them), then the window itself.
    m_PaintManager.DestroyRoot();
    d->host = nullptr;
    if (host != nullptr) {
        // Lets closeEvent accept the close that deletion can trigger.
        host->SetClosingByOwner(true);
        delete host;
    }
    // Leaves the object as it was before Create, so Create can run again.
    d->closing = false;
}

void WindowImplBase::CenterWindow() {
    TS_UI_POST(CenterWindow());
    if (!d->host) return;
    QRect area;
    WindowImplBase* owner = GetOwner();
    // Centres on a visible owner, else the primary screen's available area, else a fixed 1280x800
    // area. A 496x336 host on a 1920x1080 area at the origin lands at (712,372).
    if (owner != nullptr && owner->GetWidget() != nullptr && owner->GetWidget()->isVisible()) {
        area = owner->GetWidget()->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        area = QRect(0, 0, 1280, 800);
    }
    QRect frame = d->host->frameGeometry();
    d->host->move(area.center().x() - frame.width() / 2, area.center().y() - frame.height() / 2);
}

void WindowImplBase::ResizeClient(int cx, int cy) {
    TS_UI_POST(ResizeClient(cx, cy));
    if (!d->host) return;
    const int m = d->host->Margin();
    QSize cur = d->host->size();
    // A negative size keeps that dimension. Otherwise the margin is added on both sides.
    d->host->resize(cx >= 0 ? cx + 2 * m : cur.width(), cy >= 0 ? cy + 2 * m : cur.height());
}

void WindowImplBase::MoveWindow(int x, int y, int cx, int cy) {
    TS_UI_POST(MoveWindow(x, y, cx, cy));
    if (!d->host) return;
    const int m = d->host->Margin();
    // Coordinates are the client's; the host starts one margin up and to the left.
    d->host->setGeometry(x - m, y - m, cx + 2 * m, cy + 2 * m);
}

void WindowImplBase::SetWindowPos(int x, int y) {
    TS_UI_POST(SetWindowPos(x, y));
    if (!d->host) return;
    const int m = d->host->Margin();
    d->host->move(x - m, y - m);
}

RECT WindowImplBase::GetWindowRect() const {
    TS_UI_CALL(GetWindowRect());
    if (!d->host || d->host->Client() == nullptr) return RECT{};
    QWidget* c = d->host->Client();
    QPoint tl = c->mapToGlobal(QPoint(0, 0));
    // The client's screen rectangle, with the shadow margin left out.
    return RECT{tl.x(), tl.y(), tl.x() + c->width(), tl.y() + c->height()};
}

RECT WindowImplBase::GetClientRect() const {
    TS_UI_CALL(GetClientRect());
    if (!d->host || d->host->Client() == nullptr) return RECT{};
    return RECT{0, 0, d->host->Client()->width(), d->host->Client()->height()};
}

POINT WindowImplBase::ClientToScreen(POINT pt) const {
    TS_UI_CALL(ClientToScreen(pt));
    if (!d->host || d->host->Client() == nullptr) return pt;
    QPoint p = d->host->Client()->mapToGlobal(QPoint(pt.x, pt.y));
    return POINT{p.x(), p.y()};
}

POINT WindowImplBase::ScreenToClient(POINT pt) const {
    TS_UI_CALL(ScreenToClient(pt));
    if (!d->host || d->host->Client() == nullptr) return pt;
    QPoint p = d->host->Client()->mapFromGlobal(QPoint(pt.x, pt.y));
    return POINT{p.x(), p.y()};
}

void WindowImplBase::SetWindowText(const std::string& title) {
    TS_UI_POST(SetWindowText(title));
    CWindowRegistry::SetTitle(d->id, title);
    if (d->host) d->host->setWindowTitle(ui_util::Q(title));
}

std::string WindowImplBase::GetWindowText() const {
    TS_UI_CALL(GetWindowText());
    return d->host ? ui_util::S(d->host->windowTitle()) : std::string();
}

void WindowImplBase::SetIcon(UINT nRes) {
    TS_UI_POST(SetIcon(nRes));
    SetIconFile(CApplicationUI::GetIconResource(nRes));
}

void WindowImplBase::SetIconFile(const std::string& file) {
    TS_UI_POST(SetIconFile(file));
    if (!d->host || file.empty()) return;
    std::string path = m_PaintManager.ResolvePath(file);
    if (!path.empty()) d->host->setWindowIcon(QIcon(ui_util::Q(path)));
}

void WindowImplBase::Minimize() {
    TS_UI_POST(Minimize());
    if (d->host) d->host->showMinimized();
}

void WindowImplBase::Maximize() {
    TS_UI_POST(Maximize());
    if (d->host) d->host->showMaximized();
}

void WindowImplBase::Restore() {
    TS_UI_POST(Restore());
    if (d->host) d->host->showNormal();
}

bool WindowImplBase::IsMaximized() const {
    TS_UI_CALL(IsMaximized());
    return d->host && d->host->isMaximized();
}

bool WindowImplBase::IsMinimized() const {
    TS_UI_CALL(IsMinimized());
    return d->host && d->host->isMinimized();
}

void WindowImplBase::SetTopMost(bool bTopMost) {
    TS_UI_POST(SetTopMost(bTopMost));
    if (!d->host) return;
    // Through the platform window when there is one: changing the widget's flags would
    // recreate the native window, and with it any native child a video is drawn into.
    if (QWindow* handle = d->host->windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, bTopMost);
        return;
    }
    d->host->setWindowFlag(Qt::WindowStaysOnTopHint, bTopMost);
}

WindowImplBase::Placement WindowImplBase::GetPlacement() const {
    TS_UI_CALL(GetPlacement());
    Placement placement;
    if (!d->host) return placement;
    // Falls back to the current geometry when Qt has no valid normal geometry.
    const QRect normal =
        d->host->normalGeometry().isValid() ? d->host->normalGeometry() : d->host->geometry();
    // QRect's right and bottom are inclusive, RECT's are exclusive, hence +1. The values are host
    // geometry, the same SetPlacement applies.
    placement.normal = RECT{normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1};
    placement.maximized = d->host->isMaximized();
    return placement;
}

void WindowImplBase::SetPlacement(const Placement& placement) {
    TS_UI_POST(SetPlacement(placement));
    if (!d->host) return;
    const RECT& r = placement.normal;
    if (placement.maximized) {
        // The normal geometry is set before maximising, so restoring returns to it.
        d->host->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
        d->host->showMaximized();
        return;
    }
    // Leaving the maximised state first keeps it from overriding the new geometry.
    d->host->showNormal();
    d->host->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void WindowImplBase::SetFullScreen(bool bFullScreen) {
    TS_UI_POST(SetFullScreen(bFullScreen));
    if (!d->host) return;
    d->fullScreen = bFullScreen;
    if (bFullScreen) {
        // Without a window manager to honour the full-screen state, cover the screen anyway.
        if (QScreen* screen = d->host->screen()) d->host->setGeometry(screen->geometry());
        d->host->showFullScreen();
    } else {
        d->host->showNormal();
    }
}

bool WindowImplBase::IsFullScreen() const {
    TS_UI_CALL(IsFullScreen());
    return d->host && d->host->isFullScreen();
}

void WindowImplBase::BringToFront() {
    TS_UI_POST(BringToFront());
    if (!d->host) return;
    // A minimised window is restored before it is raised and activated.
    if (d->host->isMinimized()) d->host->showNormal();
    d->host->show();
    d->host->raise();
    d->host->activateWindow();
}

bool WindowImplBase::SetTimer(UINT nTimerID, UINT uElapse) {
    TS_UI_CALL(SetTimer(nTimerID, uElapse));
    if (!d->host) return false;
    // One QTimer per id, created on first use. Calling again restarts it with the new interval.
    auto& timer = d->timers[nTimerID];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        std::weak_ptr<void> life = Lifetime();
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [life, this, nTimerID] {
            // A tick that comes while a request holds the UI thread counts once it is done.
            RunUnlessUiWaits([life, this, nTimerID] {
                // A tick after the window is destroyed does nothing.
                if (!life.expired()) OnTimerFired(nTimerID);
            });
        });
    }
    timer->start(static_cast<int>(uElapse));
    return true;
}

bool WindowImplBase::KillTimer(UINT nTimerID) {
    TS_UI_CALL(KillTimer(nTimerID));
    // Erasing destroys the QTimer and stops it; returns false for an unknown id.
    return d->timers.erase(nTimerID) > 0;
}

void WindowImplBase::OnTimerFired(UINT nTimerID) {
    // While the tick is handled the scope names this window's paint manager, the state Close
    // checks with HoldsWindow before destroying.
    event_stack::Scope scope(nullptr, nullptr, &m_PaintManager);
    HandleMessage(WM_TIMER, nTimerID, 0);
}

bool WindowImplBase::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                 std::unique_ptr<PostedRecord> record) {
    // Goes through the registry by id, so nothing is posted once DestroyNow has reset it to 0.
    return CWindowRegistry::PostMessage(d->id, uMsg, wParam, lParam, std::move(record));
}

LRESULT WindowImplBase::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    TS_UI_CALL(SendMessage(uMsg, wParam, lParam));
    // Handled synchronously, unlike PostMessage.
    return HandleMessage(uMsg, wParam, lParam);
}

QWidget* WindowImplBase::GetWidget() const {
    return d->host;
}

void WindowImplBase::DeliverPosted(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                   std::unique_ptr<PostedRecord> record) {
    std::weak_ptr<void> life = Lifetime();
    event_stack::Scope scope(nullptr, nullptr, &m_PaintManager);
    // Pushed so handlers can claim it with TakePostedRecord. It is popped only if the window still
    // exists afterwards.
    d->records.push_back(std::move(record));
    HandleMessage(uMsg, wParam, lParam);
    if (!life.expired()) d->records.pop_back();
}

void PostQuitMessage(int nExitCode) {
    RunOnUiThread([nExitCode] { ui_loops::RequestQuit(nExitCode); });
}

void EndRunningLoops(int nExitCode) {
    RunOnUiThread([nExitCode] {
        // Quits only when a loop is running; otherwise the request is dropped.
        if (ui_loops::Depth() > 0) ui_loops::RequestQuit(nExitCode);
    });
}

}  // namespace ts
