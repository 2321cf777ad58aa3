/*
 * Checks the menu-like popup window that is built from a layout file over a recording owner. The
 * tests cover its placement at an owner point or centred over the owner, and the order in which a
 * click or item click reaches the owner before the popup closes. They also cover survival through
 * a modal loop run by the owner's handler, closing on lost focus, refusal without a paint manager
 * or a readable layout, and the notification popup's own layout. Popup controls carry InTestPopup
 * in their names, so FromPopup can separate their notifications from those of the owner's own
 * button.
 */
#include "windows/popupwnd.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "guitestenv.h"
#include "windows/notifypopupwnd.h"

namespace ts {
namespace {

constexpr const char* kPopupLayout = R"(<Window size="160,96">
  <VerticalLayout bkcolor="#FFFFFFFF">
    <Button name="btnShareInTestPopup" height="30" text="分享"/>
    <List name="lstRowsInTestPopup">
      <ListLabelElement name="lceRowInTestPopup" height="30" text="第一行"/>
    </List>
  </VerticalLayout></Window>)";

bool IsPopupControl(const std::string& name) {
    return name.find("InTestPopup") != std::string::npos;
}

class PopupWndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_owner = std::make_unique<test::RecordingOwnerWnd>(test::WriteLayout(
            "popupowner.xml",
            R"(<Window size="640,420"><VerticalLayout bkcolor="#FFF5F5F5" inset="40,40,40,40">
                 <Button name="btnMoreInTest" width="80" height="30" text="更多"/>
               </VerticalLayout></Window>)"));
        ASSERT_NE(m_owner->Create(nullptr, "popup-owner"), 0u);
        m_owner->ShowWindow();
        ASSERT_TRUE(test::WaitUntil([this] { return m_owner->GetWidget()->isActiveWindow(); }));
        m_popupLayout = test::WriteLayout("popup.xml", kPopupLayout);
    }
    void TearDown() override {
        m_owner->Close();
        test::PumpEvents();
    }
    // Opens a popup at a point of the owner and waits until it is on screen and active.
    CPopupWnd* OpenPopup(POINT at) {
        // Allocated with new because the popup deletes itself on close; a failed open frees the
        // object by itself, as WithoutTheOwnersManagerItIsNotCreated checks.
        auto* popup = new CPopupWnd(m_popupLayout);
        if (!popup->OpenAt(m_owner.get(), &m_owner->GetPaintManager(), at)) return nullptr;
        m_owner->Watch(popup);
        // Waiting for activation matters: the popup closes when it loses focus, so each test must
        // start from a popup that has it.
        test::WaitUntil([popup] { return popup->GetWidget()->isActiveWindow(); });
        return popup;
    }
    std::vector<test::RecordingOwnerWnd::Seen> FromPopup() const {
        std::vector<test::RecordingOwnerWnd::Seen> seen;
        for (const auto& s : m_owner->Received()) {
            if (IsPopupControl(s.sender)) seen.push_back(s);
        }
        return seen;
    }

    std::unique_ptr<test::RecordingOwnerWnd> m_owner;
    std::string m_popupLayout;
};

TEST_F(PopupWndTest, OpensAtTheOwnersPointAsAMenuWindow) {
    CPopupWnd* popup = OpenPopup(POINT{40, 70});
    ASSERT_NE(popup, nullptr);
    const POINT expected = m_owner->ClientToScreen(POINT{40, 70});
    const RECT rect = popup->GetWindowRect();
    EXPECT_EQ(rect.left, expected.x);
    EXPECT_EQ(rect.top, expected.y);
    // 160 is the width from the size attribute of the popup layout.
    EXPECT_EQ(rect.Width(), 160);
    EXPECT_EQ(popup->GetWindowText(), "MenuWnd");
    EXPECT_EQ(popup->GetWindowClassName(), "XMLWnd");
    EXPECT_EQ(popup->GetOwner(), m_owner.get());
    popup->Close();
}

TEST_F(PopupWndTest, ClickAndItemClickGoToTheOwnerFirstThenThePopupCloses) {
    const struct {
        const char* control;
        const char* type;
    } cases[] = {{"btnShareInTestPopup", "click"}, {"lceRowInTestPopup", "itemclick"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // Received keeps growing across loop iterations, so each case compares against the count
        // taken before its own popup opened.
        const size_t before = FromPopup().size();
        CPopupWnd* popup = OpenPopup(POINT{40, 70});
        ASSERT_NE(popup, nullptr);
        const auto life = popup->Lifetime();
        test::ClickControl(popup->GetPaintManager().FindControl(c.control));
        // Using a control closes and deletes the popup; the expired weak handle shows it went away
        // on its own.
        EXPECT_TRUE(test::WaitUntil([&] { return life.expired(); })) << "deletes itself";
        const auto seen = FromPopup();
        // Exactly one forwarded notification per use, and its type follows the control: the button
        // gives click, the list element itemclick.
        ASSERT_EQ(seen.size(), before + 1);
        EXPECT_EQ(seen.back().type, c.type);
        EXPECT_EQ(seen.back().sender, c.control) << "the sender is the popup's own control";
        EXPECT_TRUE(seen.back().popupOpen) << "handed on before the popup closed";
    }
}

TEST_F(PopupWndTest, StaysAliveWhileTheOwnersHandlerRunsAModalLoop) {
    CPopupWnd* popup = OpenPopup(POINT{40, 70});
    ASSERT_NE(popup, nullptr);
    const auto life = popup->Lifetime();
    // Like a message box: the owner takes the focus and runs a nested loop for a while.
    m_owner->onNotify = [this] {
        m_owner->GetWidget()->activateWindow();
        test::PumpEvents(300);
    };
    test::ClickControl(popup->GetPaintManager().FindControl("lceRowInTestPopup"));
    // Cleared so no later notification runs the nested loop again.
    m_owner->onNotify = nullptr;
    const auto seen = FromPopup();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.back().popupOpen) << "the popup outlived the owner's handler";
    EXPECT_TRUE(test::WaitUntil([&] { return life.expired(); })) << "and closed after it";
}

TEST_F(PopupWndTest, LosingTheFocusClosesItWithoutANotification) {
    auto* popup = new CPopupWnd(m_popupLayout);
    ASSERT_TRUE(popup->OpenCentered(m_owner.get(), &m_owner->GetPaintManager()));
    ASSERT_TRUE(test::WaitUntil([popup] { return popup->GetWidget()->isActiveWindow(); }));
    const RECT owner = m_owner->GetWindowRect();
    const RECT rect = popup->GetWindowRect();
    // The centres of popup and owner may differ by up to 2 pixels on either axis.
    EXPECT_NEAR((rect.left + rect.right) / 2, (owner.left + owner.right) / 2, 2) << "centred";
    EXPECT_NEAR((rect.top + rect.bottom) / 2, (owner.top + owner.bottom) / 2, 2);

    const auto life = popup->Lifetime();
    // Giving the owner the focus is enough to close the popup, and since no popup control was
    // used, nothing reaches the owner.
    m_owner->GetWidget()->activateWindow();
    EXPECT_TRUE(test::WaitUntil([&] { return life.expired(); }));
    EXPECT_TRUE(FromPopup().empty());
}

TEST_F(PopupWndTest, WithoutTheOwnersManagerItIsNotCreated) {
    auto* popup = new CPopupWnd(m_popupLayout);
    const auto life = popup->Lifetime();
    // Without the owner's paint manager the open fails and the popup frees itself before
    // returning, so the handle has already expired.
    EXPECT_FALSE(popup->OpenAt(m_owner.get(), nullptr, POINT{0, 0}));
    EXPECT_TRUE(life.expired()) << "freed at once";

    // A layout path that cannot be read makes the centred open fail and free the popup in the same
    // way.
    auto* broken = new CPopupWnd("/nonexistent/popup.xml");
    const auto brokenLife = broken->Lifetime();
    EXPECT_FALSE(broken->OpenCentered(m_owner.get(), &m_owner->GetPaintManager()));
    EXPECT_TRUE(brokenLife.expired());
}

TEST_F(PopupWndTest, NotifyPopupUsesItsShippedLayout) {
    auto* popup = new CNotifyPopupWnd;
    // CNotifyPopupWnd takes no layout path; a root control after opening shows that it loaded its
    // own layout.
    ASSERT_TRUE(popup->OpenAt(m_owner.get(), &m_owner->GetPaintManager(), POINT{300, 40}));
    EXPECT_NE(popup->GetPaintManager().GetRoot(), nullptr);
    // When TESSALY_GRAB_DIR is set, a picture of the popup is also saved there as notify.png after
    // 100 ms of event pumping.
    if (const char* dir = std::getenv("TESSALY_GRAB_DIR")) {
        test::PumpEvents(100);
        popup->GetWidget()->grab().save(QString("%1/notify.png").arg(dir));
    }
    popup->Close();
    test::PumpEvents();
}

}  // namespace
}  // namespace ts
