// AccessibleWindow: the accessibility interface of a toolkit window: a frame named by its
// title, or an alert when its skin says so (message boxes). Internal.
#pragma once

#include <QAccessibleWidget>

namespace ts {

class WindowHost;

class AccessibleWindow : public QAccessibleWidget {
  public:
    explicit AccessibleWindow(WindowHost* host);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
};

}  // namespace ts
