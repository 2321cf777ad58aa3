// COpenMoreExamWnd: the "more" popup of the exam section's one-level classifications.
#pragma once

#include "pages/openmorewnd.h"

namespace ts {

class COpenMoreExamWnd : public COpenMoreWnd {
  public:
    COpenMoreExamWnd()
        : COpenMoreWnd(".\\exam\\openmoreforexam.xml", "lstOpenMoreForExam", "lceOpenMoreForExam",
                       100) {}

  protected:
    ~COpenMoreExamWnd() override = default;
};

}  // namespace ts
