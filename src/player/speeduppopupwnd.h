// CSpeedUpPopupWnd: the speed menu of a video window, five rows from 2.0× down to 0.8×,
// the window's current one selected. Choosing a row is handed to the owner as an
// "itemclick" of the row (named after its speed), then the menu closes.
#pragma once

#include <string>

#include "windows/popupwnd.h"

namespace ts {

class CSpeedUpPopupWnd : public CPopupWnd {
  public:
    CSpeedUpPopupWnd(std::string layout, std::string selectedRow);
    void InitWindow() override;

  protected:
    ~CSpeedUpPopupWnd() override = default;

  private:
    std::string m_selectedRow;
};

}  // namespace ts
