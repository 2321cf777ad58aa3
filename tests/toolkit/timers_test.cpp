// Window timers (WM_TIMER with the id) and control timers ("timer" notifications).
#include <gtest/gtest.h>

#include <QTest>

#include "testwindow.h"

namespace ts {
namespace {

// One named label inside a named root is enough for a control to own a timer and for the root to
// remove that control.
const char* kSkin =
    R"(<Window size="200,100"><VerticalLayout name="root"><Label name="lbl"/></VerticalLayout></Window>)";

TEST(Timers, WindowTimerDeliversItsIdUntilKilled) {
    test::TestWnd wnd(kSkin);
    ASSERT_NE(wnd.Create(nullptr, "timers", 0, 0), 0u);
    std::vector<WPARAM> ticks;
    // WM_TIMER carries the timer id in wParam, and each tick is recorded.
    wnd.onMessage = [&](UINT msg, WPARAM w, LPARAM, bool& handled) -> LRESULT {
        if (msg == WM_TIMER) {
            ticks.push_back(w);
            handled = true;
        }
        return 0;
    };
    ASSERT_TRUE(wnd.SetTimer(11, 10));
    ASSERT_TRUE(wnd.SetTimer(13, 15));
    // Six ticks in total, with up to three seconds allowed, give both ids time to fire at least
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 6; }, 3000));
    EXPECT_NE(std::find(ticks.begin(), ticks.end(), 11u), ticks.end());
    EXPECT_NE(std::find(ticks.begin(), ticks.end(), 13u), ticks.end());
    EXPECT_TRUE(wnd.KillTimer(11));
    EXPECT_TRUE(wnd.KillTimer(13));
    // Killing an id that is already gone returns false.
    EXPECT_FALSE(wnd.KillTimer(13));
    const size_t seen = ticks.size();
    // 80 ms spans several periods of either timer, so any timer still running would have added
    // ticks.
    QTest::qWait(80);
    EXPECT_EQ(ticks.size(), seen);
}

TEST(Timers, ControlTimerSendsTimerNotificationsAndStopsWithTheControl) {
    test::TestWnd wnd(kSkin);
    ASSERT_NE(wnd.Create(nullptr, "timers2", 0, 0), 0u);
    CPaintManagerUI& pm = wnd.GetPaintManager();
    CControlUI* lbl = wnd.Find("lbl");
    ASSERT_NE(lbl, nullptr);
    int fired = 0;
    wnd.onNotify = [&](TNotifyUI& msg) {
        // Only notifications from lbl with id 7 are counted.
        if (msg.sType == "timer" && msg.pSender == lbl && msg.wParam == 7) ++fired;
    };
    ASSERT_TRUE(pm.SetTimer(lbl, 7, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired >= 3; }, 3000));
    ASSERT_TRUE(pm.KillTimer(lbl, 7));
    const int seen = fired;
    QTest::qWait(60);
    EXPECT_EQ(fired, seen);

    // Setting an id again restarts it; removing the control ends it without a stray tick.
    ASSERT_TRUE(pm.SetTimer(lbl, 7, 10));
    ASSERT_TRUE(pm.SetTimer(lbl, 7, 10));
    // The control is removed while its timer is set, with no KillTimer call, so any later tick
    // would come from the removal alone.
    static_cast<CContainerUI*>(wnd.Find("root"))->Remove(lbl);
    const int atRemoval = fired;
    QTest::qWait(60);
    EXPECT_EQ(fired, atRemoval);
}

}  // namespace
}  // namespace ts
