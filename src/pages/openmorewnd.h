// COpenMoreWnd: a "more" popup listing classifications of a section. Each row is a list
// element of height 22 with one label; choosing a row sends the owner an "itemclick" of the
// row (its tag: the row's record), as the section's bar buttons would.
#pragma once

#include <string>
#include <vector>

#include "pages/classifyiteminfo.h"
#include "windows/popupwnd.h"

namespace ts {

class COpenMoreWnd : public CPopupWnd {
  public:
    COpenMoreWnd(std::string layout, std::string listName, std::string rowName, int width);

    // Rows to show; call before opening (OpenAt: the size is the width by 22 a row).
    void AddRow(PopupRowInfo row);

    void InitWindow() override;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return kRowHeight * static_cast<int>(m_rows.size()); }

    static constexpr int kRowHeight = 22;

  protected:
    ~COpenMoreWnd() override = default;

  private:
    std::string m_listName;
    std::string m_rowName;
    int m_width;
    std::vector<PopupRowInfo> m_rows;
};

}  // namespace ts
