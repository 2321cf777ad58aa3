// HomeRowListUI: the common part of the home-page lists — a grid of rows, each built from a
// row layout file, each with its own record that every named control of the row carries.
#pragma once

#include <string>

#include "pages/homelistiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/tilelayoutui.h"

namespace ts {

class HomeRowListUI : public RecordListUI<CTileLayoutUI> {
  public:
    explicit HomeRowListUI(std::string rowLayout);

    void RemoveAll() override;

  protected:
    // With a fixed number of columns and a fixed row height, the list is exactly as tall as
    // its rows, so the page around it scrolls instead of squeezing it.
    void FitHeightToRows();
    // Builds one row from the layout, adds it and tags the row and its named controls with the
    // record. nullptr (and nothing added) when the layout cannot be built.
    CControlUI* AddRow(HomeListItemInfo record);
};

}  // namespace ts
