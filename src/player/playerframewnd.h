// CPlayerFrameWnd: the player ("播放器"). It plays the current entry of PlayMgr's list,
// streamed (after the viewing-right check) or from a downloaded file, shows the course
// ware's information and the play list, moves through the list, collects the course ware and
// offers to continue where the member stopped watching it last time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/playiteminfo.h"
#include "player/videoframebase.h"
#include "toolkit/windowref.h"

namespace ts {

class CListUI;

class CPlayerFrameWnd : public CVideoFrameBase {
  public:
    static constexpr const char* kTitle = "播放器";
    static constexpr const char* kEmptyPlayList = "播放列表为空";

    // Replaces the player window in `open` (stopping and closing the old one) with a new one
    // playing `entries`, starting with startCwid (else the first entry). Without an entry to
    // play it says so, keeps the open player and returns nullptr.
    static CPlayerFrameWnd* Open(WindowRef<CPlayerFrameWnd>& open,
                                 const std::vector<PlayItemInfo>& entries,
                                 const std::string& startCwid, bool showCourseInfo);

    std::string GetSkinFile() override { return ".\\player\\player.xml"; }
    std::string GetWindowClassName() const override { return "UIPlayerFrame"; }
    void InitWindow() override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // Plays PlayMgr's current entry, online or offline as it says.
    void PlayCurrent();
    void SetCourseInfoVisible(bool visible);
    // The speed row every player window applies (kept for the life of the process).
    std::string CurrentSpeedRow() const override;
    // Stops and keeps the watched position (before the window goes).
    void StopPlayback();

  protected:
    ~CPlayerFrameWnd() override = default;

    std::string VolumePopupLayout() const override { return ".\\player\\volume.xml"; }
    std::string SpeedPopupLayout() const override { return ".\\player\\speedup.xml"; }
    void OnPlaybackEnded() override;
    int OutputWidthReserve() const override;
    void ContinueAfterLongPause() override { m_player.Resume(); }
    void ApplyCurrentRate() override;
    void RememberSpeed(const std::string& row) override;
    void ShowFullScreenChrome(bool show) override;
    void OnPositionShown() override;
    bool HandleClick(TNotifyUI& msg) override;
    void Notify(TNotifyUI& msg) override;

  private:
    void PlayOnline(const std::string& cwid);
    void PlayOffline(const std::string& cwid);
    bool RequireSignIn();  // says "未登录账号" when nobody is signed in
    bool CheckViewingRight(const std::string& cwid);
    void PlayEntry(const PlayItemInfo& entry, const std::string& address);
    void FillInformation(const PlayItemInfo& entry);
    void SetCollectButton(bool collected);
    void FillPlayList();
    void MarkPlayingRow(std::int32_t index);
    void MoveTo(std::int32_t index, bool wrapped);
    void ToggleCourseInfo();
    void CollectCurrent();
    void KeepPosition();
    void OfferResume(const PlayItemInfo& entry);
    void HideResumeOffer();

    CListUI* m_pPlayList = nullptr;
    std::int32_t m_markedIndex = 0;
    bool m_bPanelHidden = false;
    std::string m_playingCwid;
    std::int64_t m_resumeAtMs = -1;
    std::int64_t m_lastKeptSecond = -1;
};

}  // namespace ts
