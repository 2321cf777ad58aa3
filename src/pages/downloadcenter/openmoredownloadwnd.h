// COpenMoreDownloadWnd: the "more" popup of the download centre's one-level classifications.
#pragma once

#include "pages/openmorewnd.h"

namespace ts {

class COpenMoreDownloadWnd : public COpenMoreWnd {
  public:
    COpenMoreDownloadWnd()
        : COpenMoreWnd(".\\download\\openmoreforcourse.xml", "lstOpenMoreForDownload",
                       "lceOpenMoreForDownload", 100) {}

  protected:
    ~COpenMoreDownloadWnd() override = default;
};

}  // namespace ts
