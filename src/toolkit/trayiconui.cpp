/*
 * Wraps a Qt system tray icon for a window. Create makes the icon once and routes its activations
 * to SimulateClick, which sends the owner's callback message while the owner still lives. Each
 * public member except the static ones first moves to the UI thread, so Impl is touched only
 * there. Show and Hide keep a process-wide list of shown icons for GetIcons. TrackPopupMenu
 * records its running menu so that ChooseOpenMenuCommand can pick from it.
 */
#include "toolkit/trayiconui.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>

#include "toolkit/paintmanagerui.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"
#include "toolkit/windowimplbase.h"

namespace ts {

namespace {

// Shown icons in the order they were shown; Show adds, and Hide and the destructor remove.
std::vector<CTrayIconUI*>& Icons() {
    static std::vector<CTrayIconUI*> icons;
    return icons;
}

// The menu TrackPopupMenu is running, or null; being a QPointer, it also reads null once that menu
// is destroyed.
QPointer<QMenu>& OpenMenu() {
    static QPointer<QMenu> menu;
    return menu;
}

}  // namespace

struct CTrayIconUI::Impl {
    std::unique_ptr<QSystemTrayIcon> icon;
    WindowImplBase* owner = nullptr;
    // Lets SimulateClick check that the owner window still exists before it sends a message.
    std::weak_ptr<void> ownerLife;
    UINT callback = 0;
    UINT iconId = 0;
    bool shown = false;
    bool shownForMessage = false;  // shown only while a message is up
};

CTrayIconUI::CTrayIconUI() : d(std::make_unique<Impl>()) {}

CTrayIconUI::~CTrayIconUI() {
    auto& all = Icons();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool CTrayIconUI::IsAvailable() {
    return CallOnUiThread([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
}

bool CTrayIconUI::Create(WindowImplBase* pOwner, UINT uCallbackMessage, UINT uIconId,
                         const std::string& iconFile, const std::string& toolTip) {
    // Off the UI thread the same call runs there and its result is returned, so the captured
    // references are used while the caller still waits.
    if (!IsUiThread())
        return CallOnUiThread(
            [&] { return Create(pOwner, uCallbackMessage, uIconId, iconFile, toolTip); });
    if (pOwner == nullptr) return false;
    d->owner = pOwner;
    d->ownerLife = pOwner->Lifetime();
    d->callback = uCallbackMessage;
    d->iconId = uIconId;
    // The Qt icon is made only once; a later Create keeps it and its connection and changes only
    // the owner, message and id. Trigger counts as a left click and Context as a right one; other
    // activations send nothing.
    if (!d->icon) {
        d->icon = std::make_unique<QSystemTrayIcon>();
        QObject::connect(d->icon.get(), &QSystemTrayIcon::activated, d->icon.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::Trigger)
                                 SimulateClick(false);
                             else if (reason == QSystemTrayIcon::Context)
                                 SimulateClick(true);
                         });
    }
    SetIconFile(iconFile);
    SetToolTip(toolTip);
    return true;
}

void CTrayIconUI::Show() {
    if (!IsUiThread()) return RunOnUiThread([this] { Show(); });
    if (!d->icon) return;
    d->icon->show();
    d->shown = true;
    if (std::find(Icons().begin(), Icons().end(), this) == Icons().end()) Icons().push_back(this);
}

void CTrayIconUI::Hide() {
    if (!IsUiThread()) return RunOnUiThread([this] { Hide(); });
    if (d->icon) d->icon->hide();
    d->shown = false;
    auto& all = Icons();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool CTrayIconUI::IsVisible() const {
    return CallOnUiThread([this] { return d->shown; });
}

void CTrayIconUI::SetToolTip(const std::string& toolTip) {
    if (!IsUiThread()) return RunOnUiThread([this, toolTip] { SetToolTip(toolTip); });
    if (d->icon) d->icon->setToolTip(ui_util::Q(toolTip));
}

void CTrayIconUI::SetIconFile(const std::string& iconFile) {
    if (!IsUiThread()) return RunOnUiThread([this, iconFile] { SetIconFile(iconFile); });
    if (!d->icon) return;
    std::string path = CPaintManagerUI::ResolveResourcePath(iconFile, "");
    // A path that resolves to nothing leaves the current icon in place.
    if (!path.empty()) d->icon->setIcon(QIcon(ui_util::Q(path)));
}

void CTrayIconUI::ShowMessage(const std::string& title, const std::string& text, int seconds) {
    if (!IsUiThread()) {
        return RunOnUiThread([this, title, text, seconds] { ShowMessage(title, text, seconds); });
    }
    if (!d->icon) return;
    // A message needs the icon: one that is hidden shows for as long as the message.
    if (!d->shown && !d->shownForMessage) {
        d->icon->show();
        d->shownForMessage = true;
        // With seconds 8, the icon hides after 8000 ms unless Show was called meanwhile. The timer
        // belongs to the icon, so it never fires once the icon is gone.
        QTimer::singleShot(seconds * 1000, d->icon.get(), [this] {
            if (d->shownForMessage && !d->shown) d->icon->hide();
            d->shownForMessage = false;
        });
    }
    d->icon->showMessage(ui_util::Q(title), ui_util::Q(text), QSystemTrayIcon::Information,
                         seconds * 1000);
}

UINT CTrayIconUI::TrackPopupMenu(const std::vector<TMenuItemUI>& items) {
    if (!IsUiThread()) return CallOnUiThread([&] { return TrackPopupMenu(items); });
    QMenu menu;
    menu.setObjectName("tsTrayMenu");
    for (const TMenuItemUI& item : items) {
        // An entry with id 0 and some text is a real item, but choosing it returns 0, the same as
        // dismissing the menu.
        if (item.uId == 0 && item.sText.empty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ui_util::Q(item.sText));
        action->setData(item.uId);
        action->setEnabled(item.bEnabled);
    }
    UINT chosen = 0;
    QObject::connect(&menu, &QMenu::triggered, &menu,
                     [&chosen](QAction* action) { chosen = action->data().toUInt(); });
    // exec runs a nested event loop until the menu closes. The triggered handler sets chosen
    // during that loop, and chosen stays 0 if nothing is picked.
    OpenMenu() = &menu;
    menu.exec(QCursor::pos());
    OpenMenu() = nullptr;
    return chosen;
}

void CTrayIconUI::SimulateClick(bool bRight) {
    if (!IsUiThread()) return RunOnUiThread([this, bRight] { SimulateClick(bRight); });
    // Nothing is sent when the owner was never set or its lifetime token has expired; wParam
    // carries the icon id.
    if (d->owner == nullptr || d->ownerLife.expired()) return;
    d->owner->SendMessage(d->callback, d->iconId, bRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
}

bool CTrayIconUI::ChooseOpenMenuCommand(UINT uId) {
    // Stays on the calling thread. The first enabled action with that id is triggered, which
    // reaches TrackPopupMenu's triggered handler, and closing the menu ends its exec.
    QMenu* menu = OpenMenu();
    if (menu == nullptr) return false;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().toUInt() == uId && action->isEnabled()) {
            menu->setActiveAction(action);
            action->activate(QAction::Trigger);
            menu->close();
            return true;
        }
    }
    return false;
}

std::vector<CTrayIconUI*> CTrayIconUI::GetIcons() {
    // Returns a copy, so later Show or Hide calls leave the caller's list unchanged.
    return Icons();
}

}  // namespace ts
