// CNotifyPopupWnd: the plain notification popup, laid out by ".\\notify\\notify.xml".
#pragma once

#include "windows/popupwnd.h"

namespace ts {

class CNotifyPopupWnd : public CPopupWnd {
  public:
    CNotifyPopupWnd() : CPopupWnd(".\\notify\\notify.xml") {}

  protected:
    ~CNotifyPopupWnd() override = default;
};

}  // namespace ts
