// COpenMoreCourseWnd: the "more" popup of the course section's one-level classifications.
#pragma once

#include "pages/openmorewnd.h"

namespace ts {

class COpenMoreCourseWnd : public COpenMoreWnd {
  public:
    COpenMoreCourseWnd()
        : COpenMoreWnd(".\\course\\openmoreforcourse.xml", "lstOpenMoreForCourse",
                       "lceOpenMoreForCourse", 130) {}

  protected:
    ~COpenMoreCourseWnd() override = default;
};

}  // namespace ts
