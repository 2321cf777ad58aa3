#include "toolkit/eventstack.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "toolkit/controlui.h"

namespace ts::event_stack {

namespace {

struct Entry {
    CControlUI* control;  // compared and walked only while `controlLife` holds
    std::weak_ptr<void> controlLife;
    QPointer<QWidget> widget;
    const CPaintManagerUI* manager;  // compared only
};

struct Waiting {
    std::function<bool()> held;
    std::function<void()> fn;
};

std::vector<Entry> g_stack;
// Calls whose condition still held when they were last due.
std::vector<Waiting> g_waiting;

// Runs a call once the event that queued it has returned to the loop it came from: Qt deletes
// an object given to deleteLater only then, also inside nested loops.
class Runner : public QObject {
  public:
    explicit Runner(Waiting w) : m_w(std::move(w)) {}
    ~Runner() override {
        if (m_w.held()) {
            g_waiting.push_back(std::move(m_w));
            return;
        }
        m_w.fn();
    }

  private:
    Waiting m_w;
};

void Queue(Waiting w) {
    if (QCoreApplication::instance() == nullptr) {
        w.fn();
        return;
    }
    (new Runner(std::move(w)))->deleteLater();
}

}  // namespace

Scope::Scope(CControlUI* control, QWidget* widget, const CPaintManagerUI* manager) {
    g_stack.push_back(Entry{control,
                            control != nullptr ? control->Lifetime() : std::weak_ptr<void>(),
                            widget, manager});
}

Scope::~Scope() {
    g_stack.pop_back();
    if (g_waiting.empty()) return;
    std::vector<Waiting> waiting;
    waiting.swap(g_waiting);
    for (Waiting& w : waiting) {
        if (w.held())
            g_waiting.push_back(std::move(w));
        else
            Queue(std::move(w));  // still after the event that ends here
    }
}

bool HoldsWidget(const QWidget* tree) {
    if (tree == nullptr) return false;
    for (const Entry& e : g_stack) {
        const QWidget* w = e.widget.data();
        if (w != nullptr && (w == tree || tree->isAncestorOf(w))) return true;
    }
    return false;
}

bool HoldsControl(const CControlUI* control) {
    if (control == nullptr) return false;
    for (const Entry& e : g_stack) {
        if (e.controlLife.expired()) continue;
        for (const CControlUI* c = e.control; c != nullptr; c = c->GetParent())
            if (c == control) return true;
    }
    return false;
}

bool HoldsWindow(const CPaintManagerUI* manager) {
    if (manager == nullptr) return false;
    for (const Entry& e : g_stack)
        if (e.manager == manager) return true;
    return false;
}

void WhenReleased(std::function<bool()> held, std::function<void()> fn) {
    Queue(Waiting{std::move(held), std::move(fn)});
}

void DeleteWidget(QWidget* widget) {
    if (widget == nullptr) return;
    if (!HoldsWidget(widget)) {
        delete widget;
        return;
    }
    widget->hide();
    QPointer<QWidget> guard(widget);
    WhenReleased([guard] { return guard && HoldsWidget(guard); }, [guard] { delete guard.data(); });
}

}  // namespace ts::event_stack
