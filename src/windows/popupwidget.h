// CPopupWidget: a small slider window that opens just above the control that opened it (the
// player's volume). Its slider "WidgetSlider" starts at the value kept in the opener's tag;
// each change is handed to the owner's paint manager, where the opener reads the slider's
// value. It closes when the pointer leaves it, when it loses the focus or on "closebtn".
//
// Allocate it with new and call Open; it deletes itself once its window is gone, or at once
// when it cannot be opened (false; the pointer must not be used after that).
#pragma once

#include <memory>
#include <string>

#include "toolkit/windowimplbase.h"

namespace ts {

class CSliderUI;

class CPopupWidget : public WindowImplBase {
  public:
    // The only kind there is: a 0–100 slider. Set as the slider's tag before it is handed on.
    static constexpr int kKindSlider = 1;

    CPopupWidget() = default;

    // anchor: the target's left and top in the owner's client area; the widget's bottom-left
    // corner goes there.
    bool Open(const std::string& xmlPath, CPaintManagerUI* ownerPaintManager, CControlUI* target,
              POINT anchor, WindowImplBase* owner);

    std::string GetSkinFolder() override { return ""; }
    std::string GetSkinFile() override { return m_xmlPath; }
    std::string GetWindowClassName() const override { return "PopupWdiget"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    void OnFinalMessage(WindowId hWnd) override;

    CSliderUI* GetSlider() const { return m_pSlider; }

  protected:
    ~CPopupWidget() override = default;  // only through its own life (see above)

  private:
    std::string m_xmlPath;
    CPaintManagerUI* m_pOwnerPM = nullptr;
    std::weak_ptr<void> m_ownerPMLife;
    CControlUI* m_pTarget = nullptr;
    std::weak_ptr<void> m_targetLife;
    int m_nKind = kKindSlider;
    CSliderUI* m_pSlider = nullptr;
    bool m_bCreated = false;
};

}  // namespace ts
