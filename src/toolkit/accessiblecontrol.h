// AccessibleControl: the accessibility interface of a control's widget. Role, name, value,
// states and actions come from the control (see accessibility.h), never from what the widget
// paints; the "press" action clicks the control as the mouse does. Internal.
#pragma once

#include <QAccessibleWidget>

namespace ts {

class CControlUI;
class CContainerUI;
class ControlWidget;

class AccessibleControl : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccessibleControl(ControlWidget* widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    // A list or grid has its rows as children, with or without widgets; a row's parent is
    // its list, whatever widgets lie between them.
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    CControlUI* Control() const;
    // The list or grid control when this is one, else nullptr.
    CContainerUI* Items() const;
};

}  // namespace ts
