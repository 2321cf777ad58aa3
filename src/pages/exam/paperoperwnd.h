// CPaperOperWnd: the operations of a paper (start, continue, restart, analysis, wrong and
// collected questions), centred over the main window. It keeps a copy of the paper and tags
// its buttons with it, so a click handed to the main window carries the paper.
#pragma once

#include <memory>

#include "pages/exam/examiteminfo.h"
#include "windows/popupwnd.h"

namespace ts {

class CPaperOperWnd : public CPopupWnd {
  public:
    // The five operations of an activated paper, else the three of a new one.
    explicit CPaperOperWnd(const PaperListItemInfo& paper);

    void InitWindow() override;

    static constexpr const char* kFiveOperLayout = ".\\exam\\paperoper_fiveoper.xml";
    static constexpr const char* kThreeOperLayout = ".\\exam\\paperoper_threeoper.xml";

  protected:
    ~CPaperOperWnd() override = default;

  private:
    std::shared_ptr<PaperListItemInfo> m_paper;
};

}  // namespace ts
