// The player against the demo service: watching from a course tile (the play list, the
// marked row, the right check), moving through an offline list to its end, and the speed
// menu with its remembered rate. libvlc runs without video or audio output here.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "core/testenv.h"
#include "pages/course/courseiteminfo.h"
#include "player/playerframewnd.h"
#include "player/playmgr.h"
#include "player/showhtmlvideownd.h"
#include "player/testclip.h"
#include "toolkit/labelui.h"
#include "toolkit/listui.h"
#include "toolkit/tablayoutui.h"
#include "toolkit/uiwait.h"
#include "toolkit/windowregistry.h"
#include "toolkit/wndmediadisplayui.h"
#include "tsuimgr/sectionfixture.h"
#include "windows/appwarningwnd.h"

namespace ts::test {

namespace {

constexpr const char* kPlayerTiles = "cbcCourseVideo";

PlayItemInfo OfflineEntry(const std::string& cwid, const std::string& path) {
    PlayItemInfo entry;
    entry.cwid = cwid;
    entry.name = "下载的课件" + cwid;
    entry.online = false;
    entry.localPath = path;
    return entry;
}

}  // namespace

class PlayerTest : public SectionTest {
  protected:
    void TearDown() override {
        // Players are ownerless: close whichever a test opened, through the window or not.
        m_open.Close();
        while (WindowImplBase* player = CWindowRegistry::FindWindow(CPlayerFrameWnd::kTitle)) {
            player->Close(IDOK);
            if (!WaitFor(
                    [player] {
                        return CWindowRegistry::FindWindow(CPlayerFrameWnd::kTitle) != player;
                    },
                    5000)) {
                ADD_FAILURE() << "a player window did not go";
                break;
            }
        }
        SectionTest::TearDown();
    }
    CPlayerFrameWnd* Player() {
        return static_cast<CPlayerFrameWnd*>(CWindowRegistry::FindWindow(CPlayerFrameWnd::kTitle));
    }
    CControlUI* PlayerControl(const std::string& name) {
        return Player() ? Player()->GetPaintManager().FindControl(name) : nullptr;
    }
    int ViewTab() {
        auto* tab = static_cast<CTabLayoutUI*>(PlayerControl("tlyPlayVideoInPlayer"));
        return tab ? tab->GetCurSel() : -1;
    }
    // The play list's marked row: selected, in the playing colour.
    int MarkedRow() {
        auto* list = static_cast<CListUI*>(PlayerControl("lstPlayListInPlayer"));
        if (list == nullptr) return -1;
        const int row = list->GetCurSel();
        CControlUI* name = row < 0 ? nullptr
                                   : Player()->GetPaintManager().FindSubControlByName(
                                         list->GetItemAt(row), "lblPlayNameInPlayer");
        auto* label = name ? static_cast<CLabelUI*>(name->GetInterface("Label")) : nullptr;
        return label && label->GetTextColor() == 0xfff12c1d ? row : -1;
    }

    WindowRef<CPlayerFrameWnd> m_open;
};

TEST_F(PlayerTest, TilePlaysItsCourseListFromTheClickedLesson) {
    PutOp(uimgr::UT_COURSE_CLASSLIST, "101", "10101", LongCourse(), LongCourse());
    ASSERT_GE(RowCount(kPlayerTiles), 30);
    CControlUI* tile = RowControl(kPlayerTiles, 24, "btnCoursePageInMainByImage");  // lesson 25
    ASSERT_NE(tile, nullptr);
    Click(tile);
    ASSERT_TRUE(WaitFor([this] { return Player() != nullptr; }, 5000));
    EXPECT_EQ(m_frame->GetPlayerWindow(), Player());
    const PlayMgr& list = PlayMgr::Instance();
    EXPECT_EQ(list.GetLastIndex(), RowCount(kPlayerTiles));
    EXPECT_EQ(list.GetCurIndex(), 25);
    ASSERT_NE(list.Current(), nullptr);
    EXPECT_EQ(list.Current()->cwid, "2023025");
    EXPECT_TRUE(list.Current()->loaded);
    EXPECT_EQ(MarkedRow(), 24);
    EXPECT_EQ(PlayerControl("lblClassNameInPlayer")->GetText(), list.Current()->name);
    EXPECT_EQ(PlayerControl("lblClassNameForCInfoInPlayer")->GetText(),
              "初级会计实务 全程班（240讲）");
    EXPECT_TRUE(Player()->Player().HasPlayer());
    EXPECT_EQ(ViewTab(), 1);
    EXPECT_EQ(PlayerControl("btnPlayOrPauseInPlayer")->GetToolTip(), "暂停");

    // Next moves on and marks the new row; a row click plays that row.
    Player()->GetPaintManager().SendNotify(PlayerControl("btnNextVideoInPlayer"), "click");
    EXPECT_EQ(PlayMgr::Instance().GetCurIndex(), 26);
    EXPECT_EQ(MarkedRow(), 25);

    // Watching again replaces the window.
    CPlayerFrameWnd* first = Player();
    auto life = first->Lifetime();
    Click(RowControl(kPlayerTiles, 0, "btnCoursePageInMainByImage"));
    ASSERT_TRUE(WaitFor([&] { return life.expired() && Player() != nullptr; }, 5000));
    EXPECT_EQ(PlayMgr::Instance().GetCurIndex(), 1);
}

TEST_F(PlayerTest, LessonWithoutTheRightOpensNothing) {
    PutOp(uimgr::UT_COURSE_CLASSLIST, "101", "10101", LongCourse(), LongCourse());
    ASSERT_GE(RowCount(kPlayerTiles), 170);
    CControlUI* tile = RowControl(kPlayerTiles, 164, "btnCoursePageInMainByImage");  // lesson 165
    ASSERT_EQ(GetRowRecordAs<CourseVideoItemInfo>(tile)->state, 2);
    Click(tile);
    ASSERT_EQ(m_boxTexts.size(), 1u);
    EXPECT_FALSE(m_boxTexts[0].empty());
    EXPECT_EQ(Player(), nullptr);
}

TEST_F(PlayerTest, OfflineListPlaysToItsEndWithoutTheService) {
    test::TempHome clips;
    std::vector<PlayItemInfo> entries;
    for (const char* id : {"9001", "9002"}) {
        entries.push_back(OfflineEntry(id, MakeClip(clips.Root(), std::string(id) + ".mp4")));
        if (entries.back().localPath.empty()) GTEST_SKIP() << "ffmpeg is needed for the clips";
    }
    SignOutState();  // nothing is asked of the service: the entries play as they are
    ASSERT_NE(CPlayerFrameWnd::Open(m_open, entries, "9001", true), nullptr);
    EXPECT_TRUE(m_boxTexts.empty());
    EXPECT_EQ(MarkedRow(), 0);
    EXPECT_EQ(ViewTab(), 1);
    // A local file plays without the loading cover of a stream.
    EXPECT_FALSE(PlayerControl("ganLoadingInPlayer")->IsVisible());
    EXPECT_FALSE(PlayerControl("ctlBlankInPlayer")->IsVisible());
    // The first clip ends, the second plays, and after it the player stops on the idle view.
    ASSERT_TRUE(WaitFor([] { return PlayMgr::Instance().GetCurIndex() == 2; }, 15000));
    EXPECT_EQ(MarkedRow(), 1);
    ASSERT_TRUE(WaitFor([this] { return ViewTab() == 0; }, 15000));
    EXPECT_FALSE(Player()->Player().HasPlayer());
    EXPECT_FALSE(PlayerControl("wmdVideoInPlayer")->IsEnabled());
    EXPECT_EQ(PlayerControl("lblPlayTimeInPlayer")->GetText().substr(0, 8), "00:00:00");
    EXPECT_TRUE(m_boxTexts.empty());
}

TEST_F(PlayerTest, EmptyPlayListIsToldAndTheOpenPlayerStays) {
    ASSERT_NE(
        CPlayerFrameWnd::Open(m_open, {OfflineEntry("9001", "/nowhere/9001.mp4")}, "9001", true),
        nullptr);
    CPlayerFrameWnd* open = m_open.Get();
    m_boxTexts.clear();
    // No entries at all, or only entries without an id (they are never added).
    const std::vector<std::vector<PlayItemInfo>> lists = {{}, {OfflineEntry("", "/a.mp4")}};
    for (const auto& entries : lists) {
        EXPECT_EQ(CPlayerFrameWnd::Open(m_open, entries, "", true), nullptr);
        EXPECT_EQ(m_open.Get(), open);
        EXPECT_EQ(Player(), open);
        EXPECT_EQ(PlayMgr::Instance().GetLastIndex(), 1);
    }
    EXPECT_EQ(m_boxTexts, (std::vector<std::string>{"播放列表为空", "播放列表为空"}));
}

// The end of the first clip is queued while "next" moves on to an entry that cannot play:
// that end belongs to a video already stopped and must not move the list a second time.
TEST_F(PlayerTest, EndOfAStoppedVideoDoesNotAdvanceTheListAgain) {
    test::TempHome clips;
    const std::string clip = MakeClip(clips.Root(), "short.mp4");
    if (clip.empty()) GTEST_SKIP() << "ffmpeg is needed for the clip";
    PlayItemInfo online;  // refused: nobody is signed in to load it
    online.cwid = "9002";
    online.name = "在线课件";
    ASSERT_NE(
        CPlayerFrameWnd::Open(
            m_open, {OfflineEntry("9001", clip), online, OfflineEntry("9003", clip)}, "9001", true),
        nullptr);
    // No events are handled meanwhile: once libvlc says the one-second clip ended, its end
    // waits in the queue.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Player()->Player().GetState() != VlcPlayer::State::Ended &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(Player()->Player().GetState(), VlcPlayer::State::Ended) << "the clip never ended";
    Player()->GetPaintManager().SendNotify(PlayerControl("btnNextVideoInPlayer"), "click");
    EXPECT_EQ(PlayMgr::Instance().GetCurIndex(), 2);
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"播放信息不存在，可能原因：用户未登录"});
    Pump(500);
    EXPECT_EQ(PlayMgr::Instance().GetCurIndex(), 2);
}

// What a random user once crashed the client with: a play-list row whose course ware cannot be
// played opens its box; while it is open the rows take a double click and another click, and a
// click in the main window refills the course page's classification bar. One box shows, the
// clicks under it reach nothing, and both windows are whole afterwards.
TEST_F(PlayerTest, RowClicksUnderItsBoxWhileTheMainWindowRefillsAList) {
    constexpr const char* kBar = "cbcOneLevelClassifyCoursePage";
    constexpr const char* kBarButton = "optOneLevelClassifyCourse";
    PutOp(uimgr::UT_COURSE_INIT);
    ASSERT_GE(RowCount(kBar), 2);
    // No such course wares at the service: none can be played (the first one's box is
    // answered by the fixture).
    std::vector<PlayItemInfo> entries(3);
    for (int i = 0; i < 3; ++i) {
        entries[i].cwid = std::to_string(9002 + i);
        entries[i].name = "在线课件" + std::to_string(i + 1);
    }
    ASSERT_NE(CPlayerFrameWnd::Open(m_open, entries, "9002", true), nullptr);
    auto* list = static_cast<CListUI*>(PlayerControl("lstPlayListInPlayer"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3);
    CAppWarningWnd::SetAutoAnswer(nullptr);  // real boxes from here on
    auto boxes = [] {
        int n = 0;
        for (WindowImplBase* w : CWindowRegistry::GetWindows())
            n += w->GetWindowClassName() == "DUIWarningFrame" && w->IsModal() ? 1 : 0;
        return n;
    };
    int most = 0;
    bool refilled = false;
    std::string text;
    // Acts once the row's box runs its loop.
    QTimer underTheBox;
    underTheBox.setInterval(20);
    QObject::connect(&underTheBox, &QTimer::timeout, [&] {
        WindowImplBase* box = CWindowRegistry::FindWindow("DUIWarningFrame");
        if (box == nullptr || !box->IsModal() || !box->GetWidget()->isVisible()) return;
        underTheBox.stop();
        text = box->GetPaintManager().FindControl("edtMessageInAppWarning")->GetText();
        QWidget* player = Player()->GetWidget();
        QWidget* row = list->GetItemAt(2)->GetWidget();
        const QPoint at = row->mapTo(player, row->rect().center());
        QTest::mouseDClick(player->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(player->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        Pump(100);
        most = boxes();
        std::weak_ptr<void> oldRow = RowControl(kBar, 0, kBarButton)->Lifetime();
        test::ClickControl(RowControl(kBar, 1, kBarButton));
        refilled = WaitFor([&] { return oldRow.expired(); }, 5000);
        most = std::max(most, boxes());
        test::ClickControl(box->GetPaintManager().FindControl("btnOkInAppWarning"));
    });
    underTheBox.start();
    test::ClickControl(list->GetItemAt(1));  // returns once the box is answered
    underTheBox.stop();
    EXPECT_EQ(text, "播放信息不存在，可能原因：用户未登录");
    EXPECT_EQ(most, 1);
    EXPECT_TRUE(refilled);
    EXPECT_TRUE(WaitFor([&] { return boxes() == 0; }, 5000));
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(PlayerControl("lstPlayListInPlayer"), list);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(RowCount(kBar),
              static_cast<int>(m_frame->GetOneLevelClassify().courseClassList.size()));
}

// A new entry while the window stays in full screen: the button still offers the way out.
TEST_F(PlayerTest, NextEntryInFullScreenKeepsTheExitButton) {
    test::TempHome clips;
    const std::string clip = MakeClip(clips.Root(), "long.mp4", 30);
    if (clip.empty()) GTEST_SKIP() << "ffmpeg is needed for the clip";
    ASSERT_NE(CPlayerFrameWnd::Open(
                  m_open, {OfflineEntry("9001", clip), OfflineEntry("9002", clip)}, "9001", true),
              nullptr);
    CControlUI* button = PlayerControl("btnFullScreenInPlayer");
    Player()->GetPaintManager().SendNotify(button, "click");
    ASSERT_TRUE(Player()->IsInFullScreen());
    Player()->GetPaintManager().SendNotify(PlayerControl("btnNextVideoInPlayer"), "click");
    EXPECT_EQ(PlayMgr::Instance().GetCurIndex(), 2);
    EXPECT_TRUE(Player()->IsInFullScreen());
    EXPECT_EQ(button->GetToolTip(), "退出全屏");
    EXPECT_EQ(button->GetUserData(), "full");
    Player()->GetPaintManager().SendNotify(button, "click");
    EXPECT_EQ(button->GetToolTip(), "全屏");
}

TEST_F(PlayerTest, SpeedMenuSetsTheRateEveryPlayerKeeps) {
    test::TempHome clips;
    const PlayItemInfo entry = OfflineEntry("9001", MakeClip(clips.Root(), "9001.mp4", 30));
    if (entry.localPath.empty()) GTEST_SKIP() << "ffmpeg is needed for the clips";
    ASSERT_NE(CPlayerFrameWnd::Open(m_open, {entry}, "9001", true), nullptr);
    EXPECT_EQ(m_open.Get()->CurrentSpeedRow(), "lce100SpeedUpInPlayer");

    Player()->GetPaintManager().SendNotify(PlayerControl("btnSpeedUPInPlayer"), "click");
    WindowImplBase* menu = nullptr;
    for (WindowImplBase* window : CWindowRegistry::GetWindows()) {
        if (window->GetPaintManager().FindControl("lstSpeedUpInPlayer")) menu = window;
    }
    ASSERT_NE(menu, nullptr);
    auto* rows = static_cast<CListUI*>(
        menu->GetPaintManager().FindControl("lstSpeedUpInPlayer")->GetInterface("List"));
    ASSERT_EQ(rows->GetCount(), 5);
    const char* names[] = {"lce200SpeedUpInPlayer", "lce150SpeedUpInPlayer",
                           "lce125SpeedUpInPlayer", "lce100SpeedUpInPlayer",
                           "lce080SpeedUpInPlayer"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows->GetItemAt(i)->GetName(), names[i]);
    EXPECT_EQ(rows->GetCurSel(), 3);  // "正常"
    KeepPicture(*menu, "player-speedmenu.png");
    menu->GetPaintManager().SendNotify(rows->GetItemAt(1), "itemclick");
    EXPECT_EQ(m_open.Get()->CurrentSpeedRow(), "lce150SpeedUpInPlayer");
    EXPECT_FLOAT_EQ(m_open.Get()->Player().GetRate(), 1.5f);

    // Pausing and playing again keeps the rate; so does a new player window.
    Player()->GetPaintManager().SendNotify(PlayerControl("btnPlayOrPauseInPlayer"), "click");
    EXPECT_EQ(PlayerControl("btnPlayOrPauseInPlayer")->GetToolTip(), "播放");
    Player()->GetPaintManager().SendNotify(PlayerControl("btnPlayOrPauseInPlayer"), "click");
    EXPECT_EQ(PlayerControl("btnPlayOrPauseInPlayer")->GetToolTip(), "暂停");
    EXPECT_FLOAT_EQ(m_open.Get()->Player().GetRate(), 1.5f);
    ASSERT_NE(CPlayerFrameWnd::Open(m_open, {entry}, "9001", true), nullptr);
    EXPECT_EQ(m_open.Get()->CurrentSpeedRow(), "lce150SpeedUpInPlayer");
    EXPECT_FLOAT_EQ(m_open.Get()->Player().GetRate(), 1.5f);
    // Back to normal for the other tests (the choice lives as long as the process).
    m_open.Get()->GetPaintManager().SendNotify(
        m_open.Get()->GetPaintManager().FindControl("btnSpeedUPInPlayer"), "click");
    for (WindowImplBase* window : CWindowRegistry::GetWindows()) {
        if (CControlUI* list = window->GetPaintManager().FindControl("lstSpeedUpInPlayer")) {
            window->GetPaintManager().SendNotify(
                static_cast<CListUI*>(list->GetInterface("List"))->GetItemAt(3), "itemclick");
        }
    }
    EXPECT_EQ(m_open.Get()->CurrentSpeedRow(), "lce100SpeedUpInPlayer");
}

TEST_F(PlayerTest, HtmlVideoWindowPlaysMediaFilesOnlyOneAtATime) {
    test::TempHome clips;
    const std::string clip = MakeClip(clips.Root(), "clip.mp4", 30);
    if (clip.empty()) GTEST_SKIP() << "ffmpeg is needed for the clip";
    // Neither a script scheme nor a document opens anything.
    for (const std::string& address :
         {std::string("javascript:alert(1)//.mp4"), "file://" + clips.Root() + "/notes.pdf"}) {
        m_boxTexts.clear();
        CShowHtmlVideoWnd::Open(address);
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{"该视频地址无法播放"}) << address;
        EXPECT_EQ(CShowHtmlVideoWnd::Current(), nullptr) << address;
    }
    CShowHtmlVideoWnd::Open("file://" + clip);
    CShowHtmlVideoWnd* first = CShowHtmlVideoWnd::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWindowText(), "视频展示");
    EXPECT_TRUE(first->Player().HasPlayer());
    auto* tab = static_cast<CTabLayoutUI*>(
        first->GetPaintManager().FindControl("tlyPlayVideoInPlayer")->GetInterface("TabLayout"));
    EXPECT_EQ(tab->GetCurSel(), 1);
    EXPECT_FALSE(KeepPicture(*first, "htmlvideo-window.png").empty());
    // Another video replaces the window.
    const auto firstLife = first->Lifetime();
    CShowHtmlVideoWnd::Open(clip);
    ASSERT_TRUE(WaitFor([&] { return firstLife.expired(); }, 5000));
    ASSERT_NE(CShowHtmlVideoWnd::Current(), nullptr);
    const auto secondLife = CShowHtmlVideoWnd::Current()->Lifetime();
    CShowHtmlVideoWnd::CloseOpen();
    EXPECT_EQ(CShowHtmlVideoWnd::Current(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return secondLife.expired(); }, 5000));
}

}  // namespace ts::test
