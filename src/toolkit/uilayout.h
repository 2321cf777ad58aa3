// UiLayout: positions the children of a container the way our skins describe them (fixed
// sizes, shares of the free space, outer paddings, insets, child padding, alignment, floats,
// grids). It reads the controls each time rather than keeping items of its own. Internal.
#pragma once

#include <QLayout>

#include "toolkit/uitypes.h"

namespace ts {

class CContainerUI;
class CControlUI;

class UiLayout : public QLayout {
  public:
    explicit UiLayout(CContainerUI* owner);

    // Not used: the children come from the container.
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    int count() const override { return 0; }

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

    // Content size for a given outer width/height (insets included).
    static SIZE ContentSize(CContainerUI* owner, int width, int height);

  private:
    CContainerUI* m_owner;
    // Qt asks for the content size many times per layout pass (the scroll area, the parent's
    // layout); a long list is arranged once per size until the layout is invalidated.
    mutable int m_hfwWidth = -1;
    mutable int m_hfwHeight = 0;
    mutable QSize m_minFor{-1, -1};
    mutable QSize m_min;
};

}  // namespace ts
