// CPopupWnd: a small window opened over another one (the "more" menus, the speed menu, the
// notification popup). A click or item click inside it is handed to the owner's paint
// manager first, so the owner handles it like one of its own controls' notifications, and
// then the popup closes; losing the focus closes it without any notification.
//
// A popup manages its own life: allocate it with new and call one of the Open functions;
// it deletes itself once its window is gone, or at once when it cannot be opened (false;
// the pointer must not be used after that).
#pragma once

#include <memory>
#include <string>

#include "windows/xmlwnd.h"

namespace ts {

class CPopupWnd : public CXMLWnd {
  public:
    explicit CPopupWnd(std::string xmlPath) : CXMLWnd(std::move(xmlPath)) {}

    // Centred over the owner.
    bool OpenCentered(WindowImplBase* owner, CPaintManagerUI* ownerPaintManager);
    // Top-left corner at a point of the owner's client area; the size is the layout's.
    bool OpenAt(WindowImplBase* owner, CPaintManagerUI* ownerPaintManager, POINT clientPoint);

    void Notify(TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    void OnFinalMessage(WindowId hWnd) override;

  protected:
    ~CPopupWnd() override = default;  // only through its own life (see above)

    CPaintManagerUI* OwnerPaintManager() const;

  private:
    // Creates the window; on failure the object deletes itself and false is returned.
    bool CreatePopup(WindowImplBase* owner, CPaintManagerUI* ownerPaintManager);

    CPaintManagerUI* m_pOwnerPM = nullptr;
    std::weak_ptr<void> m_ownerPMLife;
    bool m_bCreated = false;
    bool m_bForwarding = false;  // a click is being handled by the owner
};

}  // namespace ts
