// CProgressUI: a bar filled from min to value (horizontal or vertical), drawn with the
// fore colour or "foreimage"; the text, if any, is centred on it.
#pragma once

#include "toolkit/labelui.h"

namespace ts {

class CProgressUI : public CLabelUI {
  public:
    CProgressUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    bool IsHorizontal() const;
    void SetHorizontal(bool bHorizontal = true);
    int GetMinValue() const;
    void SetMinValue(int nMin);
    int GetMaxValue() const;
    void SetMaxValue(int nMax);
    int GetValue() const;
    virtual void SetValue(int nValue);  // clamped to the range
    std::string GetForeImage() const;
    void SetForeImage(const std::string& image);
    DWORD GetForeColor() const;
    void SetForeColor(DWORD dwColor);

    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintBkColor(QPainter& painter) override;
    void PaintStatusImage(QPainter& painter) override;

  protected:
    // The filled part of the control's rectangle for the current value.
    RECT FilledRect() const;

    bool m_bHorizontal = true;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nValue = 0;
    std::string m_sForeImage;
    DWORD m_dwForeColor = 0;
};

}  // namespace ts
