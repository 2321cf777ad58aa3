// CTileLayoutUI: children in a grid, left to right then top to bottom. "columns" fixes the
// number of columns (0: as many cells of "itemsize" as fit the width); each cell has the
// item size (or the width share and the child's fixed height). The grid is one Tab stop: the
// arrows move the keyboard from tile to tile, Enter and Space click the tile's first button.
#pragma once

#include "toolkit/containerui.h"

namespace ts {

class CTileLayoutUI : public CContainerUI {
  public:
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;
    Arrangement GetArrangement() const override { return Arrangement::Tile; }

    int GetColumns() const;
    void SetColumns(int nCols);
    SIZE GetItemSize() const;
    void SetItemSize(SIZE szItem);
    int GetTileColumns() const override { return m_nColumns; }
    SIZE GetTileItemSize() const override { return m_szItem; }
    bool RealisesOnDemand() const override { return true; }
    void SetAttribute(const std::string& name, const std::string& value) override;

    int GetKeyItem() const override;
    // Puts the keyboard on the tile (scrolled into view); −1: on none.
    void SetKeyItem(int index);
    void RemoveAll() override;
    void DoEvent(TEventUI& event) override;

  protected:
    bool WantsKeys() const override { return true; }

  private:
    // The nearest tile in the line above (below) `from`, by the distance of their middles.
    int TileInNextLine(int from, bool down) const;

    int m_nColumns = 0;
    SIZE m_szItem;
    int m_iKeyItem = -1;
};

}  // namespace ts
