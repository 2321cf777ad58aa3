// CContainerUI: a control that owns child controls. The plain container gives every child
// its whole inner rectangle (children overlap; use it for layers); the layout kinds arrange
// them in a row, a column, a grid or as pages. Children are owned: Remove/RemoveAt/RemoveAll
// destroy them (after the current event has been handled, so a control may remove itself
// from its own click notification) unless bDoNotDestroy is given.
#pragma once

#include <vector>

#include "toolkit/controlui.h"

namespace ts {

class CContainerUI : public CControlUI {
  public:
    CContainerUI();
    ~CContainerUI() override;
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    virtual bool Add(CControlUI* pControl);
    virtual bool AddAt(CControlUI* pControl, int iIndex);
    virtual bool Remove(CControlUI* pControl, bool bDoNotDestroy = false);
    virtual bool RemoveAt(int iIndex, bool bDoNotDestroy = false);
    virtual void RemoveAll();
    int GetCount() const;
    CControlUI* GetItemAt(int iIndex) const;
    int GetItemIndex(CControlUI* pControl) const;
    bool SetItemIndex(CControlUI* pControl, int iNewIndex);
    // First control of that name below this one, in tree order (nullptr when absent).
    CControlUI* FindSubControl(const std::string& name) const;

    RECT GetInset() const;  // inner padding
    void SetInset(RECT rcInset);
    int GetChildPadding() const;  // space between children
    void SetChildPadding(int iPadding);
    UINT GetChildAlign() const;  // DT_LEFT, DT_CENTER, DT_RIGHT along a row
    void SetChildAlign(UINT uAlign);
    UINT GetChildVAlign() const;  // DT_TOP, DT_VCENTER, DT_BOTTOM along a column
    void SetChildVAlign(UINT uAlign);

    // Scroll bars appear when the content is larger than the container.
    void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false);
    bool IsVScrollEnabled() const { return m_bVScroll; }
    bool IsHScrollEnabled() const { return m_bHScroll; }
    SIZE GetScrollPos() const;
    void SetScrollPos(SIZE szPos);
    SIZE GetScrollRange() const;
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();
    void HomeUp();
    void EndDown();
    // Scrolls so that the child is fully visible.
    void EnsureVisible(CControlUI* pControl);

    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
    void Init() override;
    SIZE EstimateSize(SIZE szAvailable) override;
    void SetAttribute(const std::string& name, const std::string& value) override;

    // Lays the children out again (after a size or visibility change).
    void Relayout();

    // How the children are arranged (used by the layout engine).
    enum class Arrangement { Overlay, Vertical, Horizontal, Tile };
    virtual Arrangement GetArrangement() const { return Arrangement::Overlay; }
    // Tile layouts: number of columns (0 = as many as fit) and the cell size.
    virtual int GetTileColumns() const { return 0; }
    virtual SIZE GetTileItemSize() const { return SIZE{}; }

  protected:
    ControlWidget* CreateWidget() override;
    void ReleaseWidget() override;
    void ApplyToWidget() override;
    // Whether children get widgets of their own (a combo keeps its rows as plain data).
    virtual bool ShowsChildren() const { return true; }
    // Whether the child at `index` gets its widget now; a container may defer children that
    // are not shown (a tab layout's other pages get theirs when first selected).
    virtual bool RealisesChildNow(int index) const { return true; }
    // Creates or re-parents the widget of one child inside this container's widget.
    void RealiseChild(CControlUI* pControl, int iIndex);
    // Called after a child was added or removed.
    virtual void OnItemsChanged() {}

    std::vector<CControlUI*> m_items;
    RECT m_rcInset;
    int m_iChildPadding = 0;
    UINT m_uChildAlign = DT_LEFT;
    UINT m_uChildVAlign = DT_TOP;
    bool m_bVScroll = false;
    bool m_bHScroll = false;
};

}  // namespace ts
