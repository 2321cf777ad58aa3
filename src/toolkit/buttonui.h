// CButtonUI: a label that is clicked ("click" on release inside it), with normal, hot,
// pushed, focused and disabled images and hot/pushed text and background colours.
#pragma once

#include "toolkit/labelui.h"

namespace ts {

// The state bits and the colour and image fields are protected, so subclasses can read them and
// pick their own looks.
class CButtonUI : public CLabelUI {
  public:
    CButtonUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    bool Activate() override;
    void SetEnabled(bool bEnable = true) override;
    void DoEvent(TEventUI& event) override;
    // Returns the raw UISTATE bit set; it changes only through SetButtonState or
    // SetEnabled(false).
    UINT GetButtonState() const { return m_uButtonState; }

    std::string GetNormalImage() const;
    void SetNormalImage(const std::string& image);
    std::string GetHotImage() const;
    void SetHotImage(const std::string& image);
    std::string GetPushedImage() const;
    void SetPushedImage(const std::string& image);
    std::string GetFocusedImage() const;
    void SetFocusedImage(const std::string& image);
    std::string GetDisabledImage() const;
    void SetDisabledImage(const std::string& image);
    std::string GetForeImage() const;  // drawn over the state image in every state
    void SetForeImage(const std::string& image);
    std::string GetHotForeImage() const;
    void SetHotForeImage(const std::string& image);

    DWORD GetHotTextColor() const;
    void SetHotTextColor(DWORD dwColor);
    DWORD GetPushedTextColor() const;
    void SetPushedTextColor(DWORD dwColor);
    DWORD GetFocusedTextColor() const;
    void SetFocusedTextColor(DWORD dwColor);
    DWORD GetHotBkColor() const;
    void SetHotBkColor(DWORD dwColor);
    DWORD GetPushedBkColor() const;
    void SetPushedBkColor(DWORD dwColor);

    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintBkColor(QPainter& painter) override;
    void PaintStatusImage(QPainter& painter) override;

  protected:
    DWORD CurrentTextColor() const override;
    // Always true: the button needs mouse events to track hover and press.
    bool WantsMouse() const override { return true; }
    void ApplyToWidget() override;
    // Writes the bits and invalidates only when they differ from the current ones.
    void SetButtonState(UINT state);

    // An OR of UISTATE_HOT, UISTATE_PUSHED, UISTATE_CAPTURED and UISTATE_FOCUSED; 0 when idle or
    // disabled.
    UINT m_uButtonState = 0;
    // An empty string means no image for that state, and painting falls back to the normal image.
    std::string m_sNormalImage, m_sHotImage, m_sPushedImage, m_sFocusedImage, m_sDisabledImage;
    std::string m_sForeImage, m_sHotForeImage;
    // A colour of 0 means unset: that state then uses the label's or the next lower state's
    // colour.
    DWORD m_dwHotTextColor = 0, m_dwPushedTextColor = 0, m_dwFocusedTextColor = 0;
    DWORD m_dwHotBkColor = 0, m_dwPushedBkColor = 0;
};

}  // namespace ts
