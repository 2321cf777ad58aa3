// COpenMoreCourseInMainContentWnd: the "more" popup of the course section's two-level
// classifications.
#pragma once

#include "pages/openmorewnd.h"

namespace ts {

class COpenMoreCourseInMainContentWnd : public COpenMoreWnd {
  public:
    COpenMoreCourseInMainContentWnd()
        : COpenMoreWnd(".\\course\\openmoreforcourseinmaincontent.xml",
                       "lstOpenMoreForCourseInMainContent", "lceOpenMoreForCourseInMainContent",
                       200) {}

  protected:
    ~COpenMoreCourseInMainContentWnd() override = default;
};

}  // namespace ts
