// CLabelUI: a text with font, colours, inset and alignment; shows "{c #RRGGBB}..{/c}" colour
// markup (also {b}, {i}, {u}, {f n} font index, {n} line break). The skin elements "Label"
// and "Text" both make one.
#pragma once

#include "toolkit/controlui.h"

namespace ts {

class CLabelUI : public CControlUI {
  public:
    CLabelUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    void SetText(const std::string& text) override;
    UINT GetTextStyle() const;
    void SetTextStyle(UINT uStyle);  // DT_* flags; default DT_LEFT|DT_VCENTER|DT_SINGLELINE
    DWORD GetTextColor() const;
    void SetTextColor(DWORD dwTextColor);
    DWORD GetDisabledTextColor() const;
    void SetDisabledTextColor(DWORD dwTextColor);
    int GetFont() const;  // index into the window's font table, -1 the default font
    void SetFont(int index);
    RECT GetTextPadding() const;  // inset of the text inside the control
    void SetTextPadding(RECT rc);
    bool IsShowHtml() const;  // markup is parsed (default true)
    void SetShowHtml(bool bShowHtml = true);
    // The fixed width follows the text (measured with markup removed, plus the padding).
    bool IsAutoCalcWidth() const;
    void SetAutoCalcWidth(bool bAuto);
    // Width of the text (markup removed) in the label's font, plus the text padding.
    SIZE EstimateSize(SIZE szAvailable) override;

    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintText(QPainter& painter) override;

  protected:
    // The colour the text is drawn in now (buttons vary it with hot/pushed state).
    virtual DWORD CurrentTextColor() const;
    void DrawText(QPainter& painter, const std::string& text, DWORD color);

    UINT m_uTextStyle;
    DWORD m_dwTextColor = 0;
    DWORD m_dwDisabledTextColor = 0;
    int m_iFont = -1;
    RECT m_rcTextPadding;
    bool m_bShowHtml = true;
    bool m_bAutoCalcWidth = false;
};

}  // namespace ts
