// PlayerSection: watching courses from the main window. It checks the sign-in and the
// viewing right each sender asks for, builds the play list from the list the sender belongs to
// (home-page courses, collection, history, a course's own videos, the downloaded videos) and
// opens the player on it, replacing the one open.
#pragma once

#include <string>
#include <vector>

#include "player/playiteminfo.h"
#include "toolkit/windowref.h"

namespace ts {

class CControlUI;
class CPlayerFrameWnd;
class DownloadSection;
class SectionHost;

class PlayerSection {
  public:
    PlayerSection(SectionHost& host, DownloadSection& downloads);

    // A click on a course of the home page, the collection, the history or a video tile.
    void WatchCourse(CControlUI* sender);
    // Every downloaded video as an offline entry, starting with cwid.
    void PlayDownloadedVideo(const std::string& cwid);
    // Stops and closes the player and the HTML video window, when open.
    void CloseWindows();
    void ClosePlayer();
    CPlayerFrameWnd* GetPlayer() const { return m_player.Get(); }

  private:
    bool BuildPlayList(const std::string& sender, const CControlUI* pSender,
                       std::vector<PlayItemInfo>& entries);

    SectionHost& m_host;
    DownloadSection& m_downloads;
    WindowRef<CPlayerFrameWnd> m_player;
};

}  // namespace ts
