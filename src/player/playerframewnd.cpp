// Runs the course player window. Open rebuilds the shared PlayMgr list and creates one window;
// PlayCurrent plays the selected entry, online after the sign-in and viewing-right checks or from
// its local path; PlayEntry fills the course panel, marks the list row and opens the video.
// Playing positions are kept per member and courseware in LocalDBMgr: saved on moves, on close and
// as play crosses each five-second slot, forgotten at the end, and offered back through a timed
// resume bar. The list, current index and collected flags are read from PlayMgr rather than held
// here, and the speed row is shared by every window.
#define TS_LOG_MODULE "tsuimgr/playerframe"

#include "player/playerframewnd.h"

#include <algorithm>
#include <cstdlib>

#include "core/encoding.h"
#include "core/globalmgr.h"
#include "httpmgr/connectionmark.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/pagecontrols.h"
#include "player/playmgr.h"
#include "player/playrules.h"
#include "player/viewingright.h"
#include "sqlite3/localdbmgr.h"
#include "toolkit/buttonui.h"
#include "toolkit/dialogbuilder.h"
#include "toolkit/imagefileattr.h"
#include "toolkit/labelui.h"
#include "toolkit/listui.h"
#include "toolkit/tablayoutui.h"
#include "windows/appwarningwnd.h"

namespace ts {

namespace {

// Ticks of this id are consumed in HandleCustomMessage, and each one hides the resume bar, so the
// bar stays for kResumeOfferMs unless dismissed first.
constexpr UINT kResumeOfferTimer = 21;
constexpr UINT kResumeOfferMs = 12000;
constexpr const char* kLogo = ".\\player\\logo_inplayer.png";

// RememberSpeed writes this and ApplyCurrentRate turns it into the player's rate, so a later
// window reads the row chosen in an earlier one.
std::string g_speedRow = play::kNormalSpeedRow;  // shared by every player window

// The picture is scaled into a w by h box; an empty path shows kLogo instead, e.g. a teacher
// without a photo gets the logo at 72 by 72.
void SetPicture(CPaintManagerUI& pm, const char* name, const std::string& path, int w, int h) {
    CControlUI* control = pm.FindControl(name);
    if (control == nullptr) return;
    control->SetBkImage(ImageFileAttr(path.empty() ? std::string(kLogo) : path) + " dest='0,0," +
                        std::to_string(w) + "," + std::to_string(h) + "'");
}

// Positions are stored per member; all viewing while signed out shares one key.
std::string MemberKey() {
    return IsLoggedIn() ? GetMemberId() : "";
}

}  // namespace

// Replaces any open player: the old one stops, keeping its position, before the list is cleared.
// Every entry is then added, and an entry whose cwid matches startCwid is selected. With duplicate
// matches the last one wins. Returns nullptr, leaving everything as it was, when no entry has a
// cwid. It also returns nullptr when Create fails, but by then the old window is closed and the
// list replaced.
CPlayerFrameWnd* CPlayerFrameWnd::Open(WindowRef<CPlayerFrameWnd>& open,
                                       const std::vector<PlayItemInfo>& entries,
                                       const std::string& startCwid, bool showCourseInfo) {
    // Nothing to play: say so and leave the open player and its list as they are.
    if (std::none_of(entries.begin(), entries.end(),
                     [](const PlayItemInfo& entry) { return !entry.cwid.empty(); })) {
        CAppWarningWnd::ShowOwnerlessWarning(kEmptyPlayList);
        return nullptr;
    }
    if (CPlayerFrameWnd* old = open.Get()) old->StopPlayback();
    open.Close();
    PlayMgr& mgr = PlayMgr::Instance();
    mgr.Clear();
    for (const PlayItemInfo& entry : entries) {
        const std::int32_t index = mgr.Add(entry);
        if (index != 0 && entry.cwid == startCwid) mgr.Select(index);
    }
    mgr.EnsureLoaded();
    auto* window = new CPlayerFrameWnd;
    // Create returning 0 means no window; it is deleted here because it was never handed to open.
    if (window->Create(nullptr, kTitle, UI_WNDSTYLE_FRAME, WS_EX_WINDOWEDGE) == 0) {
        delete window;
        return nullptr;
    }
    open.Reset(window);
    window->SetIcon(102);
    window->CenterWindow();
    window->ShowWindow(true);
    // Set before PlayCurrent; a change re-places the output window with the final width reserve.
    window->SetCourseInfoVisible(showCourseInfo);
    window->PlayCurrent();
    return open.Get();
}

std::string CPlayerFrameWnd::CurrentSpeedRow() const {
    return g_speedRow;
}

void CPlayerFrameWnd::RememberSpeed(const std::string& row) {
    g_speedRow = row;
}

void CPlayerFrameWnd::ApplyCurrentRate() {
    m_player.SetRate(play::RateOfSpeedRow(g_speedRow));
}

// The hide button starts as "open", which ToggleCourseInfo reads as the panel showing; Open loads
// PlayMgr before creating the window.
void CPlayerFrameWnd::InitWindow() {
    CVideoFrameBase::InitWindow();
    m_pPlayList = FindControlAs<CListUI>(m_PaintManager, "lstPlayListInPlayer", "List");
    if (CControlUI* hide = m_PaintManager.FindControl("btnHideCourseInfoInPlayer")) {
        hide->SetUserData("open");
    }
    FillPlayList();
}

// Rebuilds one row per PlayMgr entry. The row and its name label carry the entry's index as user
// data, which Notify reads back. Nothing is marked afterwards, so the old mark index is reset.
void CPlayerFrameWnd::FillPlayList() {
    if (m_pPlayList == nullptr) return;
    m_pPlayList->RemoveAll();
    m_markedIndex = 0;
    for (const PlayItemInfo& entry : PlayMgr::Instance().Items()) {
        CDialogBuilder builder;
        CControlUI* row = builder.Create(".\\player\\playitem.xml", "", this, &m_PaintManager);
        if (row == nullptr) continue;
        const std::string index = std::to_string(entry.index);
        row->SetUserData(index);
        if (CControlUI* name = m_PaintManager.FindSubControlByName(row, "lblPlayNameInPlayer")) {
            name->SetText(entry.name);
            name->SetToolTip(entry.name);
            name->SetUserData(index);
        }
        m_pPlayList->Add(row);
    }
}

// Entries are 1-based, so index 3 is row 2, while 0 or an index past the count has no row. The
// previously marked row is repainted as normal first. A new mark, its selection and m_markedIndex
// happen only when the index has a row.
void CPlayerFrameWnd::MarkPlayingRow(std::int32_t index) {
    if (m_pPlayList == nullptr) return;
    auto rowAt = [this](std::int32_t i) -> CControlUI* {
        return i >= 1 && i <= m_pPlayList->GetCount() ? m_pPlayList->GetItemAt(i - 1) : nullptr;
    };
    auto paint = [this](CControlUI* row, DWORD colour, const char* status) {
        if (CControlUI* name = m_PaintManager.FindSubControlByName(row, "lblPlayNameInPlayer")) {
            if (auto* label = static_cast<CLabelUI*>(name->GetInterface("Label"))) {
                label->SetTextColor(colour);
            }
        }
        if (CControlUI* mark = m_PaintManager.FindSubControlByName(row, "lblPlayStatusInPlayer")) {
            mark->SetBkImage(status);
        }
    };
    if (CControlUI* previous = rowAt(m_markedIndex)) {
        paint(previous, 0xff999999, "file='.\\player\\file_normal_inplayer.png' dest='0,0,12,12'");
    }
    if (CControlUI* row = rowAt(index)) {
        m_pPlayList->SelectItem(index - 1, false, false);
        paint(row, 0xfff12c1d, "file='.\\player\\playing_normal_inplayer.png' dest='0,0,12,12'");
        m_markedIndex = index;
    }
}

// Does nothing when PlayMgr has no current entry.
void CPlayerFrameWnd::PlayCurrent() {
    const PlayItemInfo* entry = PlayMgr::Instance().Current();
    if (entry == nullptr) return;
    if (entry->online) {
        PlayOnline(entry->cwid);
    } else {
        PlayOffline(entry->cwid);
    }
}

bool CPlayerFrameWnd::RequireSignIn() {
    if (IsLoggedIn()) return true;
    CAppWarningWnd::ShowWarning(this, "未登录账号");
    return false;
}

// Sign-in comes first, then AskViewingRight; a refusal shows the reason text it returned.
bool CPlayerFrameWnd::CheckViewingRight(const std::string& cwid) {
    if (!RequireSignIn()) {
        return false;
    }
    const ViewingRight right = AskViewingRight(cwid);
    if (!right.allowed) {
        CAppWarningWnd::ShowWarning(this, right.refusal);
    }
    return right.allowed;
}

// Only online entries go through the viewing-right check before their address is opened.
void CPlayerFrameWnd::PlayOnline(const std::string& cwid) {
    ShowLoadingCover(true);
    PlayItemInfo entry;
    if (!PlayMgr::Instance().GetCoursewareInfoByCwid(cwid, entry)) {
        CAppWarningWnd::ShowWarning(this, "播放信息不存在，可能原因：用户未登录");
        return;
    }
    if (!CheckViewingRight(cwid)) return;
    PlayEntry(entry, entry.videoAddress);
}

void CPlayerFrameWnd::PlayOffline(const std::string& cwid) {
    // No loading cover: a local file shows its first picture at once.
    PlayItemInfo entry;
    if (!PlayMgr::Instance().GetCoursewareInfoByCwid(cwid, entry)) {
        CAppWarningWnd::ShowWarning(this, "播放信息不存在，可能原因：用户未登录");
        return;
    }
    PlayEntry(entry, entry.localPath);
}

// Panel, buttons and list mark are updated before opening, so they show the entry even when
// OpenVideo fails. m_playingCwid is cleared first and set only on success, so KeepPosition and
// OnPlaybackEnded store nothing for a video that did not open.
void CPlayerFrameWnd::PlayEntry(const PlayItemInfo& entry, const std::string& address) {
    FillInformation(entry);
    UpdateSoundButton();
    SetPlayButtonPlaying(true);
    MarkPlayingRow(entry.index);
    HideResumeOffer();
    m_playingCwid.clear();
    if (OpenVideo(AnsiToUtf8(address))) {
        m_playingCwid = entry.cwid;
        // A start value that no slot from time/5000 with a non-negative time can equal, so the
        // first OnPositionShown saves.
        m_lastKeptSecond = -1;
        OfferResume(entry);
    }
}

void CPlayerFrameWnd::FillInformation(const PlayItemInfo& entry) {
    SetControlText(m_PaintManager, "lblClassNameInPlayer", entry.name);
    SetControlText(m_PaintManager, "lblLoohNumInPlayer", std::to_string(entry.viewCount));
    SetControlText(m_PaintManager, "lblClassNameForCInfoInPlayer", entry.subjectName);
    SetPicture(m_PaintManager, "lblClassImageInPlayer", entry.subjectImage, 97, 63);
    SetControlText(m_PaintManager, "lblTeacherInfoInPlayer", entry.teacherInfo);
    SetPicture(m_PaintManager, "lblTeacherPhotoInPlayer", entry.teacherPhoto, 72, 72);
    SetControlText(m_PaintManager, "lblTeacherNameInPlayer", entry.teacherName);
    SetControlText(m_PaintManager, "lblCourseRemarkInPlayer", entry.remark);
    SetCollectButton(entry.collected);
    // The button tells the window's state: an entry that starts while the window stays in
    // full screen keeps "退出全屏", or the button would offer full screen while in it.
    ResetFullScreenButton(IsInFullScreen());
}

void CPlayerFrameWnd::SetCollectButton(bool collected) {
    CControlUI* button = m_PaintManager.FindControl("btnCollectInPlayer");
    if (button == nullptr) return;
    if (collected) {
        button->SetBkImage("file='.\\player\\collect_success_inplayer.png' dest='1,1,19,19'");
        button->SetToolTip("已收藏");
    } else {
        button->SetBkImage("file='.\\player\\collect_inplayer.png' dest='1,1,19,19'");
        button->SetToolTip("收藏");
    }
}

// At the last entry, playback stops and the button shows stopped. Otherwise the next entry is
// selected and played, so a list plays through once without wrapping.
void CPlayerFrameWnd::OnPlaybackEnded() {
    // Watched to the end: next time it starts from the beginning.
    if (!m_playingCwid.empty()) {
        LocalDBMgr::Instance().ForgetPlayPosition(MemberKey(), m_playingCwid);
        m_playingCwid.clear();
    }
    PlayMgr& mgr = PlayMgr::Instance();
    if (mgr.GetCurIndex() == mgr.GetLastIndex()) {
        StopAndShowIdle();
        SetPlayButtonPlaying(false);
        return;
    }
    mgr.Select(play::NextIndex(mgr.GetCurIndex(), mgr.GetLastIndex()));
    PlayCurrent();
}

// The leaving entry's position is kept before StopVideo, while the player still reports its time;
// a wrapped move also shows the idle screen.
void CPlayerFrameWnd::MoveTo(std::int32_t index, bool wrapped) {
    KeepPosition();
    StopVideo();
    if (wrapped) StopAndShowIdle();
    PlayMgr::Instance().Select(index);
    PlayCurrent();
}

void CPlayerFrameWnd::StopPlayback() {
    KeepPosition();
    StopAndShowIdle();
}

int CPlayerFrameWnd::OutputWidthReserve() const {
    return m_bPanelHidden ? 12 : 262;
}

void CPlayerFrameWnd::SetCourseInfoVisible(bool visible) {
    if (visible == !m_bPanelHidden) return;
    ToggleCourseInfo();
}

// The hide button's user data holds the state: anything but "close" means the panel is shown, so
// this call closes it, and a missing button always counts as closing. The flag and output
// placement follow the new state.
void CPlayerFrameWnd::ToggleCourseInfo() {
    CControlUI* hide = m_PaintManager.FindControl("btnHideCourseInfoInPlayer");
    CControlUI* panel = m_PaintManager.FindControl("vlyCourseInfoPanelInPlayer");
    const bool closing = hide == nullptr || hide->GetUserData() != "close";
    if (panel != nullptr) panel->SetVisible(!closing);
    if (hide != nullptr) {
        hide->SetUserData(closing ? "close" : "open");
        hide->SetToolTip(closing ? "显示课程信息" : "隐藏课程信息");
    }
    m_bPanelHidden = closing;
    PlaceOutputWindow();
}

// Leaving full screen brings the panel back only if the user had not hidden it.
void CPlayerFrameWnd::ShowFullScreenChrome(bool show) {
    SetControlVisible(m_PaintManager, "vlyCourseInfoPanelInPlayer", show && !m_bPanelHidden);
    SetControlVisible(m_PaintManager, "btnHideCourseInfoInPlayer", show);
}

// Refused when signed out or when OfflineRefusal gives a reason. Name and cwid are copied so
// nothing of entry is read after Reload.
void CPlayerFrameWnd::CollectCurrent() {
    if (!RequireSignIn()) {
        return;
    }
    if (const std::string offline = OfflineRefusal("收藏"); !offline.empty()) {
        CAppWarningWnd::ShowNotice(this, offline);
        return;
    }
    const PlayItemInfo* entry = PlayMgr::Instance().Current();
    if (entry == nullptr) return;
    const std::string cwid = entry->cwid;
    const std::string name = entry->name;
    ActionReply reply;
    // The entry's flag decides collect or cancel. The button changes only on a successful reply,
    // while Reload and the reply's message happen either way.
    if (!entry->collected) {
        HomePageDataMgr::Instance().doCollect(GetMemberId(), cwid, "0", reply);
        if (reply.result) SetCollectButton(true);
    } else {
        HomePageDataMgr::Instance().doCancelCollect(GetMemberId(), cwid, "0", reply);
        if (reply.result) SetCollectButton(false);
    }
    PlayMgr::Instance().Reload();
    CAppWarningWnd::ShowNotice(this, name + "\n" + reply.msg);
}

// Needs a cwid that opened and a player. A time IsWatchedToEnd accepts clears the saved position;
// a time under kResumeMinimumMs leaves the earlier saved one; any other time is saved.
void CPlayerFrameWnd::KeepPosition() {
    if (m_playingCwid.empty() || !m_player.HasPlayer()) return;
    const std::int64_t time = m_player.GetTime();
    const std::int64_t length = m_player.GetLength();
    if (play::IsWatchedToEnd(time, length)) {
        LocalDBMgr::Instance().ForgetPlayPosition(MemberKey(), m_playingCwid);
    } else if (time >= play::kResumeMinimumMs) {
        LocalDBMgr::Instance().SavePlayPosition(MemberKey(), m_playingCwid, time);
    }
}

// At 12400 ms the slot is 2. KeepPosition runs once when play enters 10000 ms and next at 15000
// ms, however often the position is shown.
void CPlayerFrameWnd::OnPositionShown() {
    // Kept every few seconds too, so a crash or a killed session loses little.
    const std::int64_t second = m_player.GetTime() / 5000;
    if (second != m_lastKeptSecond) {
        m_lastKeptSecond = second;
        KeepPosition();
    }
}

// ResumePoint decides from the saved value whether to offer. The bar shows that point's clock
// until the timer or a click hides it.
void CPlayerFrameWnd::OfferResume(const PlayItemInfo& entry) {
    const std::int64_t saved = LocalDBMgr::Instance().ReadPlayPosition(MemberKey(), entry.cwid);
    const auto point = play::ResumePoint(saved, -1);
    if (!point) return;
    m_resumeAtMs = *point;
    SetControlText(m_PaintManager, "lblResumeInPlayer",
                   "上次观看到 " + play::FormatPlayClock(*point));
    SetControlVisible(m_PaintManager, "hlyResumeInPlayer", true);
    SetTimer(kResumeOfferTimer, kResumeOfferMs);
}

// -1 means no offer, so the resume button then hides the bar without seeking.
void CPlayerFrameWnd::HideResumeOffer() {
    m_resumeAtMs = -1;
    KillTimer(kResumeOfferTimer);
    SetControlVisible(m_PaintManager, "hlyResumeInPlayer", false);
}

// The resume timer is handled here and not passed on; WM_CLOSE keeps the position before the base
// handles the close.
LRESULT CPlayerFrameWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                             bool& bHandled) {
    if (uMsg == WM_TIMER && wParam == kResumeOfferTimer) {
        HideResumeOffer();
        bHandled = true;
        return 0;
    }
    if (uMsg == WM_CLOSE) KeepPosition();
    return CVideoFrameBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

// True means handled here; false passes the click to the base. With 5 entries, Next at entry 5 or
// Previous at entry 1 counts as a wrap, and an empty list ignores both buttons.
bool CPlayerFrameWnd::HandleClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    PlayMgr& mgr = PlayMgr::Instance();
    if (name == "closebtn") {
        KeepPosition();
        return false;  // the base stops and closes
    }
    if (name == "btnPreVideoInPlayer" || name == "btnNextVideoInPlayer") {
        if (mgr.GetLastIndex() == 0) return true;
        const bool next = name == "btnNextVideoInPlayer";
        const std::int32_t current = mgr.GetCurIndex();
        const std::int32_t target = next ? play::NextIndex(current, mgr.GetLastIndex())
                                         : play::PreviousIndex(current, mgr.GetLastIndex());
        const bool wrapped = next ? current == mgr.GetLastIndex() : current == 1;
        MoveTo(target, wrapped);
        return true;
    }
    if (name == "btnHideCourseInfoInPlayer") {
        ToggleCourseInfo();
        return true;
    }
    if (name == "btnCollectInPlayer") {
        CollectCurrent();
        return true;
    }
    if (name == "btnVideoDownloadInPlayer") {
        CAppWarningWnd::ShowNotice(this, "视频下载");
        return true;
    }
    if (name == "btnDocumentDownloadInPlayer") {
        CAppWarningWnd::ShowNotice(this, "文档下载");
        return true;
    }
    if (name == "btnResumeInPlayer") {
        if (m_resumeAtMs > 0) m_player.SetTime(m_resumeAtMs);
        HideResumeOffer();
        return true;
    }
    if (name == "btnCloseResumeInPlayer") {
        HideResumeOffer();
        return true;
    }
    return false;
}

// A row click plays the entry whose index FillPlayList stored in the row's user data. Clicking the
// playing row, or a row whose user data atoi reads as 0, does nothing.
void CPlayerFrameWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == "itemclick" && msg.pSender != nullptr &&
        msg.pSender->GetName() == "lcePlayItemInPlayer") {
        const std::int32_t index = std::atoi(msg.pSender->GetUserData().c_str());
        if (index >= 1 && index != PlayMgr::Instance().GetCurIndex()) MoveTo(index, false);
        return;
    }
    CVideoFrameBase::Notify(msg);
}

}  // namespace ts
