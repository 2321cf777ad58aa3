// COpenMoreDownloadCenterInMainContentWnd: the "more" popup of the download centre's two-level
// classifications.
#pragma once

#include "pages/openmorewnd.h"

namespace ts {

class COpenMoreDownloadCenterInMainContentWnd : public COpenMoreWnd {
  public:
    COpenMoreDownloadCenterInMainContentWnd()
        : COpenMoreWnd(".\\download\\openmoreforcourseinmaincontent.xml",
                       "lstOpenMoreForDownloadInMainContent", "lceOpenMoreForDownloadInMainContent",
                       200) {}

  protected:
    ~COpenMoreDownloadCenterInMainContentWnd() override = default;
};

}  // namespace ts
