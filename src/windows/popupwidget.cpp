/*
 * Opens a slider popup just above a control and relays the slider's changes to the owner's paint
 * manager. Open records the owner's manager and the target with weak lifetimes, then creates,
 * positions and shows the window. InitWindow finds the slider and loads the target's tag into it,
 * and Notify forwards each change. Losing the focus or the mouse leaving closes the popup, and
 * OnFinalMessage then deletes the object.
 */
#include "windows/popupwidget.h"

#include "toolkit/controlui.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/sliderui.h"

namespace ts {

bool CPopupWidget::Open(const std::string& xmlPath, CPaintManagerUI* ownerPaintManager,
                        CControlUI* target, POINT anchor, WindowImplBase* owner) {
    if (ownerPaintManager == nullptr) {
        delete this;
        return false;
    }
    m_xmlPath = xmlPath;
    m_pOwnerPM = ownerPaintManager;
    m_ownerPMLife = ownerPaintManager->Lifetime();
    m_pTarget = target;
    // With the weak lifetimes, later code can check that the target and the owner's manager still
    // exist before it uses the raw pointers.
    m_targetLife = target != nullptr ? target->Lifetime() : std::weak_ptr<void>();
    m_nKind = kKindSlider;
    if (owner == nullptr) {
        owner = ownerPaintManager->GetPaintWindow();
    }
    constexpr DWORD kStyle =
        WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
    if (Create(owner, "PopupWdiget", kStyle, WS_EX_TOOLWINDOW) == 0) {
        delete this;
        return false;
    }
    // This is set only after Create succeeds, so OnFinalMessage deletes the object only when a
    // window existed; before that, Open deletes it itself.
    m_bCreated = true;
    const POINT screen = owner != nullptr ? owner->ClientToScreen(anchor) : anchor;
    // The layout's height: the client area of a window not shown yet may not be laid out.
    const SIZE init = m_PaintManager.GetInitSize();
    // For example, a 120-pixel layout and an anchor at screen y 300 put the top at 180, so the
    // bottom edge meets the anchor.
    const long height = init.cy > 0 ? init.cy : GetClientRect().Height();
    SetWindowPos(screen.x, screen.y - height);
    ShowWindow();  // shown and active, so that losing the focus can close it
    return true;
}

void CPopupWidget::InitWindow() {
    m_pSlider = dynamic_cast<CSliderUI*>(m_PaintManager.FindControl("WidgetSlider"));
    if (m_pSlider == nullptr) {
        return;
    }
    if (m_nKind == kKindSlider) {
        m_pSlider->SetMinValue(0);
        m_pSlider->SetMaxValue(100);
    }
    // The opener keeps the current value in its tag.
    if (m_pTarget != nullptr && !m_targetLife.expired()) {
        m_pSlider->SetValue(static_cast<int>(m_pTarget->GetTag()));
    }
}

void CPopupWidget::Notify(TNotifyUI& msg) {
    if (msg.sType == "click" && msg.pSender != nullptr && msg.pSender->GetName() == "closebtn") {
        Close(0);
    } else if ((msg.sType == "valuechanged" || msg.sType == "movevaluechanged") &&
               msg.pSender != nullptr && msg.pSender == m_pSlider) {
        m_pSlider->SetTag(static_cast<UINT_PTR>(m_nKind));
        // This is taken before forwarding because the owner's handler may close and delete this
        // widget, and after that none of its members may be touched.
        const auto self = Lifetime();
        if (!m_ownerPMLife.expired()) {
            m_pOwnerPM->SendNotify(msg, false);
        }
        if (self.expired()) {
            return;
        }
    }
    WindowImplBase::Notify(msg);
}

LRESULT CPopupWidget::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (uMsg == WM_KILLFOCUS || uMsg == WM_MOUSELEAVE) {
        Close(0);
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void CPopupWidget::OnFinalMessage(WindowId hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    if (m_bCreated) {
        delete this;
    }
}

}  // namespace ts
