// COptionUI: a button that stays selected. Options sharing a group name (per window) are
// exclusive: selecting one clears the others, and only the newly selected one sends
// "selectchanged". An option without a group toggles on click and notifies both ways.
// The skin element "CheckBox" is an option with the "check" indicator.
#pragma once

#include "toolkit/buttonui.h"

namespace ts {

class COptionUI : public CButtonUI {
  public:
    COptionUI();
    ~COptionUI() override;
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
    bool Activate() override;

    std::string GetGroup() const;
    void SetGroup(const std::string& group);
    bool IsSelected() const;
    // Sends "selectchanged" when the state changes and sendNotify is true.
    virtual void Selected(bool bSelected, bool sendNotify = true);

    std::string GetSelectedImage() const;
    void SetSelectedImage(const std::string& image);
    std::string GetSelectedHotImage() const;
    void SetSelectedHotImage(const std::string& image);
    DWORD GetSelectedTextColor() const;
    void SetSelectedTextColor(DWORD dwTextColor);
    DWORD GetSelectedBkColor() const;
    void SetSelectedBkColor(DWORD dwBkColor);
    // Without images an option can draw its own box: "check", "radio" or "" (none).
    std::string GetIndicator() const;
    void SetIndicator(const std::string& kind);

    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintBkColor(QPainter& painter) override;
    void PaintStatusImage(QPainter& painter) override;

  protected:
    DWORD CurrentTextColor() const override;

    bool m_bSelected = false;
    std::string m_sGroupName;
    std::string m_sSelectedImage, m_sSelectedHotImage;
    DWORD m_dwSelectedTextColor = 0;
    DWORD m_dwSelectedBkColor = 0;
    std::string m_sIndicator;
};

}  // namespace ts
