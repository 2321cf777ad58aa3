// CSliderUI: a progress bar with a thumb the user drags. Dragging sends "movevaluechanged"
// for each new value; releasing the thumb, clicking the track or pressing an arrow key sends
// "valuechanged". SetValue from code sends nothing.
#pragma once

#include "toolkit/progressui.h"

namespace ts {

class CSliderUI : public CProgressUI {
  public:
    CSliderUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    int GetChangeStep() const;
    void SetChangeStep(int step);  // arrow keys and wheel
    SIZE GetThumbSize() const;
    void SetThumbSize(SIZE sz);
    std::string GetThumbImage() const;
    void SetThumbImage(const std::string& image);
    std::string GetThumbHotImage() const;
    void SetThumbHotImage(const std::string& image);
    std::string GetThumbPushedImage() const;
    void SetThumbPushedImage(const std::string& image);
    bool IsDragging() const { return m_bDragging; }

    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintStatusImage(QPainter& painter) override;

  protected:
    bool WantsMouse() const override { return true; }
    bool WantsKeys() const override { return true; }
    RECT ThumbRect() const;
    int ValueAt(POINT ptClient) const;

    int m_nStep = 1;
    SIZE m_szThumb{14, 14};
    std::string m_sThumbImage, m_sThumbHotImage, m_sThumbPushedImage;
    bool m_bDragging = false;
    bool m_bThumbHot = false;
    int m_nDragStartValue = 0;
};

}  // namespace ts
