/*
 * Interprets one JSON request line from the automation interface and answers through the reply
 * callback with a compact JSON object. The answer holds the request's id and ok, plus an error
 * text or the requested data. Queries (windows, controls, control, texts, grab) answer at once
 * from the window registry and the control tree. Input commands (key, mouse, settext, notify, tray
 * clicks) reply ok first and then act from the event loop, doing nothing if their window, control
 * or icon has gone in the meantime. The idle command replies only once an IdleWaiter sees the loop
 * quiet or times out. A window is chosen by id, title or class, else the active one; a control is
 * chosen by name, an optional ancestor name, and an index among the matches in tree order.
 */
#include "toolkit/automationcommands.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <map>

#include "toolkit/automationinput.h"
#include "toolkit/containerui.h"
#include "toolkit/controlui.h"
#include "toolkit/controlwidget.h"
#include "toolkit/editui.h"
#include "toolkit/listitemui.h"
#include "toolkit/modalgate.h"
#include "toolkit/optionui.h"
#include "toolkit/textmarkup.h"
#include "toolkit/trayiconui.h"
#include "toolkit/uiutil.h"
#include "toolkit/uiwaitcall.h"
#include "toolkit/webbrowserui.h"
#include "toolkit/windowimplbase.h"
#include "toolkit/windowregistry.h"

namespace ts {

using ui_util::Q;
using ui_util::S;

namespace {

// The loop is checked every 2 ms and needs 4 quiet checks in a row, about 8 ms without events. It
// gives up after 5000 ms unless the request sets timeout_ms.
constexpr int kIdleTickMs = 2;
constexpr int kIdleQuietTicks = 4;
constexpr int kDefaultIdleTimeoutMs = 5000;

std::string Encode(const QJsonObject& obj) {
    return QJsonDocument(obj).toJson(QJsonDocument::Compact).toStdString();
}

// Ok returns the object so callers can add fields; Error encodes at once because nothing is added
// to it.
QJsonObject Ok(const QJsonValue& id) {
    QJsonObject o;
    o["id"] = id;
    o["ok"] = true;
    return o;
}

std::string Error(const QJsonValue& id, const std::string& error) {
    QJsonObject o;
    o["id"] = id;
    o["ok"] = false;
    o["error"] = Q(error);
    return Encode(o);
}

// The Qt active window comes first. Otherwise, when no registered window is shown, the last
// registered one is returned even though it is hidden; nullptr only when there are no windows.
WindowImplBase* ActiveWindow() {
    std::vector<WindowImplBase*> all = CWindowRegistry::GetWindows();
    QWidget* active = QApplication::activeWindow();
    for (WindowImplBase* w : all)
        if (active != nullptr && w->GetWidget() == active) return w;
    // Otherwise the most recently created window that is shown.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->IsWindowVisible()) return *it;
    return all.empty() ? nullptr : all.back();
}

// "window": a title or class name, or the id "windows" lists (two boxes may share a title).
WindowImplBase* FindWindowFor(const QJsonObject& req) {
    if (!req.contains("window")) return ActiveWindow();
    // A number is an id from the windows list (a GetHWND value). Any other value is read as a
    // string for FindWindow, and a value that is not a string reads as empty.
    if (req["window"].isDouble())
        return CWindowRegistry::FromId(static_cast<WindowId>(req["window"].toInteger()));
    return CWindowRegistry::FindWindow(S(req["window"].toString()));
}

// Depth first: each control before its children, and children of any control answering to
// "Container" in index order. This order defines what "index" means in requests.
void Walk(CControlUI* c, const std::function<void(CControlUI*)>& fn) {
    if (c == nullptr) return;
    fn(c);
    if (auto* box = static_cast<CContainerUI*>(c->GetInterface("Container")))
        for (int i = 0; i < box->GetCount(); ++i) Walk(box->GetItemAt(i), fn);
}

bool HasAncestorNamed(CControlUI* c, const std::string& name) {
    for (CControlUI* p = c->GetParent(); p != nullptr; p = p->GetParent())
        if (p->GetName() == name) return true;
    return false;
}

CControlUI* FindControlFor(WindowImplBase* window, const QJsonObject& req) {
    CControlUI* root = window->GetPaintManager().GetRoot();
    // Without "name", the request targets the window's root control.
    if (!req.contains("name")) return root;
    const std::string name = S(req["name"].toString());
    const std::string within = req.contains("within") ? S(req["within"].toString()) : "";
    const int index = req.contains("index") ? req["index"].toInt() : 0;
    int seen = 0;
    CControlUI* found = nullptr;
    Walk(root, [&](CControlUI* c) {
        if (found != nullptr || c->GetName() != name) return;
        if (!within.empty() && !HasAncestorNamed(c, within)) return;
        // index counts only the matches that pass the within filter, from 0. Example: with two
        // "ok" buttons and index 1, the second in tree order is chosen. After a find, the walk
        // still visits the rest but ignores it.
        if (seen++ == index) found = c;
    });
    return found;
}

bool IsSelected(CControlUI* c) {
    if (auto* opt = static_cast<COptionUI*>(c->GetInterface("Option"))) return opt->IsSelected();
    if (auto* item = static_cast<IListItemUI*>(c->GetInterface("ListItem")))
        return item->IsSelected();
    return false;
}

// A web view gives its page's plain text; any other control gives its text with markup stripped.
std::string VisibleText(CControlUI* c) {
    if (auto* web = static_cast<CWebBrowserUI*>(c->GetInterface("WebBrowser")))
        return web->GetPlainText();
    return StripTextMarkup(c->GetText());
}

void CollectTexts(CControlUI* c, QJsonArray& out) {
    // A hidden control hides its whole subtree; a combo gives only its own text.
    if (!c->IsVisible()) return;
    std::string text = VisibleText(c);
    if (!text.empty()) out.append(Q(text));
    if (c->GetInterface("Combo") != nullptr) return;  // its rows are not shown
    if (auto* box = static_cast<CContainerUI*>(c->GetInterface("Container")))
        for (int i = 0; i < box->GetCount(); ++i) CollectTexts(box->GetItemAt(i), out);
}

// Waits until a few consecutive ticks pass without any other event being handled.
class IdleWaiter : public QObject {
  public:
    IdleWaiter(int timeoutMs, std::function<void(bool)> done)
        : m_timeout(timeoutMs), m_done(std::move(done)) {
        qApp->installEventFilter(this);
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
        m_timer.start(kIdleTickMs);
    }
    ~IdleWaiter() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent*) override {
        // Counts every event delivered anywhere in the application except the timer's own, so the
        // ticks do not count as activity.
        if (watched != &m_timer) ++m_events;
        return false;
    }

  private:
    void Tick() {
        // Example: counts of 10, 10, 10, 10, 10 at five ticks give quiet 0 (the first is compared
        // with -1), then 1, 2, 3, 4, so the fifth tick is idle.
        m_quiet = m_events == m_lastEvents ? m_quiet + 1 : 0;
        m_lastEvents = m_events;
        // While IsUiWaiting reports true, the loop is never counted as idle, however quiet it is.
        const bool idle = m_quiet >= kIdleQuietTicks && !IsUiWaiting();
        // Keeps waiting until idle or the timeout has passed; at the timeout, done gets false.
        if (!idle && m_clock.elapsed() < m_timeout) return;
        m_timer.stop();
        // m_done is moved out before deleteLater, and deleteLater only destroys the object once
        // the loop resumes, so the callback runs with everything still valid and cannot run twice.
        auto done = std::move(m_done);
        deleteLater();
        done(idle);
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_timeout;
    std::function<void(bool)> m_done;
    long m_events = 0;
    long m_lastEvents = -1;
    int m_quiet = 0;
};

// Where a control's centre is in its window, for synthesized input; false when it cannot be
// reached (hidden, not laid out).
bool CentreOf(WindowImplBase* window, CControlUI* c, QWindow** target, QPoint* pos,
              std::string* why) {
    QWidget* host = window->GetWidget();
    if (host == nullptr || !host->isVisible() || host->windowHandle() == nullptr) {
        *why = "window not shown";
        return false;
    }
    // Called before the visibility test, so a row out of view can still be targeted.
    RevealControl(c);  // a row of a long list out of view, as scrolling to it would
    if (!c->IsVisibleInTree() || !c->HasWidget() || !c->GetWidget()->isVisible()) {
        *why = "control not visible";
        return false;
    }
    QWidget* w = c->GetWidget();
    *pos = w->mapTo(host, w->rect().center());
    *target = host->windowHandle();
    return true;
}

bool IsMouseCommand(const std::string& cmd) {
    return cmd == "click" || cmd == "dblclick" || cmd == "hover" || cmd == "wheel";
}

// Any command other than click, dblclick and wheel becomes a mouse move, which is how "hover" is
// sent.
void SendMouse(QWindow* target, QPoint pos, const std::string& cmd, int delta) {
    if (cmd == "click")
        automation::ClickMouse(target, pos);
    else if (cmd == "dblclick")
        automation::DoubleClickMouse(target, pos);
    else if (cmd == "wheel")
        automation::TurnWheel(target, pos, delta);
    else
        automation::MoveMouse(target, pos);
}

// The named controls a user can see in the window, each with the index that addresses it and
// its place in the window's coordinates.
QJsonArray ShownControls(WindowImplBase* window) {
    QJsonArray list;
    QWidget* host = window->GetWidget();
    if (host == nullptr || !host->isVisible()) return list;
    std::map<std::string, int> seen;
    Walk(window->GetPaintManager().GetRoot(), [&](CControlUI* c) {
        const std::string name = c->GetName();
        if (name.empty()) return;
        // index counts every control with that name, shown or not, numbering them as
        // FindControlFor does without "within". Example: three "item" controls with the first
        // hidden are listed with index 1 and 2.
        const int index = seen[name]++;
        if (!c->HasWidget() || !c->IsVisibleInTree() || !c->GetWidget()->isVisible()) return;
        QWidget* w = c->GetWidget();
        const QRect r(w->mapTo(host, QPoint(0, 0)), w->size());
        // A control lying wholly outside the window's rectangle is left out, even when visible.
        if (!r.intersects(host->rect())) return;
        QJsonObject o;
        o["name"] = Q(name);
        o["index"] = index;
        o["class"] = Q(c->GetClass());
        o["enabled"] = c->IsEnabled();
        o["edit"] = c->GetInterface("Edit") != nullptr;
        o["x"] = r.x();
        o["y"] = r.y();
        o["w"] = r.width();
        o["h"] = r.height();
        list.append(o);
    });
    return list;
}

// Input and other actions wait while a request holds the UI thread, as a user's would.
void Later(std::function<void()> fn) {
    // The zero timer on qApp runs the action from the event loop after the reply has gone out,
    // never inside Execute.
    QTimer::singleShot(0, qApp,
                       [fn = std::move(fn)]() mutable { RunUnlessUiWaits(std::move(fn)); });
}

}  // namespace

void AutomationCommands::Execute(const std::string& line, Reply reply) {
    QJsonParseError err{};
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &err);
    // Anything that is not a JSON object, an array included, gets an error with a null id.
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        reply(Error(QJsonValue::Null, "invalid JSON"));
        return;
    }
    const QJsonObject req = doc.object();
    // id may be any JSON value and is echoed back as given.
    const QJsonValue id = req.contains("id") ? req["id"] : QJsonValue(QJsonValue::Null);
    if (!req.contains("id") || !req["cmd"].isString()) {
        reply(Error(id, "\"id\" and \"cmd\" are required"));
        return;
    }
    const std::string cmd = S(req["cmd"].toString());

    if (cmd == "windows") {
        QJsonArray list;
        for (WindowImplBase* w : CWindowRegistry::GetWindows()) {
            QJsonObject o;
            // Sent as a 64-bit integer, which FindWindowFor accepts back as "window".
            o["id"] = static_cast<qint64>(w->GetHWND());
            o["title"] = Q(w->GetWindowText());
            o["class"] = Q(w->GetWindowClassName());
            o["visible"] = w->IsWindowVisible();
            o["modal"] = w->IsModal();
            o["blocked"] = modal_gate::IsBlocked(w->GetWidget());
            list.append(o);
        }
        QJsonObject o = Ok(id);
        o["windows"] = list;
        reply(Encode(o));
        return;
    }

    if (cmd == "idle") {
        int timeout =
            req.contains("timeout_ms") ? req["timeout_ms"].toInt() : kDefaultIdleTimeoutMs;
        // The waiter deletes itself when done; reply and id are copied into the callback because
        // Execute returns at once.
        new IdleWaiter(timeout, [reply, id](bool idle) {
            reply(idle ? Encode(Ok(id)) : Error(id, "timeout"));
        });
        return;
    }

    if (cmd == "tray") {
        const std::string action = S(req["action"].toString());
        if (action == "menu") {
            // Handled before the icon list is checked, so choosing a menu command needs no listed
            // icon.
            UINT command = static_cast<UINT>(req["command"].toInt());
            reply(CTrayIconUI::ChooseOpenMenuCommand(command)
                      ? Encode(Ok(id))
                      : Error(id, "no open menu with that command"));
            return;
        }
        std::vector<CTrayIconUI*> icons = CTrayIconUI::GetIcons();
        if (icons.empty()) {
            reply(Error(id, "no tray icon shown"));
            return;
        }
        if (action != "left" && action != "right") {
            reply(Error(id, "action must be left, right or menu"));
            return;
        }
        reply(Encode(Ok(id)));
        // Only the first icon is clicked. When the timer fires, the pointer is used only if it is
        // still among the live icons.
        CTrayIconUI* icon = icons.front();
        const bool right = action == "right";
        Later([icon, right] {
            for (CTrayIconUI* live : CTrayIconUI::GetIcons())
                if (live == icon) icon->SimulateClick(right);
        });
        return;
    }

    // Every command below needs a window. The names are checked first, so an unknown command is
    // reported whether or not a window exists.
    static const char* kControlCommands[] = {"control",  "controls", "texts", "click",
                                             "dblclick", "hover",    "wheel", "settext",
                                             "key",      "grab",     "notify"};
    bool known = false;
    for (const char* k : kControlCommands) known = known || cmd == k;
    if (!known) {
        reply(Error(id, "unknown command: " + cmd));
        return;
    }
    WindowImplBase* window = FindWindowFor(req);
    if (window == nullptr) {
        reply(Error(id, "no such window"));
        return;
    }
    // Taken now and checked by every deferred action before it touches the window.
    std::weak_ptr<void> windowLife = window->Lifetime();

    if (cmd == "grab") {
        QWidget* host = window->GetWidget();
        const QString path = req["path"].toString();
        if (host == nullptr || path.isEmpty() || !QFileInfo(path).isAbsolute()) {
            reply(Error(id, "an absolute \"path\" and a created window are required"));
            return;
        }
        QWidget* what = req["frame"].toBool()
                            ? host
                            : host->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (what == nullptr) what = host;
        // The folder is made first; if it cannot be made, the failure shows up as the save error.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // "screen": what the display shows, with the content of native child windows (a
        // video) that rendering the widgets cannot include.
        QPixmap picture;
        if (req["screen"].toBool() && what->screen() != nullptr) {
            const QPoint origin = what->mapToGlobal(QPoint(0, 0));
            // Window 0 with global coordinates grabs that rectangle of the whole screen, including
            // whatever covers the window.
            picture = what->screen()->grabWindow(0, origin.x(), origin.y(), what->width(),
                                                 what->height());
        } else {
            picture = what->grab();
        }
        reply(picture.save(path, "PNG") ? Encode(Ok(id)) : Error(id, "cannot write " + S(path)));
        return;
    }

    if (cmd == "key") {
        QString text;
        // A negative result means an unknown key name; text receives the characters the key types,
        // if any.
        const int key = QtKeyFromName(S(req["key"].toString()), &text);
        if (key < 0) {
            reply(Error(id, "unknown key"));
            return;
        }
        QWidget* host = window->GetWidget();
        if (host == nullptr || host->windowHandle() == nullptr) {
            reply(Error(id, "window not shown"));
            return;
        }
        reply(Encode(Ok(id)));
        // QPointer turns a host destroyed before the timer fires into null, which the check
        // catches.
        Later([windowLife, host = QPointer<QWidget>(host), key, text] {
            if (windowLife.expired() || !host) return;
            // The window is activated first so that it receives the key.
            host->activateWindow();
            automation::PressKey(host, key, text);
        });
        return;
    }

    if (cmd == "controls") {
        QJsonObject o = Ok(id);
        o["controls"] = ShownControls(window);
        reply(Encode(o));
        return;
    }

    // A point is used only without "name"; when a name is given, x and y are ignored.
    const bool atPoint = !req.contains("name") && req.contains("x") && req.contains("y");
    if (atPoint && IsMouseCommand(cmd)) {
        QWidget* host = window->GetWidget();
        if (host == nullptr || !host->isVisible() || host->windowHandle() == nullptr) {
            reply(Error(id, "window not shown"));
            return;
        }
        const QPoint pos(req["x"].toInt(), req["y"].toInt());
        // pos is in the host widget's coordinates, where (0,0) is its top-left; anything outside
        // host->rect() is refused before ok is sent.
        if (!host->rect().contains(pos)) {
            reply(Error(id, "point outside the window"));
            return;
        }
        reply(Encode(Ok(id)));
        // The delta defaults to -120, one standard wheel step of 120 in the negative direction.
        const int delta = req.contains("delta") ? req["delta"].toInt() : -120;
        Later([windowLife, target = QPointer<QWindow>(host->windowHandle()), pos, cmd, delta] {
            if (!windowLife.expired() && target) SendMouse(target, pos, cmd, delta);
        });
        return;
    }

    // Looked up before "control" so that command can answer exists false instead of an error.
    CControlUI* control = FindControlFor(window, req);
    if (cmd == "control") {
        QJsonObject o = Ok(id);
        o["exists"] = control != nullptr;
        if (control != nullptr) {
            o["class"] = Q(control->GetClass());
            o["text"] = Q(control->GetText());
            o["tooltip"] = Q(control->GetToolTip());
            o["visible"] = control->IsVisibleInTree();
            o["enabled"] = control->IsEnabled();
            o["selected"] = IsSelected(control);
            o["userdata"] = Q(control->GetUserData());
            auto* box = static_cast<CContainerUI*>(control->GetInterface("Container"));
            o["count"] = box != nullptr ? box->GetCount() : 0;
            QRect r;
            if (control->HasWidget()) {
                QWidget* w = control->GetWidget();
                // Global screen coordinates, unlike "controls", which uses window coordinates; a
                // control without a widget reports an empty rectangle at 0,0.
                r = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
            }
            o["x"] = r.x();
            o["y"] = r.y();
            o["w"] = r.width();
            o["h"] = r.height();
        }
        reply(Encode(o));
        return;
    }
    if (control == nullptr) {
        reply(Error(id, "no such control"));
        return;
    }
    // Deferred actions check this token before they use the raw control or edit pointers.
    std::weak_ptr<void> controlLife = control->Lifetime();

    if (cmd == "texts") {
        QJsonArray texts;
        CollectTexts(control, texts);
        QJsonObject o = Ok(id);
        o["texts"] = texts;
        reply(Encode(o));
        return;
    }

    if (IsMouseCommand(cmd)) {
        QWindow* target = nullptr;
        QPoint pos;
        std::string why;
        if (!CentreOf(window, control, &target, &pos, &why)) {
            reply(Error(id, why));
            return;
        }
        reply(Encode(Ok(id)));
        const int delta = req.contains("delta") ? req["delta"].toInt() : -120;
        Later([controlLife, target = QPointer<QWindow>(target), pos, cmd, delta] {
            if (!controlLife.expired() && target) SendMouse(target, pos, cmd, delta);
        });
        return;
    }

    if (cmd == "settext") {
        auto* edit = static_cast<CEditUI*>(control->GetInterface("Edit"));
        if (edit == nullptr) {
            reply(Error(id, "not an edit"));
            return;
        }
        const std::string text = S(req["text"].toString());
        reply(Encode(Ok(id)));
        Later([controlLife, edit, text] {
            if (controlLife.expired()) return;
            // The "textchanged" notification is sent explicitly after SetText, and only while the
            // edit has a paint manager.
            edit->SetText(text);
            if (edit->GetManager() != nullptr) edit->GetManager()->SendNotify(edit, "textchanged");
        });
        return;
    }

    if (cmd == "notify") {
        const std::string type = S(req["type"].toString());
        if (type.empty()) {
            reply(Error(id, "\"type\" is required"));
            return;
        }
        if (control->GetManager() == nullptr) {
            reply(Error(id, "control not attached"));
            return;
        }
        // A missing wparam or lparam reads as 0.
        const WPARAM w = static_cast<WPARAM>(req["wparam"].toInteger());
        const LPARAM l = static_cast<LPARAM>(req["lparam"].toInteger());
        reply(Encode(Ok(id)));
        Later([controlLife, control, type, w, l] {
            // Checked again at run time: the control may have been destroyed or detached since the
            // reply.
            if (controlLife.expired() || control->GetManager() == nullptr) return;
            control->GetManager()->SendNotify(control, type, w, l);
        });
        return;
    }
}

}  // namespace ts
