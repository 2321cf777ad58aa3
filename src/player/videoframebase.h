// CVideoFrameBase: the video window the player and the HTML video window share: the libvlc
// player and its three events, play and pause, the position label and slider, volume (popup,
// arrow keys, mute), the speed popup, five-second jumps and full screen, with the output
// area placed by the window's rule. Subclasses add what is theirs (play list, information
// panel, remembered speed) through the virtual steps below.
//
// Both windows manage their own life: allocate with new; the object deletes itself once its
// window is gone. Others reach it through its lifetime token only.
#pragma once

#include <cstdint>
#include <string>

#include "player/vlcplayer.h"
#include "toolkit/windowimplbase.h"

namespace ts {

class CButtonUI;
class CControlUI;
class CLabelUI;
class CSliderUI;
class CTabLayoutUI;
class CWndMediaDisplayUI;

// Posted by libvlc's thread to the window around the video (wParam: the VlcPlayer, lParam:
// which opening of the window the event belongs to).
constexpr UINT WM_PLAYER_PLAYING = WM_USER + 11;   // 1035
constexpr UINT WM_PLAYER_POSITION = WM_USER + 12;  // 1036
constexpr UINT WM_PLAYER_END = WM_USER + 13;       // 1037

class CVideoFrameBase : public WindowImplBase {
  public:
    CVideoFrameBase();

    std::string GetSkinFolder() override { return ""; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    CControlUI* CreateControl(const std::string& pstrClass) override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    void OnFinalMessage(WindowId hWnd) override;

    VlcPlayer& Player() { return m_player; }
    bool IsInFullScreen() const { return m_bFullScreen; }
    // The speed row the window applies (the player's is shared by all player windows).
    virtual std::string CurrentSpeedRow() const { return m_speedRow; }

    // Stops playback and shows the idle view (window closing, list ended).
    void StopAndShowIdle();

  protected:
    ~CVideoFrameBase() override;

    // Opens the address (UTF-8) into the output area; on success the video view is shown.
    // Where video cannot be drawn (a screen without X) it says so and opens nothing.
    bool OpenVideo(const std::string& address);
    // Stops the video; its events still queued (a late end) are ignored from now on.
    void StopVideo();
    void SetFrameOutput();
    void ShowLoadingCover(bool shown);
    void SetPlayButtonPlaying(bool playing);
    void UpdateSoundButton();
    void PlaceOutputWindow();
    void TogglePlayPause();
    void ToggleFullScreen();
    void ResetFullScreenButton(bool full);  // the images, tooltip and user data of a state
    void SetVolume(int volume);

    // What a subclass changes.
    virtual std::string VolumePopupLayout() const = 0;
    virtual std::string SpeedPopupLayout() const = 0;
    virtual void OnPlaybackEnded() = 0;
    // Width of the window's client area not used by the video (panel shown, not full screen).
    virtual int OutputWidthReserve() const { return 12; }
    // After a pause of three minutes or more (a stream may be reopened there).
    virtual void ContinueAfterLongPause() { m_player.Play(); }
    // The rate again after an open or a resume (the player's remembered speed).
    virtual void ApplyCurrentRate() {}
    virtual void RememberSpeed(const std::string& row) { m_speedRow = row; }
    // Hides or shows what full screen leaves out besides the caption.
    virtual void ShowFullScreenChrome(bool show) {}
    virtual void OnPositionShown() {}
    virtual bool HandleClick(TNotifyUI& msg) { return false; }

    VlcPlayer m_player;
    CWndMediaDisplayUI* m_pDisplay = nullptr;
    CTabLayoutUI* m_pViewTab = nullptr;
    CButtonUI* m_pPlayButton = nullptr;
    CButtonUI* m_pSoundButton = nullptr;
    CButtonUI* m_pFullScreenButton = nullptr;
    CSliderUI* m_pProgress = nullptr;
    CLabelUI* m_pPlayTime = nullptr;
    std::string m_speedRow;

  private:
    void OnPositionChanged();
    void OpenVolumePopup();
    void OpenSpeedPopup();
    void EnterFullScreen();
    void LeaveFullScreen();
    void ToggleMute();
    void ChooseSpeed(const std::string& row);
    bool HandleKey(WPARAM key);

    std::uint32_t m_generation = 0;
    bool m_bCoverPending = false;
    std::int64_t m_pausedAt = 0;  // steady seconds
    bool m_bFullScreen = false;
    Placement m_savedPlacement;
    int m_volumeBeforeMute = -1;
};

}  // namespace ts
