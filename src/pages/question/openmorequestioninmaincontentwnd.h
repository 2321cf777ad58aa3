// COpenMoreQuestionInMainContentWnd: the "more" popup of the Q&A section's two-level
// classifications.
#pragma once

#include "pages/openmorewnd.h"

namespace ts {

class COpenMoreQuestionInMainContentWnd : public COpenMoreWnd {
  public:
    COpenMoreQuestionInMainContentWnd()
        : COpenMoreWnd(".\\question\\openmoreforquestioninmaincontent.xml",
                       "lstOpenMoreForQuestionInMainContent", "lceOpenMoreForQuestionInMainContent",
                       200) {}

  protected:
    ~COpenMoreQuestionInMainContentWnd() override = default;
};

}  // namespace ts
