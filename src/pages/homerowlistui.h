// HomeRowListUI: the common part of the home-page lists — a grid of rows, each built from a
// row layout file, each with its own record that every named control of the row carries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pages/homelistiteminfo.h"
#include "toolkit/tilelayoutui.h"

namespace ts {

class HomeRowListUI : public CTileLayoutUI {
  public:
    explicit HomeRowListUI(std::string rowLayout);

    void RemoveAll() override;
    std::size_t GetRowCount() const { return m_records.size(); }
    const std::vector<std::shared_ptr<HomeListItemInfo>>& GetRecords() const { return m_records; }

  protected:
    // With a fixed number of columns and a fixed row height, the list is exactly as tall as
    // its rows, so the page around it scrolls instead of squeezing it.
    void FitHeightToRows();
    // Builds one row from the layout, adds it and tags the row and its named controls with the
    // record. nullptr (and nothing added) when the layout cannot be built.
    CControlUI* AddRow(HomeListItemInfo record);
    static CControlUI* FindInRow(CControlUI* row, const std::string& name);

  private:
    std::string m_rowLayout;
    std::vector<std::shared_ptr<HomeListItemInfo>> m_records;
};

}  // namespace ts
