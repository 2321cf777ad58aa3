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

    // Content size for a given outer width/height (insets included).
    static SIZE ContentSize(CContainerUI* owner, int width, int height);

  private:
    CContainerUI* m_owner;
};

}  // namespace ts
