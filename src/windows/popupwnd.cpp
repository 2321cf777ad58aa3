#include "windows/popupwnd.h"

#include "toolkit/paintmanagerui.h"

namespace ts {

bool CPopupWnd::OpenCentered(WindowImplBase* owner, CPaintManagerUI* ownerPaintManager) {
    if (!CreatePopup(owner, ownerPaintManager)) {
        return false;
    }
    CenterWindow();
    ShowWindow();  // shown and active, so that losing the focus can close it
    return true;
}

bool CPopupWnd::OpenAt(WindowImplBase* owner, CPaintManagerUI* ownerPaintManager,
                       POINT clientPoint) {
    if (!CreatePopup(owner, ownerPaintManager)) {
        return false;
    }
    WindowImplBase* anchor = owner != nullptr ? owner : ownerPaintManager->GetPaintWindow();
    const POINT screen = anchor != nullptr ? anchor->ClientToScreen(clientPoint) : clientPoint;
    SetWindowPos(screen.x, screen.y);
    ShowWindow();
    return true;
}

bool CPopupWnd::CreatePopup(WindowImplBase* owner, CPaintManagerUI* ownerPaintManager) {
    // Without the owner's manager there is nobody to hand the popup's clicks to.
    if (ownerPaintManager == nullptr) {
        delete this;
        return false;
    }
    m_pOwnerPM = ownerPaintManager;
    m_ownerPMLife = ownerPaintManager->Lifetime();
    if (owner == nullptr) {
        owner = ownerPaintManager->GetPaintWindow();
    }
    if (Create(owner, "MenuWnd", WS_VISIBLE | WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE) == 0) {
        delete this;
        return false;
    }
    m_bCreated = true;
    return true;
}

CPaintManagerUI* CPopupWnd::OwnerPaintManager() const {
    return m_ownerPMLife.expired() ? nullptr : m_pOwnerPM;
}

void CPopupWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == "click" || msg.sType == "itemclick") {
        const auto self = Lifetime();
        // The popup and the clicked control stay alive until the owner's handler returns,
        // even when that handler opens a modal box and the popup loses the focus meanwhile.
        m_bForwarding = true;  // before hiding: hiding takes the focus away
        ShowWindow(false, false);
        if (CPaintManagerUI* owner = OwnerPaintManager()) {
            owner->SendNotify(msg, false);
        }
        if (self.expired()) {  // the owner's handler destroyed the popup itself
            return;
        }
        m_bForwarding = false;
        Close(IDOK);
    }
    WindowImplBase::Notify(msg);
}

LRESULT CPopupWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (uMsg == WM_KILLFOCUS && !m_bForwarding) {
        Close(IDOK);
    }
    return CXMLWnd::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void CPopupWnd::OnFinalMessage(WindowId hWnd) {
    CXMLWnd::OnFinalMessage(hWnd);
    if (m_bCreated) {
        delete this;
    }
}

}  // namespace ts
