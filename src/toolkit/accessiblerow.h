// AccessibleRow: what a screen reader finds of a list row or grid tile that has no widget
// (it is out of the view): its role and name, as a child of its list at its index, so "item
// N of M" counts the whole list. Made when a reader asks for the row and dropped once the
// row is gone; a row with a widget is read through that widget instead. Internal.
#pragma once

#include <QAccessibleInterface>
#include <memory>

namespace ts {

class CControlUI;

class AccessibleRow : public QAccessibleInterface {
  public:
    // The interface of `row`, a child of the list or grid `owner` (both controls): the row's
    // widget's when it has one, else its AccessibleRow (made once, kept while the row lives).
    static QAccessibleInterface* Of(CControlUI* row);
    // Drops the interfaces of rows that are gone.
    static void DropGone();

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    // The row this stands for; nullptr once it is gone.
    CControlUI* Row() const;

  private:
    explicit AccessibleRow(CControlUI* row);

    CControlUI* m_row;
    std::weak_ptr<void> m_life;
};

}  // namespace ts
