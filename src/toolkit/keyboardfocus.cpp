#include "toolkit/keyboardfocus.h"

#include <QDateTime>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "toolkit/containerui.h"
#include "toolkit/controlui.h"
#include "toolkit/controlwidget.h"

namespace ts {

namespace {

struct Stop {
    CControlUI* control;
    QRect rect;  // window coordinates
};

bool HasOwnKeys(CControlUI* c) {
    return c->GetInterface("Edit") != nullptr || c->GetInterface("Combo") != nullptr ||
           c->GetInterface("Slider") != nullptr || c->GetInterface("List") != nullptr;
}

void Collect(CControlUI* c, std::vector<Stop>& out) {
    if (c == nullptr || !c->IsVisible()) return;
    if (IsTabStop(c)) {
        QWidget* w = c->GetWidget();
        out.push_back({c, QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size())});
    }
    // A list or combo is one stop; its rows are its own.
    if (c->GetInterface("List") != nullptr || c->GetInterface("Combo") != nullptr) return;
    if (auto* box = static_cast<CContainerUI*>(c->GetInterface("Container"))) {
        for (int i = 0; i < box->GetCount(); ++i) Collect(box->GetItemAt(i), out);
    }
}

TEventUI MouseEvent(CControlUI* c, int type) {
    TEventUI ev;
    ev.Type = type;
    ev.pSender = c;
    ev.dwTimestamp = static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch());
    RECT r = c->GetPos();
    ev.ptMouse = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return ev;
}

}  // namespace

bool IsTabStop(CControlUI* c) {
    if (c == nullptr || !c->HasWidget() || !c->IsEnabled() || !c->IsVisibleInTree() ||
        !c->IsMouseEnabled())
        return false;
    auto* cw = static_cast<ControlWidget*>(c->GetWidget());
    if (!cw->isVisible() || !cw->isEnabled() || cw->width() <= 0 || cw->height() <= 0) return false;
    if (cw->Inner() != nullptr) return cw->Inner()->focusPolicy() != Qt::NoFocus;
    return cw->TakesPresses() || cw->focusPolicy() != Qt::NoFocus;
}

std::vector<CControlUI*> TabOrder(CControlUI* root) {
    std::vector<Stop> stops;
    Collect(root, stops);
    std::vector<Stop> ordered;
    std::copy_if(stops.begin(), stops.end(), std::back_inserter(ordered),
                 [](const Stop& s) { return s.control->GetTabOrder() > 0; });
    std::stable_sort(ordered.begin(), ordered.end(), [](const Stop& a, const Stop& b) {
        return a.control->GetTabOrder() < b.control->GetTabOrder();
    });
    std::vector<Stop> rest;
    std::copy_if(stops.begin(), stops.end(), std::back_inserter(rest),
                 [](const Stop& s) { return s.control->GetTabOrder() <= 0; });
    std::stable_sort(rest.begin(), rest.end(),
                     [](const Stop& a, const Stop& b) { return a.rect.top() < b.rect.top(); });
    // Reading order: cut into lines, then each line from left to right.
    for (size_t begin = 0; begin < rest.size();) {
        const QRect& first = rest[begin].rect;
        const int middle = first.top() + first.height() / 2;
        size_t end = begin + 1;
        while (end < rest.size() && rest[end].rect.top() < middle) ++end;
        std::stable_sort(
            rest.begin() + static_cast<long>(begin), rest.begin() + static_cast<long>(end),
            [](const Stop& a, const Stop& b) { return a.rect.left() < b.rect.left(); });
        ordered.insert(ordered.end(), rest.begin() + static_cast<long>(begin),
                       rest.begin() + static_cast<long>(end));
        begin = end;
    }
    std::vector<CControlUI*> out;
    out.reserve(ordered.size());
    for (const Stop& s : ordered) out.push_back(s.control);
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
    if (life.expired()) return true;
    TEventUI up = MouseEvent(c, UIEVENT_BUTTONUP);
    up.wParam = 1;  // released inside
    c->Event(up);
    return true;
}

}  // namespace ts
