// Keeps at most one HTML video window open through a shared window reference. Open checks the
// address first, closes any window already open, then creates a new one, shows it under a loading
// cover and starts the video. When playback ends, the window goes back to the idle view and its
// button shows play.
#define TS_LOG_MODULE "tsuimgr/playerframe"

#include "player/showhtmlvideownd.h"

#include "core/log.h"
#include "player/videoaddress.h"
#include "toolkit/windowref.h"
#include "windows/appwarningwnd.h"

namespace ts {

namespace {
WindowRef<CShowHtmlVideoWnd> g_open;
}

CShowHtmlVideoWnd* CShowHtmlVideoWnd::Current() {
    return g_open.Get();
}

void CShowHtmlVideoWnd::CloseOpen() {
    if (CShowHtmlVideoWnd* open = g_open.Get()) open->StopAndShowIdle();
    g_open.Close();
}

void CShowHtmlVideoWnd::Open(const std::string& address) {
    const auto playable = PlayableVideoAddress(address);
    if (!playable) {
        TS_WRITE_LOG("refused video address: " + address);
        CAppWarningWnd::ShowOwnerlessWarning("该视频地址无法播放");
        return;
    }
    CloseOpen();
    auto* window = new CShowHtmlVideoWnd;
    // A failed Create leaves no window that would delete itself later, so the object is freed here
    // and g_open never receives it.
    if (window->Create(nullptr, kTitle, UI_WNDSTYLE_FRAME, WS_EX_WINDOWEDGE) == 0) {
        delete window;
        return;
    }
    g_open.Reset(window);
    window->SetIcon(102);
    window->CenterWindow();
    window->ShowLoadingCover(true);
    window->SetPlayButtonPlaying(true);
    window->ShowWindow(true);
    window->OpenVideo(*playable);
}

void CShowHtmlVideoWnd::OnPlaybackEnded() {
    StopAndShowIdle();
    SetPlayButtonPlaying(false);
}

}  // namespace ts
