// CContainerUI: a control that owns child controls. The plain container gives every child
// its whole inner rectangle (children overlap; use it for layers); the layout kinds arrange
// them in a row, a column, a grid or as pages. Children are owned: Remove/RemoveAt/RemoveAll
// destroy them (after the current event has been handled, so a control may remove itself
// from its own click notification) unless bDoNotDestroy is given; their widgets go at once
// unless the event being handled is theirs.
//
// Lists (and tile grids) keep every child as a control but give widgets only to the children
// in or near the visible part of the container: the layout places every child from its
// control (fixed sizes, estimates), so the scroll range is known without widgets; children
// get theirs when they come near the viewport and lose them when they are far out of it.
#pragma once

#include <utility>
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
    // Scrolls so that the child (or the child holding that control) is fully visible, giving
    // it its widget when it has none yet (once the layout has run, when it is out of date).
    void EnsureVisible(CControlUI* pControl);
    // Lays the children out now rather than at the next turn of the event loop.
    void LayoutNow();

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

    // Whether children get widgets only while in or near the visible part (lists, grids).
    virtual bool RealisesOnDemand() const { return false; }
    // Lists and grids: the child the keyboard is on (−1: none). Enter and Space click it as
    // the mouse does, and Tab goes on into its own buttons.
    virtual int GetKeyItem() const { return -1; }
    // Called by the layout with the place of every flowing child (in the child host's
    // coordinates); on-demand containers then give widgets to the children near the view.
    void OnArranged(std::vector<std::pair<CControlUI*, RECT>> placed);
    // Gives widgets to the children in the visible part at once, and to those near it a few at
    // a time over the next turns of the event loop (so a scroll step stays short); takes them
    // from the children far out of it.
    void UpdateRealised();
    // How many children have a widget now.
    int GetRealisedCount() const;
    // Whether children are being given widgets now (at the places the layout gave them).
    bool IsRealising() const { return m_bRealising; }
    // Whether the places of the flowing children from the last layout are still valid.
    bool HasPlacement() const { return !m_placed.empty(); }

  protected:
    // Copies the container's own properties; the children are not copied (see CControlUI).
    CContainerUI(const CContainerUI& other);
    ControlWidget* CreateWidget() override;
    void ReleaseWidget() override;
    void ApplyToWidget() override;
    // Whether children get widgets of their own (a combo keeps its rows as plain data).
    virtual bool ShowsChildren() const { return true; }
    // Whether the child at `index` gets its widget now; a container may defer children that
    // are not shown (a tab layout's other pages get theirs when first selected).
    virtual bool RealisesChildNow(int index) const;
    // Creates or re-parents the widget of one child inside this container's widget, placed
    // at `geometry` before it is shown when given.
    void RealiseChild(CControlUI* pControl, int iIndex, const RECT* geometry = nullptr);
    // Called after a child was added or removed.
    virtual void OnItemsChanged() {}
    // A child leaves: its widgets go now when no event of theirs is being handled.
    static void DropWidgetOf(CControlUI* pControl);

    std::vector<CControlUI*> m_items;
    RECT m_rcInset;
    int m_iChildPadding = 0;
    UINT m_uChildAlign = DT_LEFT;
    UINT m_uChildVAlign = DT_TOP;
    bool m_bVScroll = false;
    bool m_bHScroll = false;

  private:
    friend class CDialogBuilder;  // copies prototype rows
    // Where the last layout put each flowing child (empty once the children changed).
    struct Placed {
        CControlUI* control;
        RECT rect;
        int index;
    };
    std::vector<Placed> m_placed;
    bool m_bRealising = false;
    bool m_bNearPending = false;  // a turn that realises more children near the view is queued
    void RealiseWithin(long long nearBudgetNs);
    void RealiseNearLater();
    CControlUI* m_pPendingVisible = nullptr;  // a child to scroll to after the layout
    void WatchViewports();
};

// Scrolls a control that has no widget because its list row is out of view into view, which
// gives it its widget (what input synthesized for it needs); nothing for other controls.
void RevealControl(CControlUI* pControl);

}  // namespace ts
