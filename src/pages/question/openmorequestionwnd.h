// COpenMoreQuestionWnd: the "more" popup of the Q&A section's one-level classifications.
#pragma once

#include "pages/openmorewnd.h"

namespace ts {

class COpenMoreQuestionWnd : public COpenMoreWnd {
  public:
    COpenMoreQuestionWnd()
        : COpenMoreWnd(".\\question\\openmoreforquestion.xml", "lstOpenMoreForQuestion",
                       "lceOpenMoreForQuestion", 100) {}

  protected:
    ~COpenMoreQuestionWnd() override = default;
};

}  // namespace ts
