/*
 * Gives a toolkit window's host widget its accessibility interface: the role is an alert when the
 * window's paint manager holds the window role "alert", and the name is the window title.
 */
#include "toolkit/accessiblewindow.h"

#include "toolkit/paintmanagerui.h"
#include "toolkit/uiutil.h"
#include "toolkit/windowhost.h"
#include "toolkit/windowimplbase.h"

namespace ts {

AccessibleWindow::AccessibleWindow(WindowHost* host)
    : QAccessibleWidget(host, QAccessible::Window) {}

QAccessible::Role AccessibleWindow::role() const {
    auto* host = static_cast<WindowHost*>(widget());
    if (host != nullptr && host->Owner() != nullptr &&
        host->Owner()->GetPaintManager().GetWindowRole() == "alert")
        return QAccessible::AlertMessage;
    return QAccessible::Window;
}

QString AccessibleWindow::text(QAccessible::Text t) const {
    // Every text other than the name goes to QAccessibleWidget.
    if (t == QAccessible::Name && widget() != nullptr) return widget()->windowTitle();
    return QAccessibleWidget::text(t);
}

}  // namespace ts
