/*
 * Bridges the toolkit's controls to Qt accessibility. EnsureAccessibility installs a factory that
 * builds interfaces for ControlWidget and WindowHost objects. The role, name and value functions
 * derive what those interfaces report from the kinds a control answers to, in a fixed precedence.
 * The Tell and Announce functions raise Qt events for a control's widget through Send, so an
 * installed observer sees them too. Announcements are paced per control by an AnnounceLimiter,
 * kept in a table keyed by the control's address and guarded by its lifetime token. AnnounceToUser
 * speaks free text by lending it as the focused widget's description until the focus moves.
 */
#include "toolkit/accessibility.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <unordered_map>

#include "toolkit/accessiblecontrol.h"
#include "toolkit/accessiblewindow.h"
#include "toolkit/announcelimiter.h"
#include "toolkit/comboui.h"
#include "toolkit/containerui.h"
#include "toolkit/controlui.h"
#include "toolkit/controlwidget.h"
#include "toolkit/editui.h"
#include "toolkit/optionui.h"
#include "toolkit/progressui.h"
#include "toolkit/textmarkup.h"
#include "toolkit/uiutil.h"
#include "toolkit/windowhost.h"
#include "toolkit/windowimplbase.h"

namespace ts {

namespace {

// Sees every event Send raises, whether or not Qt accessibility is active; null turns it off.
AccessibleObserver g_observer = nullptr;

void Send(QAccessibleEvent& event) {
    if (g_observer != nullptr) g_observer(&event);
    // Qt looks the widget's interface up (and keeps it) before it asks whether anyone listens.
    if (QAccessible::isActive()) QAccessible::updateAccessibility(&event);
}

bool Is(CControlUI* c, const char* kind) {
    return c->GetInterface(kind) != nullptr;
}

std::string Trimmed(const std::string& text) {
    return ui_util::Trim(StripTextMarkup(text));
}

// The visible texts below a row, in tree order, separated by spaces.
void CollectTexts(CControlUI* c, std::string& out) {
    // An invisible control hides its whole subtree. A leaf without text falls back to its
    // accessible name, while a container without text adds only its children's: a row holding
    // labels "Math" and "Lesson 2" gives "Math Lesson 2".
    if (c == nullptr || !c->IsVisible()) return;
    std::string own = Trimmed(c->GetText());
    if (own.empty() && c->GetInterface("Container") == nullptr) own = c->GetAccessibleName();
    if (!own.empty()) {
        if (!out.empty()) out += ' ';
        out += own;
    }
    if (auto* box = static_cast<CContainerUI*>(c->GetInterface("Container"))) {
        for (int i = 0; i < box->GetCount(); ++i) CollectTexts(box->GetItemAt(i), out);
    }
}

// A tile of a grid: read as a row, by its texts.
bool IsGridTile(CControlUI* c) {
    // Only a container placed directly in a TileLayout counts.
    CControlUI* owner = c->GetParent();
    return owner != nullptr && owner->GetInterface("TileLayout") != nullptr &&
           c->GetInterface("Container") != nullptr;
}

// Texts of symbols only ("—", "□", "❐"): a drawn glyph, which says less than a tooltip.
bool IsGlyphOnly(const std::string& text) {
    // Empty text counts as glyph-only too, having no letter or digit.
    const QString q = ui_util::Q(text);
    return std::none_of(q.begin(), q.end(), [](QChar ch) { return ch.isLetterOrNumber(); });
}

std::string FirstNonEmpty(std::initializer_list<std::string> texts) {
    for (const std::string& t : texts)
        if (!t.empty()) return t;
    return {};
}

// Null leaves every other object to Qt's own interfaces.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* cw = dynamic_cast<ControlWidget*>(object)) return new AccessibleControl(cw);
    if (auto* host = dynamic_cast<WindowHost*>(object)) return new AccessibleWindow(host);
    return nullptr;
}

qint64 Now() {
    // Started on first use, so times are milliseconds since then, on a monotonic clock.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

struct AnnounceEntry {
    // Expires when the control is destroyed, so an entry left by an old control at a reused
    // address is recognised and replaced.
    std::weak_ptr<void> life;
    AnnounceLimiter limiter;
};

std::unordered_map<CControlUI*, AnnounceEntry>& AnnounceEntries() {
    static std::unordered_map<CControlUI*, AnnounceEntry> entries;
    return entries;
}

void Tell(CControlUI* control, QAccessible::Event kind) {
    if (!control->HasWidget()) return;
    QWidget* w = control->GetWidget();
    if (!w->isVisible()) return;
    if (kind == QAccessible::ValueChanged) {
        auto* progress = static_cast<CProgressUI*>(control->GetInterface("Progress"));
        QAccessibleValueChangeEvent ev(w, progress != nullptr ? progress->GetValue() : 0);
        Send(ev);
        return;
    }
    QAccessibleEvent ev(w, kind);
    Send(ev);
}

void Announce(CControlUI* control, QAccessible::Event kind) {
    auto& entries = AnnounceEntries();
    // Above 512 entries, those of destroyed controls are dropped, so the table does not keep every
    // control ever announced.
    if (entries.size() > 512) {
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second.life.expired() ? entries.erase(it) : std::next(it);
    }
    AnnounceEntry& entry = entries[control];
    // An entry fresh from operator[] holds an empty, hence expired, pointer and is initialised
    // here as well.
    if (entry.life.expired()) entry = AnnounceEntry{control->Lifetime(), AnnounceLimiter()};
    entry.limiter.SetInterval(control->GetAnnounceInterval());
    // A delay of 0 sends now, a positive delay sends once after that many milliseconds, and a
    // negative one sends nothing from this call.
    const qint64 delay = entry.limiter.Changed(Now());
    if (delay == 0) {
        Tell(control, kind);
    } else if (delay > 0) {
        std::weak_ptr<void> life = control->Lifetime();
        QTimer::singleShot(static_cast<int>(delay), [control, kind, life] {
            // The control may be gone when the timer fires; Tell checks its widget's visibility
            // again.
            if (life.expired()) return;
            auto it = AnnounceEntries().find(control);
            if (it != AnnounceEntries().end()) it->second.limiter.Due(Now());
            Tell(control, kind);
        });
    }
}

}  // namespace

// Precedence matters. An explicit role string wins; then come edits, combos, sliders, progress
// bars and options, which are radio when grouped or drawn with a radio indicator. Rows and grid
// tiles come before buttons, so a clickable row reads as a list item, and containers come near the
// end. A plain area with a name or tooltip is a graphic.
AccessibleRole AccessibleRoleOf(CControlUI* c) {
    if (c == nullptr) return AccessibleRole::Pane;
    static const std::pair<const char*, AccessibleRole> kGiven[] = {
        {"checkbox", AccessibleRole::CheckBox}, {"radio", AccessibleRole::RadioButton},
        {"button", AccessibleRole::PushButton}, {"graphic", AccessibleRole::Graphic},
        {"label", AccessibleRole::Label},       {"list", AccessibleRole::List},
    };
    const std::string given = c->GetAccessibleRole();
    for (const auto& [name, role] : kGiven)
        if (given == name) return role;
    if (auto* edit = static_cast<CEditUI*>(c->GetInterface("Edit")))
        return edit->IsPasswordMode() ? AccessibleRole::PasswordText : AccessibleRole::Text;
    if (Is(c, "Combo")) return AccessibleRole::ComboBox;
    if (Is(c, "Slider")) return AccessibleRole::Slider;
    if (Is(c, "Progress")) return AccessibleRole::ProgressBar;
    if (auto* option = static_cast<COptionUI*>(c->GetInterface("Option"))) {
        const bool radio = !option->GetGroup().empty() || option->GetIndicator() == "radio";
        return radio ? AccessibleRole::RadioButton : AccessibleRole::CheckBox;
    }
    if (Is(c, "ListItem") || IsGridTile(c)) return AccessibleRole::ListItem;
    if (Is(c, "Button")) return AccessibleRole::PushButton;
    if (Is(c, "List") || Is(c, "TileLayout")) return AccessibleRole::List;
    if (Is(c, "TabLayout")) return AccessibleRole::PageTabList;
    if (Is(c, "WebBrowser")) return AccessibleRole::Document;
    if (Is(c, "GifAnim")) return AccessibleRole::Animation;
    if (Is(c, "Label")) return AccessibleRole::Label;
    if (Is(c, "Container")) return AccessibleRole::Pane;
    // A plain area is a picture when the skin or the code named it.
    if (!c->GetAccessibleName().empty() || !c->GetToolTip().empty()) return AccessibleRole::Graphic;
    return AccessibleRole::Pane;
}

std::string AccessibleNameOf(CControlUI* c) {
    if (c == nullptr) return {};
    const std::string tip = ui_util::Trim(c->GetToolTip());
    const std::string own = c->GetAccessibleName();
    // An edit's text is its value, so its name comes from its own name, its tooltip, then its
    // prompt text.
    if (auto* edit = static_cast<CEditUI*>(c->GetInterface("Edit")))
        return FirstNonEmpty({own, tip, ui_util::Trim(edit->GetPromptText())});
    // A combo's text is its value, so it is not used as the name.
    if (Is(c, "Combo")) return FirstNonEmpty({own, tip});
    if (Is(c, "ListItem") || IsGridTile(c)) {
        std::string texts;
        CollectTexts(c, texts);
        return FirstNonEmpty({own, texts, tip});
    }
    if (Is(c, "Progress")) return FirstNonEmpty({own, tip});
    // A name given on purpose (skin or code) is the name; the tooltip then describes.
    const std::string text = Trimmed(c->GetText());
    // A button showing "□" with tooltip "Close" is named "Close"; one showing "Save" with that
    // tooltip is named "Save".
    if (IsGlyphOnly(text)) return FirstNonEmpty({own, tip, text});
    return FirstNonEmpty({own, text, tip});
}

std::string AccessibleValueOf(CControlUI* c) {
    if (c == nullptr) return {};
    // A password field reports an empty value, so its text is not read out.
    if (auto* edit = static_cast<CEditUI*>(c->GetInterface("Edit")))
        return edit->IsPasswordMode() ? std::string() : edit->GetText();
    if (Is(c, "Combo")) return c->GetText();
    if (auto* progress = static_cast<CProgressUI*>(c->GetInterface("Progress")))
        return std::to_string(progress->GetValue());
    return {};
}

bool IsPressable(CControlUI* c) {
    return c != nullptr && (Is(c, "Button") || Is(c, "ListItem"));
}

void EnsureAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&Factory);
}

void AnnounceTextChange(CControlUI* control) {
    // Controls opt in with a positive announce interval; zero or less sends nothing.
    if (control == nullptr || control->GetAnnounceInterval() <= 0) return;
    Announce(control, QAccessible::NameChanged);
}

void AnnounceValueChange(CControlUI* control) {
    if (control == nullptr || control->GetAnnounceInterval() <= 0) return;
    Announce(control, QAccessible::ValueChanged);
}

void AnnounceWindowShown(WindowImplBase* window) {
    // Only windows whose role is "alert" are announced, and only while Qt accessibility is active;
    // the observer sees nothing otherwise.
    if (window == nullptr || !QAccessible::isActive()) return;
    if (window->GetPaintManager().GetWindowRole() != "alert") return;
    QWidget* host = window->GetWidget();
    if (host == nullptr) return;
    QAccessibleEvent ev(host, QAccessible::Alert);
    Send(ev);
}

namespace {

// The description an announcement lent to a widget, given back when the focus moves on.
struct LentDescription {
    QPointer<QWidget> widget;
    QString own;
};

LentDescription& Lent() {
    static LentDescription lent;
    return lent;
}

void GiveBackDescription() {
    LentDescription& lent = Lent();
    // QPointer turns null when the widget is deleted, so a destroyed widget is skipped.
    if (lent.widget) lent.widget->setAccessibleDescription(lent.own);
    lent = {};
}

}  // namespace

void TellNameChanged(CControlUI* control) {
    // The inner widget is renamed before the event, so readers that ask again get the new name.
    NameInnerWidget(control);
    if (control == nullptr || !control->HasWidget()) return;
    QAccessibleEvent ev(control->GetWidget(), QAccessible::NameChanged);
    Send(ev);
}

void TellCheckedChanged(CControlUI* control) {
    if (control == nullptr || !control->HasWidget()) return;
    QAccessible::State changed;
    // The event marks which state changed, not its new value.
    changed.checked = true;
    QAccessibleStateChangeEvent ev(control->GetWidget(), changed);
    Send(ev);
}

void TellValueChanged(CControlUI* control) {
    if (control == nullptr || !control->HasWidget()) return;
    auto* progress = static_cast<CProgressUI*>(control->GetInterface("Progress"));
    if (progress == nullptr) return;
    QAccessibleValueChangeEvent ev(control->GetWidget(), progress->GetValue());
    Send(ev);
}

void TellRowSelected(CControlUI* row) {
    // Sends the state change, then the selection, then focus to the row when its list holds the
    // focus.
    if (row == nullptr || !row->HasWidget()) return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent state(row->GetWidget(), changed);
    Send(state);
    QAccessibleEvent selection(row->GetWidget(), QAccessible::Selection);
    Send(selection);
    TellItemFocused(row);
}

void TellItemFocused(CControlUI* item) {
    if (item == nullptr || !item->HasWidget()) return;
    CControlUI* owner = item->GetParent();
    // Only while the parent has keyboard focus, so a reader is not moved to a row of an unfocused
    // list.
    if (owner == nullptr || !owner->HasWidget() || !owner->GetWidget()->hasFocus()) return;
    QAccessibleEvent focus(item->GetWidget(), QAccessible::Focus);
    Send(focus);
}

void NameInnerWidget(CControlUI* control) {
    if (control == nullptr || !control->HasWidget()) return;
    // Assumes the control's widget is a ControlWidget.
    QWidget* inner = static_cast<ControlWidget*>(control->GetWidget())->Inner();
    if (inner == nullptr) return;
    const QString name = ui_util::Q(AccessibleNameOf(control));
    inner->setAccessibleName(name);
    if (qobject_cast<QComboBox*>(inner) == nullptr) return;
    // On this platform a combo box is named by its current text and labelled through a label
    // whose buddy it is: an unseen one carries the control's name.
    auto* label = inner->parentWidget()->findChild<QLabel*>(QStringLiteral("tsComboLabel"),
                                                            Qt::FindDirectChildrenOnly);
    // Created once per parent, then found again by object name among its direct children and
    // reused.
    if (label == nullptr) {
        label = new QLabel(inner->parentWidget());
        label->setObjectName(QStringLiteral("tsComboLabel"));
        label->setBuddy(inner);
        label->hide();
    }
    label->setText(name);
}

void AnnounceToUser(const std::string& text) {
    if (text.empty()) return;
    // Connected once: any focus change gives the lent description back.
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget*, QWidget*) { GiveBackDescription(); });
        return true;
    }();
    (void)watching;
    QWidget* target = QApplication::focusWidget();
    // Without a focused widget the active window carries the text; with neither, nothing is said.
    if (target == nullptr) target = QApplication::activeWindow();
    if (target == nullptr) return;
    LentDescription& lent = Lent();
    // The first announcement on a widget saves its own description; later ones on the same widget
    // keep that saved copy.
    if (lent.widget != target) {
        GiveBackDescription();
        lent = {target, target->accessibleDescription()};
    }
    // Qt tells readers of the change itself, each time, the same text again too.
    target->setAccessibleDescription(ui_util::Q(text));
    // Called directly, because this path does not go through Send.
    if (g_observer != nullptr) {
        QAccessibleEvent ev(target, QAccessible::DescriptionChanged);
        g_observer(&ev);
    }
}

void SetAccessibleObserver(AccessibleObserver observer) {
    g_observer = observer;
}

}  // namespace ts
