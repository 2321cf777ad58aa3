// Runs the video window both players share. InitWindow finds the layout's named controls; any of
// them may be missing, so every use checks for null. OpenVideo stops the old video, binds libvlc's
// events to messages posted back to this window and starts the new video. The message loop turns
// those messages, clicks, slider moves and keys into player calls. A generation counter, raised on
// every stop, tags each posted event so that events of an earlier video are dropped. The object
// deletes itself in OnFinalMessage.
#define TS_LOG_MODULE "tsuimgr/playerframe"

#include "player/videoframebase.h"

#include <algorithm>
#include <chrono>

#include <QGuiApplication>

#include "pages/pagecontrols.h"
#include "player/displayplatform.h"
#include "player/playrules.h"
#include "player/speeduppopupwnd.h"
#include "toolkit/buttonui.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/labelui.h"
#include "toolkit/sliderui.h"
#include "toolkit/tablayoutui.h"
#include "toolkit/windowregistry.h"
#include "toolkit/wndmediadisplayui.h"
#include "windows/hotbuttonui.h"
#include "windows/popupwidget.h"

namespace ts {

namespace {

// kOutputLeft is the area's left edge. The caption height is kept free above the area outside full
// screen, and the control bar height is kept free below it in both modes.
constexpr int kOutputLeft = 6;
constexpr int kCaptionHeight = 40;
constexpr int kControlBarHeight = 60;

// The normal and hot pictures of a control-bar button: ".\player\<stem>_normal_inplayer.png"
// and "..._over_inplayer.png", 22 pixels square.
std::string ButtonImage(const char* stem, const char* state) {
    return std::string("file='.\\player\\") + stem + "_" + state +
           "_inplayer.png' dest='0,0,22,22'";
}

std::int64_t SteadySeconds() {
    using namespace std::chrono;
    // Steady time is used so that a change of the wall clock during a pause does not alter how
    // long the pause seems.
    return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

void SetButtonImages(CButtonUI* button, const char* stem, const char* tip) {
    if (button == nullptr) return;
    button->SetNormalImage(ButtonImage(stem, "normal"));
    button->SetHotImage(ButtonImage(stem, "over"));
    button->SetToolTip(tip);
}

}  // namespace

CVideoFrameBase::CVideoFrameBase() : m_speedRow(play::kNormalSpeedRow) {}

CVideoFrameBase::~CVideoFrameBase() = default;

CControlUI* CVideoFrameBase::CreateControl(const std::string& pstrClass) {
    if (pstrClass == CWndMediaDisplayUI::kElementName) return new CWndMediaDisplayUI;
    if (pstrClass == CHotButtonUI::kElementName) return new CHotButtonUI;
    return nullptr;
}

void CVideoFrameBase::InitWindow() {
    m_pDisplay =
        FindControlAs<CWndMediaDisplayUI>(m_PaintManager, "wmdVideoInPlayer", "WndMediaDisplay");
    m_pViewTab = FindControlAs<CTabLayoutUI>(m_PaintManager, "tlyPlayVideoInPlayer", "TabLayout");
    m_pPlayButton = FindControlAs<CButtonUI>(m_PaintManager, "btnPlayOrPauseInPlayer", "Button");
    m_pSoundButton = FindControlAs<CButtonUI>(m_PaintManager, "btnSoundInPlayer", "Button");
    m_pFullScreenButton =
        FindControlAs<CButtonUI>(m_PaintManager, "btnFullScreenInPlayer", "Button");
    m_pProgress = FindControlAs<CSliderUI>(m_PaintManager, "sldProgressInPlayer", "Slider");
    m_pPlayTime = FindControlAs<CLabelUI>(m_PaintManager, "lblPlayTimeInPlayer", "Label");
    // The range 0 … 1000 matches the thousandths that PositionFromSlider and SliderFromPosition
    // convert.
    if (m_pProgress != nullptr) {
        m_pProgress->SetMinValue(0);
        m_pProgress->SetMaxValue(1000);
    }
    // The button starts in its windowed state, and the area is placed for the initial size; OnSize
    // places it again on every resize.
    ResetFullScreenButton(false);
    PlaceOutputWindow();
}

bool CVideoFrameBase::OpenVideo(const std::string& address) {
    // Stopped before the handlers change: libvlc's thread may be running one of them.
    StopVideo();
    // Each handler carries the generation current after StopVideo, so HandleCustomMessage drops
    // its events once a later stop raises m_generation.
    const std::uint32_t generation = m_generation;
    const WindowId window = GetHWND();
    auto post = [window, generation, this](UINT message) {
        return [window, generation, message, player = &m_player] {
            // Dropped by the registry once the window is gone.
            CWindowRegistry::PostMessage(window, message, reinterpret_cast<WPARAM>(player),
                                         static_cast<LPARAM>(generation));
        };
    };
    m_player.SetHandlers(post(WM_PLAYER_PLAYING), post(WM_PLAYER_POSITION), post(WM_PLAYER_END));
    // The video view first: its page gets its widgets when shown.
    if (m_pViewTab != nullptr) m_pViewTab->SelectItem(1);
    if (m_pDisplay != nullptr) m_pDisplay->SetEnabled(true);
    SetFrameOutput();
    // The cover stays up until the first position event, which OnPositionChanged uses to hide it.
    m_bCoverPending = true;
    if (!m_player.Open(address)) {
        // A failed open goes back to the idle page without applying the rate.
        if (m_pViewTab != nullptr) m_pViewTab->SelectItem(0);
        return false;
    }
    ApplyCurrentRate();
    return true;
}

void CVideoFrameBase::SetFrameOutput() {
    // Pictures are drawn by the display control itself, and only when a new one arrives: a
    // paused video costs nothing. Without a screen (offscreen) nothing is drawn at all.
    const bool screen = play::VideoOutputOf(QGuiApplication::platformName().toStdString()) ==
                        play::VideoOutput::Embedded;
    if (m_pDisplay == nullptr || !screen) {
        // A null handler drops the frame output, leaving only an X window for the player, if one
        // is set.
        m_player.SetFrameHandler(nullptr);
        return;
    }
    m_player.SetFrameHandler([receiver = m_pDisplay->NewFrameReceiver()](const VideoFrame& frame) {
        receiver(frame.pixels, frame.width, frame.height, frame.aspect);
    });
}

void CVideoFrameBase::StopVideo() {
    ++m_generation;  // events still queued for the stopped video are dropped
    m_player.Stop();
}

void CVideoFrameBase::ShowLoadingCover(bool shown) {
    SetControlVisible(m_PaintManager, "ctlBlankInPlayer", shown);
    SetControlVisible(m_PaintManager, "ganLoadingInPlayer", shown);
    // The last picture of the video before stays out of sight under the cover.
    if (m_pDisplay != nullptr) m_pDisplay->SetVisible(!shown);
}

void CVideoFrameBase::StopAndShowIdle() {
    StopVideo();
    // The display stays disabled until OpenVideo enables it again; page 0 of the tab is the idle
    // view.
    if (m_pDisplay != nullptr) m_pDisplay->SetEnabled(false);
    if (m_pViewTab != nullptr) m_pViewTab->SelectItem(0);
}

void CVideoFrameBase::SetPlayButtonPlaying(bool playing) {
    if (playing) {
        SetButtonImages(m_pPlayButton, "pause", "暂停");
    } else {
        SetButtonImages(m_pPlayButton, "play", "播放");
    }
}

void CVideoFrameBase::UpdateSoundButton() {
    const int volume = m_player.GetVolume();
    if (volume == 0) {
        SetButtonImages(m_pSoundButton, "soundoff", "静音");
    } else {
        SetButtonImages(m_pSoundButton, "soundon", "音量");
    }
}

void CVideoFrameBase::SetVolume(int volume) {
    if (volume < 0) return;
    m_player.SetVolume(volume);
    UpdateSoundButton();
}

void CVideoFrameBase::TogglePlayPause() {
    // The tooltip records the playing state: only a button showing pause, with a player present,
    // leads to a pause.
    if (m_pPlayButton != nullptr && m_pPlayButton->GetToolTip() == "暂停" && m_player.HasPlayer()) {
        SetPlayButtonPlaying(false);
        m_player.Pause();
        // The pause time is kept to judge, when play resumes, how long the pause lasted.
        m_pausedAt = SteadySeconds();
        return;
    }
    SetPlayButtonPlaying(true);
    // With kReopenAfterPauseSeconds at 181, a pause at 100 s resumed at 281 s goes to
    // ContinueAfterLongPause, while one resumed at 280 s just plays.
    if (!play::PauseNeedsReopen(m_pausedAt, SteadySeconds())) {
        m_player.Play();
    } else {
        ContinueAfterLongPause();
    }
    // The remembered rate is applied again after both kinds of resume.
    ApplyCurrentRate();
}

void CVideoFrameBase::PlaceOutputWindow() {
    CControlUI* area = m_PaintManager.FindControl("ctnVideoAreaInPlayer");
    if (area == nullptr) return;
    const RECT client = GetClientRect();
    // For example, a 1000×700 client outside full screen with the default reserve of 12 gives the
    // area 6,40 to 994,640.
    const int top = m_bFullScreen ? 0 : kCaptionHeight;
    const int reserve = m_bFullScreen ? 12 : OutputWidthReserve();
    // Clamped at 0, so a client narrower than its reserve gets an empty area, not a negative one.
    const int width = std::max(0, static_cast<int>(client.right - client.left) - reserve);
    const int height =
        std::max(0, static_cast<int>(client.bottom - client.top) - top - kControlBarHeight);
    area->SetFloatPos(RECT{kOutputLeft, top, kOutputLeft + width, top + height});
}

LRESULT CVideoFrameBase::OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    const LRESULT result = WindowImplBase::OnSize(uMsg, wParam, lParam, bHandled);
    PlaceOutputWindow();
    return result;
}

void CVideoFrameBase::ResetFullScreenButton(bool full) {
    if (m_pFullScreenButton == nullptr) return;
    if (full) {
        SetButtonImages(m_pFullScreenButton, "fullscreenexit", "退出全屏");
        m_pFullScreenButton->SetUserData("full");
    } else {
        SetButtonImages(m_pFullScreenButton, "fullscreen", "全屏");
        m_pFullScreenButton->SetUserData("normal");
    }
}

void CVideoFrameBase::ToggleFullScreen() {
    if (m_bFullScreen) {
        LeaveFullScreen();
    } else {
        EnterFullScreen();
    }
}

void CVideoFrameBase::EnterFullScreen() {
    SetControlVisible(m_PaintManager, "hlyTitleInPlayer", false);
    ShowFullScreenChrome(false);
    ResetFullScreenButton(true);
    // The placement is saved before a maximized window is restored, so leaving full screen brings
    // it back maximized.
    m_savedPlacement = GetPlacement();
    if (IsMaximized()) Restore();
    // The flag is set before the area is placed, because PlaceOutputWindow reads it to drop the
    // caption offset.
    m_bFullScreen = true;
    SetTopMost(true);
    SetFullScreen(true);
    PlaceOutputWindow();
}

void CVideoFrameBase::LeaveFullScreen() {
    // Undoes entry in reverse: the flag drops first and the saved placement returns before the
    // chrome and the area.
    m_bFullScreen = false;
    SetFullScreen(false);
    SetPlacement(m_savedPlacement);
    SetTopMost(false);
    SetControlVisible(m_PaintManager, "hlyTitleInPlayer", true);
    ShowFullScreenChrome(true);
    ResetFullScreenButton(false);
    PlaceOutputWindow();
}

void CVideoFrameBase::OpenVolumePopup() {
    if (m_pSoundButton == nullptr) return;
    // The current volume goes to the popup through the button's tag, clamped so that the -1 of no
    // player becomes 0.
    m_pSoundButton->SetTag(static_cast<UINT_PTR>(std::max(0, m_player.GetVolume())));
    const RECT pos = m_pSoundButton->GetPos();
    (new CPopupWidget)
        ->Open(VolumePopupLayout(), &m_PaintManager, m_pSoundButton, POINT{pos.left, pos.top},
               this);
}

void CVideoFrameBase::OpenSpeedPopup() {
    CControlUI* button = m_PaintManager.FindControl("btnSpeedUPInPlayer");
    if (button == nullptr) return;
    const RECT pos = button->GetPos();
    (new CSpeedUpPopupWnd(SpeedPopupLayout(), CurrentSpeedRow()))
        ->OpenAt(this, &m_PaintManager, POINT{pos.left - 15, pos.top - 116});
}

void CVideoFrameBase::ChooseSpeed(const std::string& row) {
    // A name that is no row gives rate 1.0; the subclass decides where the row is remembered.
    m_player.SetRate(play::RateOfSpeedRow(row));
    RememberSpeed(row);
}

void CVideoFrameBase::ToggleMute() {
    const int volume = m_player.GetVolume();
    if (volume > 0) {
        // The volume before muting is kept for unmuting; a negative volume, meaning no audio
        // output, does nothing.
        m_volumeBeforeMute = volume;
        SetVolume(0);
    } else if (volume == 0) {
        // m_volumeBeforeMute starts at -1, so unmuting before any mute sets 100.
        SetVolume(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : 100);
    }
}

void CVideoFrameBase::Notify(TNotifyUI& msg) {
    // A sender without a name, or no sender, is matched as the empty name.
    const std::string name = msg.pSender != nullptr ? msg.pSender->GetName() : "";
    if (msg.sType == "click") {
        // The subclass sees every click first and ends handling here by returning true.
        if (HandleClick(msg)) return;
        if (name == "closebtn") {
            // Stopping first raises the generation, so events of this video still queued are
            // dropped while the window closes.
            StopAndShowIdle();
            Close(IDOK);
            return;
        }
        if (name == "btnPlayOrPauseInPlayer" || name == "btnBlankInPlayer" ||
            name == "wmdVideoInPlayer") {
            TogglePlayPause();
            return;
        }
        if (name == "btnFullScreenInPlayer") {
            ToggleFullScreen();
            return;
        }
        if (name == "btnSpeedUPInPlayer") {
            OpenSpeedPopup();
            return;
        }
    } else if (msg.sType == "dbclick" && name == "wmdVideoInPlayer") {
        ToggleFullScreen();
        return;
    } else if (msg.sType == "buttonhot" && name == "btnSoundInPlayer") {
        OpenVolumePopup();
        return;
    } else if ((msg.sType == "valuechanged" || msg.sType == "movevaluechanged") &&
               name == "WidgetSlider" && msg.pSender->GetTag() == CPopupWidget::kKindSlider) {
        SetVolume(static_cast<CSliderUI*>(msg.pSender)->GetValue());
        return;
    } else if (msg.sType == "valuechanged" && msg.pSender == m_pProgress) {
        // The progress slider seeks only on valuechanged; a value for which PositionFromSlider
        // gives nothing is ignored.
        if (const auto position = play::PositionFromSlider(m_pProgress->GetValue())) {
            m_player.SetPosition(*position);
        }
        return;
    }
    // Speed rows arrive as itemclick from the popup list or as click; both are matched by row
    // name.
    if ((msg.sType == "itemclick" || msg.sType == "click") && play::IsSpeedRow(name)) {
        ChooseSpeed(name);
        return;
    }
    WindowImplBase::Notify(msg);
}

LRESULT CVideoFrameBase::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                             bool& bHandled) {
    if (uMsg == WM_PLAYER_PLAYING || uMsg == WM_PLAYER_POSITION || uMsg == WM_PLAYER_END) {
        bHandled = true;
        // Events of an earlier opening may still be queued behind a new one.
        if (static_cast<std::uint32_t>(lParam) != m_generation) return 0;
        // A playing event needs nothing beyond being marked handled; position refreshes the
        // controls, and the end stops the video before the subclass reacts.
        if (uMsg == WM_PLAYER_POSITION) {
            OnPositionChanged();
        } else if (uMsg == WM_PLAYER_END) {
            // StopVideo raises the generation, so position events queued behind the end are
            // dropped.
            StopVideo();
            OnPlaybackEnded();
        }
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void CVideoFrameBase::OnPositionChanged() {
    // A position event arriving after the player is gone changes nothing.
    if (!m_player.HasPlayer()) return;
    if (m_bCoverPending) {
        m_bCoverPending = false;
        ShowLoadingCover(false);
    }
    if (m_pPlayTime != nullptr) {
        m_pPlayTime->SetText(play::FormatPlayTime(m_player.GetTime(), m_player.GetLength()));
    }
    // The slider is left alone while the user drags it, so the drag is not undone.
    if (m_pProgress != nullptr && !m_pProgress->IsDragging()) {
        m_pProgress->SetValue(play::SliderFromPosition(m_player.GetPosition()));
    }
    OnPositionShown();
}

bool CVideoFrameBase::HandleKey(WPARAM key) {
    // A focused button takes Space, the play list its arrows: the player's keys wait.
    if (FocusUsesKey(m_PaintManager, key)) return false;
    switch (key) {
        case VK_SPACE:
            TogglePlayPause();
            return true;
        case VK_LEFT:
            m_player.Back();
            return true;
        case VK_RIGHT:
            m_player.Forward();
            return true;
        case VK_UP:
            m_player.VolumeUp();
            UpdateSoundButton();
            return true;
        case VK_DOWN:
            m_player.VolumeDown();
            UpdateSoundButton();
            return true;
        case VK_BACK:
            // Backspace returns to normal speed the same way the popup's row does.
            ChooseSpeed(play::kNormalSpeedRow);
            return true;
        case 'M':
            ToggleMute();
            return true;
        case 'F':
            ToggleFullScreen();
            return true;
        case VK_ESCAPE:
            // Escape leaves full screen; it never closes the window under a video.
            if (m_bFullScreen) LeaveFullScreen();
            return true;
        default:
            return false;
    }
}

LRESULT CVideoFrameBase::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (uMsg == WM_KEYDOWN && HandleKey(wParam)) {
        bHandled = true;
        return 1;
    }
    return WindowImplBase::MessageHandler(uMsg, wParam, lParam, bHandled);
}

void CVideoFrameBase::OnFinalMessage(WindowId hWnd) {
    // The player and its instance are released before the base's final step and the deletion of
    // this object.
    m_player.Close();
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

}  // namespace ts
