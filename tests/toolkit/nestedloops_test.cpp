// A row's click opens a modal box over its window; while the box's loop runs, the user goes on
// with the mouse: the window under the box takes no input (double clicks and wheel turns
// included), and what another window does meanwhile (empty the list, close the row's window)
// deletes nothing whose event is still on the stack.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "testwindow.h"
#include "toolkit/automationinput.h"
#include "toolkit/uiwait.h"

namespace ts {
namespace {

using test::TestWnd;

const char* kNestedSkin = R"(<Window size="360,240">
  <VerticalLayout name="root">
    <Button name="btnAct" height="30" text="操作"/>
    <List name="list"/>
  </VerticalLayout></Window>)";

void FillRows(TestWnd& wnd, int count) {
    auto* list = wnd.Find<CListUI>("list");
    for (int i = 0; i < count; ++i) {
        CDialogBuilder b;
        CControlUI* row = b.Create(
            R"(<ListContainerElement name="row" height="30"><Label name="lbl"/></ListContainerElement>)",
            "", nullptr, &wnd.GetPaintManager());
        row->SetUserData(std::to_string(i));
        list->Add(row);
    }
}

QPoint CentreIn(WindowImplBase& wnd, CControlUI* c) {
    QWidget* w = c->GetWidget();
    return w->mapTo(wnd.GetWidget(), w->rect().center());
}

void Click(WindowImplBase& wnd, CControlUI* c) {
    QTest::mouseClick(wnd.GetWidget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      CentreIn(wnd, c));
}

// Two ownerless windows as the player and the main window are; the player's row click opens
// a box owned by the player.
class NestedLoops : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(m_player.Create(nullptr, "播放窗口", 0, 0, 10, 10), 0u);
        ASSERT_NE(m_main.Create(nullptr, "主窗口", 0, 0, 400, 10), 0u);
        FillRows(m_player, 3);
        FillRows(m_main, 3);
        m_player.ShowWindow();
        m_main.ShowWindow();
        ASSERT_TRUE(test::WaitUntil([this] {
            return m_player.Find("row")->GetWidget()->isVisible() &&
                   m_main.Find("btnAct")->GetWidget()->isVisible();
        }));
        m_player.onNotify = [this](TNotifyUI& msg) {
            if (msg.sType == "itemclick") OnRowClick(msg);
        };
    }
    void TearDown() override {
        m_player.Close();
        m_main.Close();
        test::Drain();
    }

    // What the row's handler saw once its box returned.
    struct AfterBox {
        bool ran = false;
        bool senderAlive = false;
        bool widgetAlive = false;
        std::string senderName;
    };

    void OnRowClick(TNotifyUI& msg) {
        ++m_boxes;
        CControlUI* sender = msg.pSender;
        std::weak_ptr<void> life = sender->Lifetime();
        QPointer<QWidget> widget = sender->GetWidget();
        TestWnd box(kNestedSkin, "BoxFrame");
        ASSERT_NE(box.Create(&m_player, "提示", UI_WNDSTYLE_DIALOG, 0), 0u);
        QTimer::singleShot(0, [this, &box, sender] {
            ASSERT_TRUE(test::WaitUntil([&] { return box.GetWidget()->isVisible(); }));
            m_player.notes.clear();
            // The same row again: a quick second click and a wheel turn from the window system,
            // then the same as the program's own input (automation) gives them.
            QWindow* under = m_player.GetWidget()->windowHandle();
            const QPoint at = CentreIn(m_player, sender);
            QTest::mouseDClick(under, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, at);
            automation::DoubleClickMouse(under, at);
            automation::TurnWheel(under, at, -120);
            automation::PressKey(m_player.GetWidget(), Qt::Key_Return, "\r");
            m_inputUnderBox = static_cast<int>(m_player.notes.size());
            // Then a click in the other window, whose handler does what the test asks.
            Click(m_main, m_main.Find("btnAct"));
            test::Drain();
            if (box.IsWindow()) box.Close(IDOK);
        });
        box.ShowModal();
        m_after.ran = true;
        m_after.senderAlive = !life.expired();
        m_after.widgetAlive = !widget.isNull();
        if (m_after.senderAlive) m_after.senderName = sender->GetName();
    }

    TestWnd m_player{kNestedSkin, "PlayerFrame"};
    TestWnd m_main{kNestedSkin, "MainFrame"};
    int m_boxes = 0;
    int m_inputUnderBox = -1;
    AfterBox m_after;
};

TEST_F(NestedLoops, ListEmptiedUnderTheBoxOfItsOwnRowsClick) {
    m_main.onNotify = [this](TNotifyUI& msg) {
        if (msg.sType != "click" || msg.pSender->GetName() != "btnAct") return;
        m_main.Find<CListUI>("list")->RemoveAll();
        m_player.Find<CListUI>("list")->RemoveAll();
    };
    CControlUI* row = m_player.Find<CListUI>("list")->GetItemAt(1);
    std::weak_ptr<void> rowLife = row->Lifetime();
    Click(m_player, row);
    ASSERT_TRUE(m_after.ran);
    EXPECT_EQ(m_boxes, 1);
    EXPECT_EQ(m_inputUnderBox, 0) << "the window under its box took input";
    // The row left the list under the box, but its click was still being handled.
    EXPECT_TRUE(m_after.senderAlive);
    EXPECT_TRUE(m_after.widgetAlive);
    EXPECT_EQ(m_after.senderName, "row");
    EXPECT_EQ(m_player.Find<CListUI>("list")->GetCount(), 0);
    test::Drain();
    EXPECT_TRUE(rowLife.expired());
}

TEST_F(NestedLoops, WindowClosedUnderTheBoxOfItsOwnRowsClick) {
    m_main.onNotify = [this](TNotifyUI& msg) {
        if (msg.sType == "click" && msg.pSender->GetName() == "btnAct") m_player.Close(IDOK);
    };
    CControlUI* row = m_player.Find<CListUI>("list")->GetItemAt(0);
    std::weak_ptr<void> rowLife = row->Lifetime();
    Click(m_player, row);
    ASSERT_TRUE(m_after.ran);
    // Closing the window ended its box, and its controls stayed until the click was over.
    EXPECT_TRUE(m_after.senderAlive);
    EXPECT_TRUE(m_after.widgetAlive);
    EXPECT_FALSE(m_player.IsWindow());
    test::Drain();
    EXPECT_TRUE(rowLife.expired());
    EXPECT_EQ(m_player.GetWidget(), nullptr);
}

// A window's popup is a window inside the owner's: when the owner goes first, the popup is
// closed and destroyed with it, not left without a window and never freed.
TEST(OwnedWindows, APopupClosesAndIsDestroyedWithItsOwner) {
    struct Popup : TestWnd {
        using TestWnd::TestWnd;
        void OnFinalMessage(WindowId) override { *finished = true; }
        bool* finished = nullptr;
    };
    bool finished = false;
    TestWnd owner(kNestedSkin, "OwnerFrame");
    Popup popup(kNestedSkin, "PopupFrame");
    popup.finished = &finished;
    ASSERT_NE(owner.Create(nullptr, "拥有者", 0, 0), 0u);
    ASSERT_NE(popup.Create(&owner, "弹出", WS_POPUP, 0), 0u);
    owner.ShowWindow();
    popup.ShowWindow();
    std::weak_ptr<void> row = popup.Find("btnAct")->Lifetime();
    owner.Close();
    test::Drain();
    EXPECT_FALSE(owner.IsWindow());
    EXPECT_FALSE(popup.IsWindow());
    EXPECT_TRUE(finished) << "the popup was never destroyed";
    EXPECT_TRUE(row.expired());
}

}  // namespace
}  // namespace ts
