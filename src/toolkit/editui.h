// CEditUI: a text input (single line, or several lines with "multiline"), with input
// methods for Chinese. Sends "textchanged" on every change by the user, "return" on Enter
// (single line), and "setfocus"/"killfocus".
#pragma once

#include "toolkit/labelui.h"

namespace ts {

class CEditUI : public CLabelUI {
  public:
    CEditUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void SetEnabled(bool bEnable = true) override;
    void SetFocus() override;

    bool IsMultiLine() const;
    void SetMultiLine(bool bMultiLine);  // before the control is shown
    bool IsReadOnly() const;
    void SetReadOnly(bool bReadOnly);
    bool IsPasswordMode() const;
    void SetPasswordMode(bool bPasswordMode);
    bool IsNumberOnly() const;
    void SetNumberOnly(bool bNumberOnly);
    int GetMaxChar() const;  // characters, 0 = no limit
    void SetMaxChar(int uMax);
    std::string GetPromptText() const;  // shown grey while empty
    void SetPromptText(const std::string& text);
    void SetSel(long nStartChar, long nEndChar);
    void SetSelAll();

    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintText(QPainter& painter) override {}

  protected:
    ControlWidget* CreateWidget() override;
    void ApplyToWidget() override;
    void OnUserEdited(const std::string& text);

    bool m_bMultiLine = false;
    bool m_bReadOnly = false;
    bool m_bPassword = false;
    bool m_bNumberOnly = false;
    int m_nMaxChar = 0;
    std::string m_sPrompt;
    DWORD m_dwNativeBkColor = 0;
    bool m_bSyncing = false;
    friend class EditBridge;
};

}  // namespace ts
