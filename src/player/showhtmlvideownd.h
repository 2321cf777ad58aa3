// CShowHtmlVideoWnd: the window ("视频展示") that plays a video address found in rich
// content, with the player's controls but no play list, information panel or collect button.
// Only one is open at a time.
#pragma once

#include <string>

#include "player/videoframebase.h"

namespace ts {

class CShowHtmlVideoWnd : public CVideoFrameBase {
  public:
    static constexpr const char* kTitle = "视频展示";

    // Closes the open one, if any, and plays the address in a new one. An address that is
    // neither a network stream nor a local media file is refused with a message.
    static void Open(const std::string& address);
    // The open window, or nullptr.
    static CShowHtmlVideoWnd* Current();
    // Stops and closes the open window, if any.
    static void CloseOpen();

    std::string GetSkinFile() override { return ".\\system\\showhtmlvideo.xml"; }
    std::string GetWindowClassName() const override { return "UIShowHtmlVideoFrame"; }

  protected:
    ~CShowHtmlVideoWnd() override = default;

    std::string VolumePopupLayout() const override { return ".\\system\\volume.xml"; }
    std::string SpeedPopupLayout() const override { return ".\\system\\speedup.xml"; }
    void OnPlaybackEnded() override;
};

}  // namespace ts
