// CAppWarningWnd: the message boxes every window uses, titled "应用提示": the warning box
// (OK and Cancel), the notice box (OK only), and the warning and notice boxes without an owner.
// Each runs modally and returns 1 for OK, 2 for Cancel (also the caption's close button and Esc),
// and −1 when the box cannot be created.
//
// A box blocks its owner and the windows that own it, and nothing else: the main window stays
// usable while a player's box is open and a player while the main window's is (what they do
// then is safe: nothing whose event is on the stack is deleted under the box's loop). A box
// without an owner blocks no window. A box with the same owner, layout and text as one on
// screen is not shown again: that second call returns kCancel at once.
#pragma once

#include <functional>
#include <string>

#include "toolkit/windowimplbase.h"

namespace ts {

class CAppWarningWnd : public WindowImplBase {
  public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kNotCreated = -1;

    static int ShowWarning(WindowImplBase* owner, const std::string& text);
    static int ShowNotice(WindowImplBase* owner, const std::string& text);
    static int ShowOwnerlessWarning(const std::string& text);
    // A notice with its own title and no owner (before any window of the program is open).
    static int ShowOwnerlessNotice(const std::string& title, const std::string& text);

    // TEST ONLY. While set, the three Show functions show no window: they hand the message
    // text to `answer` and return what it returns (a test records the text and answers 1
    // or 2 as a user would). An empty function restores the real boxes. UI thread only.
    using AutoAnswer = std::function<int(const std::string& text)>;
    static void SetAutoAnswer(AutoAnswer answer);

    CAppWarningWnd(std::string layout, std::string text);

    std::string GetSkinFolder() override { return ".\\skins\\"; }
    std::string GetSkinFile() override { return m_layout; }
    std::string GetWindowClassName() const override { return "DUIWarningFrame"; }
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;

  private:
    static int Show(WindowImplBase* owner, const char* layout, const std::string& text,
                    const std::string& title = {});

    std::string m_layout;
    std::string m_text;
    std::string m_title;
};

}  // namespace ts
