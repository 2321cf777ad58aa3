// COpenMoreExamInMainContentWnd: the "more" popup of the exam section's two-level classifications.
#pragma once

#include "pages/openmorewnd.h"

namespace ts {

class COpenMoreExamInMainContentWnd : public COpenMoreWnd {
  public:
    COpenMoreExamInMainContentWnd()
        : COpenMoreWnd(".\\exam\\openmoreforexaminmaincontent.xml",
                       "lstOpenMoreForExamInMainContent", "lceOpenMoreForExamInMainContent", 200) {}

  protected:
    ~COpenMoreExamInMainContentWnd() override = default;
};

}  // namespace ts
