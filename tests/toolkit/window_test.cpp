// Windows: creation and "windowinit", nested modal loops, the quit request, key filters,
// the registry, and removing a row from inside its own click.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "testwindow.h"
#include "toolkit/screencompositing.h"

namespace ts {
namespace {

using test::TestWnd;

// The caption is the top 30 pixels, the height of "bar". The title label lies in that band beside
// a clickable button. The list and the edit serve the row and key tests.
const char* kWindowSkin = R"(<Window size="320,200" caption="0,0,0,30">
  <VerticalLayout name="root">
    <HorizontalLayout name="bar" height="30"><Label name="title" text="标题"/><Button name="closebtn" width="30"/></HorizontalLayout>
    <List name="list"/>
    <Edit name="edt" height="28"/>
  </VerticalLayout></Window>)";

// Counts the pixels whose alpha is below 255; a picture drawn fully opaque gives 0.
int TranslucentPixels(const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) count += qAlpha(picture.pixel(x, y)) < 255;
    }
    return count;
}

// Maps the centre of a control's widget into the coordinates of the window's widget, the point the
// mouse clicks below are sent to.
QPoint CentreInWindow(WindowImplBase& wnd, CControlUI* c) {
    QWidget* w = c->GetWidget();
    return w->mapTo(wnd.GetWidget(), w->rect().center());
}

// InitWindow runs inside Create, while "windowinit" from root appears only once events are
// drained. The window is found in the registry under its title, under "TestFrame" and by id. It is
// gone from the registry after Close and a drain.
TEST(Window, CreateRunsInitWindowThenQueuesWindowInit) {
    TestWnd wnd(kWindowSkin);
    const WindowId id = wnd.Create(nullptr, "初始化", UI_WNDSTYLE_FRAME, 0);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(wnd.events, (std::vector<std::string>{"InitWindow"}));
    test::Drain();
    ASSERT_EQ(wnd.events.size(), 2u);
    EXPECT_EQ(wnd.events[1], "windowinit:root");
    EXPECT_EQ(wnd.GetClientRect().right, 320);
    EXPECT_EQ(CWindowRegistry::FindWindow("初始化"), &wnd);
    EXPECT_EQ(CWindowRegistry::FindWindow("TestFrame"), &wnd);
    EXPECT_EQ(CWindowRegistry::FindWindowId("初始化"), id);
    wnd.Close(IDOK);
    test::Drain();
    EXPECT_FALSE(wnd.IsWindow());
    EXPECT_EQ(CWindowRegistry::FindWindow("初始化"), nullptr);
}

// A page that is never shown gets no widgets. Text set on l1 before it has a widget must appear
// once page 1 is selected and laid out.
TEST(Window, TabPagesGetTheirWidgetsWhenFirstShown) {
    TestWnd wnd(R"(<Window size="320,200"><TabLayout name="tab">
        <VerticalLayout name="p0"><Label name="l0" text="甲"/></VerticalLayout>
        <VerticalLayout name="p1"><Label name="l1" text="乙"/></VerticalLayout>
      </TabLayout></Window>)");
    ASSERT_NE(wnd.Create(nullptr, "分页", UI_WNDSTYLE_FRAME, 0), 0u);
    wnd.ShowWindow(true);
    test::Drain();
    EXPECT_TRUE(wnd.Find("l0")->HasWidget());
    EXPECT_FALSE(wnd.Find("l1")->HasWidget()) << "a page not shown yet costs no widgets";
    // Changes made meanwhile show once the page does.
    wnd.Find("l1")->SetText("丙");
    ASSERT_TRUE(wnd.Find<CTabLayoutUI>("tab")->SelectItem(1));
    test::Drain();
    ASSERT_TRUE(wnd.Find("l1")->HasWidget());
    EXPECT_TRUE(wnd.Find("l1")->GetWidget()->isVisible());
    EXPECT_FALSE(wnd.Find("l0")->GetWidget()->isVisible());
    EXPECT_GT(wnd.Find("l1")->GetPos().right, 0);
    EXPECT_EQ(wnd.Find("l1")->GetText(), "丙");
    wnd.Close(IDOK);
    test::Drain();
}

// Without a compositing manager translucent pixels come out black: the shadow gives way to a
// 1-pixel border in the window's border colour, and the window is opaque.
TEST(Window, ShadowOnlyWhereTheScreenComposites) {
    struct Case {
        bool composites;
        int margin;
    };
    // Without compositing the margin is 1 for the border; with compositing it is 6, the shadow
    // value. The host is therefore 202 or 212 pixels wide, while the client stays 200.
    for (const Case c : {Case{false, 1}, Case{true, 6}}) {
        SCOPED_TRACE(c.composites ? "compositing" : "no compositing");
        // Forces the answer to whether the screen composites; it is reset to nullopt at the end so
        // later tests see the real screen.
        SetScreenCompositesForTest(c.composites);
        TestWnd wnd(R"(<Window size="200,120" shadow="6" roundcorner="8,8" bordercolor="#FF336699">
            <VerticalLayout name="root" bkcolor="#FFFFFFFF"/></Window>)");
        ASSERT_NE(wnd.Create(nullptr, "阴影", 0, 0), 0u);
        wnd.ShowWindow();
        test::Drain();
        QWidget* host = wnd.GetWidget();
        EXPECT_EQ(host->size(), QSize(200 + 2 * c.margin, 120 + 2 * c.margin));
        EXPECT_EQ(wnd.GetClientRect().right, 200);
        if (!c.composites) {
            const QImage picture = host->grab().toImage();
            // The client spans x 1 to 200 inside a 1-pixel border. So (0,0) is the top-left
            // corner, (201,60) lies on the right edge and (100,121) lies on the bottom edge.
            for (const QPoint& p : {QPoint(0, 0), QPoint(201, 60), QPoint(100, 121)}) {
                EXPECT_EQ(picture.pixel(p), 0xff336699u) << p.x() << "," << p.y();
            }
            // (1,1) is the client's first pixel; with roundcorner 8 it would be cut away, but here
            // it must be white.
            EXPECT_EQ(picture.pixel(1, 1), 0xffffffffu) << "square client, no cut corners";
            EXPECT_EQ(TranslucentPixels(picture), 0);
        }
        wnd.Close(IDOK);
        test::Drain();
    }
    SetScreenCompositesForTest(std::nullopt);
}

// A window that may show a shadow later has an alpha channel from the start; while nothing
// composites, the parts its client leaves unpainted are opaque too, also without a border.
TEST(Window, WithoutCompositingNoPixelIsTranslucent) {
    SetScreenCompositesForTest(false);
    for (const char* skin :
         {R"(<Window size="200,120" roundcorner="8,8"><VerticalLayout/></Window>)",
          R"(<Window size="200,120" shadow="6"><VerticalLayout/></Window>)"}) {
        SCOPED_TRACE(skin);
        TestWnd wnd(skin);
        ASSERT_NE(wnd.Create(nullptr, "不透明", 0, 0), 0u);
        wnd.ShowWindow();
        wnd.Maximize();
        test::Drain();
        EXPECT_EQ(TranslucentPixels(wnd.GetWidget()->grab().toImage()), 0);
        wnd.Close(IDOK);
        test::Drain();
    }
    SetScreenCompositesForTest(std::nullopt);
}

// A compositing manager that starts or stops while windows are open switches every one of them
// between shadow and border; each client keeps its size, its limits and its place on screen.
TEST(Window, OpenWindowsFollowTheScreenAsItStartsOrStopsCompositing) {
    SetScreenCompositesForTest(false);
    const char* skin = R"(<Window size="200,120" mininfo="150,100" shadow="6" roundcorner="8,8"
        bordercolor="#FF336699"><VerticalLayout name="root" bkcolor="#FFFFFFFF"/></Window>)";
    // The two windows are placed apart, at 100,100 and 400,300, so each must keep its own client
    // position.
    TestWnd first(skin, "First"), second(skin, "Second");
    ASSERT_NE(first.Create(nullptr, "甲", 0, 0, 100, 100), 0u);
    ASSERT_NE(second.Create(nullptr, "乙", 0, 0, 400, 300), 0u);
    first.ShowWindow();
    second.ShowWindow();
    test::Drain();
    // The client positions are taken in the border state, with a margin of 1. Every later state
    // must put each client back at exactly these points.
    const QPoint firstClient = first.Find("root")->GetWidget()->mapToGlobal(QPoint());
    const QPoint secondClient = second.Find("root")->GetWidget()->mapToGlobal(QPoint());

    // Switching on, off and on again checks both directions, and that the shadow comes back after
    // a return to the border.
    for (const bool composites : {true, false, true}) {
        SCOPED_TRACE(composites ? "manager started" : "manager stopped");
        SetScreenCompositesForTest(composites);
        test::Drain();
        const int m = composites ? 6 : 1;
        for (auto [wnd, clientAt] : {std::pair{&first, firstClient}, {&second, secondClient}}) {
            QWidget* host = wnd->GetWidget();
            QWidget* client = wnd->Find("root")->GetWidget();
            EXPECT_EQ(host->size(), QSize(200 + 2 * m, 120 + 2 * m));
            // The minimum size from mininfo grows by the margin as well: 162x112 with the shadow,
            // 152x102 with the border.
            EXPECT_EQ(host->minimumSize(), QSize(150 + 2 * m, 100 + 2 * m));
            // The client sits at (m, m) inside the host, that is (6,6) with the shadow and (1,1)
            // with the border.
            EXPECT_EQ(client->geometry(), QRect(m, m, 200, 120));
            EXPECT_EQ(client->mapToGlobal(QPoint()), clientAt);
            EXPECT_EQ(client->mask().isEmpty(), !composites) << "rounded corners cut";
            const QImage picture = host->grab().toImage();
            if (composites) {
                // x 2 lies within the 6-pixel shadow ring, so that pixel must be partly
                // transparent. With the border, x 0 is the border line itself.
                EXPECT_LT(qAlpha(picture.pixel(2, 60)), 255) << "shadow";
            } else {
                EXPECT_EQ(picture.pixel(0, 60), 0xff336699u) << "border";
                EXPECT_EQ(TranslucentPixels(picture), 0);
            }
        }
    }
    SetScreenCompositesForTest(std::nullopt);
    first.Close(IDOK);
    second.Close(IDOK);
    test::Drain();
}

// The unclosed VerticalLayout makes the skin invalid. Create then returns 0, and ShowModal on the
// uncreated window returns UINT -1.
TEST(Window, BrokenSkinCreatesNothing) {
    TestWnd wnd("<Window><VerticalLayout></Window>");
    EXPECT_EQ(wnd.Create(nullptr, "坏", 0, 0), 0u);
    EXPECT_FALSE(wnd.IsWindow());
    EXPECT_EQ(wnd.ShowModal(), static_cast<UINT>(-1));
}

// Inner is created and run modal from outer's windowinit handler, so it runs inside outer's modal
// loop. A timer closes inner with 7; the handler then closes outer with 5. The recorded order
// shows the inner loop returns before the outer one.
TEST(Window, ModalLoopsNestAndReturnTheirCodes) {
    TestWnd outer(kWindowSkin), inner(kWindowSkin, "InnerFrame");
    ASSERT_NE(outer.Create(nullptr, "外层", 0, 0), 0u);
    std::vector<std::string> order;
    UINT innerCode = 0;
    outer.onNotify = [&](TNotifyUI& msg) {
        if (msg.sType != "windowinit") return;
        ASSERT_NE(inner.Create(&outer, "内层", UI_WNDSTYLE_DIALOG, 0), 0u);
        // ShowModal blocks until the window closes, so the close has to come from a timer started
        // before it.
        QTimer::singleShot(20, [&] {
            order.push_back("inner closes");
            EXPECT_TRUE(inner.IsModal());
            inner.Close(7);
        });
        innerCode = inner.ShowModal();
        order.push_back("inner returned");
        outer.Close(5);
    };
    const UINT outerCode = outer.ShowModal();
    order.push_back("outer returned");
    EXPECT_EQ(innerCode, 7u);
    EXPECT_EQ(outerCode, 5u);
    EXPECT_EQ(order,
              (std::vector<std::string>{"inner closes", "inner returned", "outer returned"}));
    EXPECT_FALSE(outer.IsWindow());
}

TEST(Window, QuitRequestEndsEveryModalLoop) {
    TestWnd outer(kWindowSkin), inner(kWindowSkin);
    ASSERT_NE(outer.Create(nullptr, "退出外层", 0, 0), 0u);
    UINT innerCode = 0;
    outer.onNotify = [&](TNotifyUI& msg) {
        if (msg.sType != "windowinit") return;
        ASSERT_NE(inner.Create(&outer, "退出内层", 0, 0), 0u);
        // One quit request with code 3 ends the inner loop and then the outer one, and both return
        // 3.
        QTimer::singleShot(10, [] { PostQuitMessage(3); });
        innerCode = inner.ShowModal();
    };
    EXPECT_EQ(outer.ShowModal(), 3u);
    EXPECT_EQ(innerCode, 3u);
    // The request is spent: a later modal loop runs normally.
    TestWnd after(kWindowSkin);
    ASSERT_NE(after.Create(nullptr, "之后", 0, 0), 0u);
    QTimer::singleShot(10, [&] { after.Close(9); });
    EXPECT_EQ(after.ShowModal(), 9u);
}

// Swallows the keys it is given.
class KeyEater : public IMessageFilterUI {
  public:
    // Only WM_KEYDOWN is recorded, and it is consumed only while eat is true.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) override {
        if (uMsg == WM_KEYDOWN) {
            seen.push_back(wParam);
            bHandled = eat;
        }
        return 0;
    }
    std::vector<WPARAM> seen;
    bool eat = true;
};

TEST(Window, KeysPassThePreFiltersBeforeEscCloses) {
    TestWnd wnd(kWindowSkin);
    ASSERT_NE(wnd.Create(nullptr, "按键", 0, 0), 0u);
    KeyEater eater;
    wnd.GetPaintManager().AddPreMessageFilter(&eater);
    UINT code = 0;
    // A zero-delay timer sends the keys once ShowModal's loop is running.
    QTimer::singleShot(0, [&] {
        QWindow* handle = wnd.GetWidget()->windowHandle();
        // The window's own filter (the default key handling) comes first; Return is left
        // alone by it and reaches ours, Up as well.
        QTest::keyClick(handle, Qt::Key_Return);
        QTest::keyClick(handle, Qt::Key_Up);
        EXPECT_EQ(eater.seen, (std::vector<WPARAM>{VK_RETURN, VK_UP}));
        EXPECT_TRUE(wnd.IsWindow());
        // Escape is handled by the window's own filter, which closes the window with IDCANCEL and
        // ends ShowModal.
        QTest::keyClick(handle, Qt::Key_Escape);
    });
    code = wnd.ShowModal();
    EXPECT_EQ(code, IDCANCEL);
    // wnd.keys shows that the window's own filter saw all three keys, including the two the
    // pre-filter then swallowed.
    EXPECT_EQ(wnd.keys, (std::vector<WPARAM>{VK_RETURN, VK_UP, VK_ESCAPE}));
}

// Each row's record is owned through a shared_ptr stored as the tag of the row's delete button. A
// weak_ptr shows whether the record was freed once its row went.
struct Rec {
    std::string name;
};

TEST(Window, RowRemovedFromItsOwnClickAndRecordFreed) {
    TestWnd wnd(kWindowSkin);
    ASSERT_NE(wnd.Create(nullptr, "删除", 0, 0), 0u);
    auto* list = wnd.Find<CListUI>("list");
    std::weak_ptr<Rec> watch;
    for (int i = 0; i < 3; ++i) {
        CDialogBuilder b;
        auto* row = static_cast<CContainerUI*>(b.Create(
            R"(<ListContainerElement height="30" layout="horizontal"><Label name="name"/><Button name="btnDelete" width="40"/></ListContainerElement>)",
            "", nullptr, &wnd.GetPaintManager()));
        auto record = std::make_shared<Rec>(Rec{"第" + std::to_string(i) + "行"});
        // The middle row's record is the one watched, since its button is the one clicked.
        if (i == 1) watch = record;
        row->FindSubControl("btnDelete")->SetTag(record);
        row->FindSubControl("name")->SetText(record->name);
        list->Add(row);
    }
    std::vector<std::string> removed;
    wnd.onNotify = [&](TNotifyUI& msg) {
        if (msg.sType != "click" || msg.pSender->GetName() != "btnDelete") return;
        auto record = msg.pSender->GetTag<Rec>();
        removed.push_back(record->name);
        // Finds the row that holds the clicked button and removes it while its own click
        // notification is still being delivered.
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* row = static_cast<CContainerUI*>(list->GetItemAt(i));
            if (row->FindSubControl("btnDelete") == msg.pSender) list->RemoveAt(i);
        }
        // The sender is still usable until the notification is over.
        EXPECT_EQ(msg.pSender->GetName(), "btnDelete");
    };
    wnd.ShowWindow();
    test::Drain();
    auto* row1 = static_cast<CContainerUI*>(list->GetItemAt(1));
    QPoint at = CentreInWindow(wnd, row1->FindSubControl("btnDelete"));
    QTest::mouseClick(wnd.GetWidget()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    // The name and count are checked right after the click; whether the record was freed is
    // checked only after events are drained.
    EXPECT_EQ(removed, (std::vector<std::string>{"第1行"}));
    EXPECT_EQ(list->GetCount(), 2);
    test::Drain();
    EXPECT_TRUE(watch.expired());

    // A click on the row itself (not on its button) reports the row.
    wnd.notes.clear();
    QTest::mouseClick(
        wnd.GetWidget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
        CentreInWindow(wnd,
                       static_cast<CContainerUI*>(list->GetItemAt(1))->FindSubControl("name")));
    ASSERT_FALSE(wnd.notes.empty());
    EXPECT_EQ(wnd.notes.back().sType, "itemclick");
    EXPECT_EQ(wnd.notes.back().pSender, list->GetItemAt(1));
    EXPECT_EQ(list->GetCurSel(), 1);
    wnd.Close();
    test::Drain();
}

TEST(Window, CaptionDragsExceptOverClickableControls) {
    TestWnd wnd(kWindowSkin);
    ASSERT_NE(wnd.Create(nullptr, "标题栏", 0, 0), 0u);
    wnd.ShowWindow();
    test::Drain();
    RECT titlePos = wnd.Find("title")->GetPos();
    RECT closePos = wnd.Find("closebtn")->GetPos();
    // At y 10 the title lies in the caption and drags the window, while the button over the
    // caption counts as client. Any point below the 30-pixel caption is client.
    EXPECT_EQ(wnd.OnNcHitTest(POINT{titlePos.left + 5, 10}), HTCAPTION);
    EXPECT_EQ(wnd.OnNcHitTest(POINT{closePos.left + 5, 10}), HTCLIENT);
    EXPECT_EQ(wnd.OnNcHitTest(POINT{20, 100}), HTCLIENT);
    EXPECT_EQ(wnd.GetPaintManager().FindControl(POINT{closePos.left + 5, 10}),
              wnd.Find("closebtn"));
    wnd.Close();
    test::Drain();
}

// Create binds the tray to wnd with message number 1127 and id 102. Each simulated click arrives
// as that message, with the id in wParam and the button message in lParam.
TEST(Tray, ClicksReachTheOwnerAndTheMenuReturnsTheChoice) {
    TestWnd wnd(kWindowSkin);
    ASSERT_NE(wnd.Create(nullptr, "托盘", 0, 0), 0u);
    std::vector<std::pair<WPARAM, LPARAM>> calls;
    wnd.onMessage = [&](UINT msg, WPARAM w, LPARAM l, bool& handled) -> LRESULT {
        if (msg == 1127) {
            calls.emplace_back(w, l);
            handled = true;
        }
        return 0;
    };
    CTrayIconUI tray;
    ASSERT_TRUE(tray.Create(&wnd, 1127, 102, "skins/appicon.png", "岚拓教育"));
    tray.Show();
    EXPECT_TRUE(tray.IsVisible());
    ASSERT_EQ(CTrayIconUI::GetIcons().size(), 1u);
    tray.SimulateClick(false);
    tray.SimulateClick(true);
    EXPECT_EQ(calls, (std::vector<std::pair<WPARAM, LPARAM>>{{102, WM_LBUTTONDOWN},
                                                             {102, WM_RBUTTONDOWN}}));

    // TrackPopupMenu blocks while the menu is open, so the choice is made from a timer started
    // before it, and the call returns that command.
    QTimer::singleShot(20, [] { EXPECT_TRUE(CTrayIconUI::ChooseOpenMenuCommand(1128)); });
    EXPECT_EQ(
        tray.TrackPopupMenu({{1129, "还原程序", true}, {0, "", true}, {1128, "退出程序", true}}),
        1128u);
    // Once the menu has closed, choosing a command returns false.
    EXPECT_FALSE(CTrayIconUI::ChooseOpenMenuCommand(1128));  // no menu open any more
    tray.Hide();
    // Hiding the icon takes it out of the icon list.
    EXPECT_TRUE(CTrayIconUI::GetIcons().empty());
    wnd.Close();
    test::Drain();
}

}  // namespace
}  // namespace ts
