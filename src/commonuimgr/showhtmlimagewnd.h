// CShowHtmlImageWnd: the image viewer of rich content, titled "图片展示". One viewer exists at
// a time, without an owner: opening another picture closes the open viewer first. It sizes
// itself to the picture (within 4/5 of the screen) and turns the picture a quarter turn left
// or right; a turned picture is a new file in the per-user start_delete_image folder, which
// is emptied at every start.
//
// The viewer manages its own life: it is created by Open and deletes itself once its window
// is gone. Hold it through GetOpenViewer or its Lifetime() token, never as a kept pointer.
#pragma once

#include <string>

#include "commonuimgr/imageviewerrules.h"
#include "toolkit/windowimplbase.h"

namespace ts {

class CShowHtmlImageWnd : public WindowImplBase {
  public:
    // Shows a local picture ("" or a file that does not decode: the logo picture).
    static void Open(const std::string& path);
    // The open viewer, or nullptr. Valid until the event loop runs again.
    static CShowHtmlImageWnd* GetOpenViewer();
    // Closes the open viewer, if any (it is destroyed once the event loop runs).
    static void CloseViewer();

    std::string GetSkinFolder() override { return ".\\skins\\"; }
    std::string GetSkinFile() override { return ".\\system\\showhtmlimage.xml"; }
    std::string GetWindowClassName() const override { return "DUIHtmlImageFrame"; }
    void Notify(TNotifyUI& msg) override;
    void OnFinalMessage(WindowId hWnd) override;

    // Shows a picture and sizes the window to it; returns the client size.
    ViewerSize ShowImage(const std::string& path);
    // The file shown now.
    const std::string& GetCurrentPath() const { return m_currentPath; }
    // Turns the shown picture a quarter turn (right: +90°, left: −90°) into a new file in the
    // picture's own format and shows that; false when nothing could be turned or written.
    bool TurnImage(bool right);

  private:
    CShowHtmlImageWnd() = default;
    ~CShowHtmlImageWnd() override = default;

    std::string m_currentPath;
};

}  // namespace ts
