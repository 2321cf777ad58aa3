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
    // ContentSize(owner, width, 0) of a list or grid, kept until the content changes (the
    // parent's layout asks for it as often as Qt asks this layout for its height).
    SIZE ContentSizeFor(int width) const;
    void setGeometry(const QRect& rect) override;
    // Qt invalidates a layout whenever it activates it and whenever a child widget's size hint
    // may have changed. A list or grid places its rows from their controls, never from their
    // widgets, so for those it keeps what it computed until the content itself changes.
    void invalidate() override;
    // The children, their sizes or the container's own settings changed: everything is
    // computed again.
    void ContentChanged();

    // Content size for a given outer width/height (insets included).
    static SIZE ContentSize(CContainerUI* owner, int width, int height);

  private:
    CContainerUI* m_owner;
    // Qt asks for the content size many times per layout pass (the scroll area, the parent's
    // layout); a long list is arranged once per size until the layout is invalidated.
    // Two widths: Qt asks for the height at the width it lays out and at the size hint's width
    // (0) in turn, which would make a single entry miss every time.
    struct HeightFor {
        int width = -1;
        SIZE size;
    };
    // A few more widths: a list in a page is also measured by the page at the widths the
    // page tries (with and without its scroll bar, its own size hint).
    static constexpr int kWidthsKept = 4;
    mutable HeightFor m_hfw[kWidthsKept];
    mutable int m_hfwNext = 0;
    mutable QSize m_minFor{-1, -1};
    mutable QSize m_min;
    QRect m_arrangedFor;  // the rectangle the children of a list or grid were last placed in
};

}  // namespace ts
