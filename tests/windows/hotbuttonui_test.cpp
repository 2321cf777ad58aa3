/*
 * Tests the hot button control inside a small owner window built from markup: its class and
 * interface names, and its reaction to the pointer moving onto it. Each test builds a fresh owner
 * holding one hot button and one plain button, closes it afterwards and pumps events so it is
 * destroyed. The owner's CreateControl supplies the hot button, the recording base class keeps
 * each notification, and Hover drives real pointer moves so the tests read the notifications and
 * the button state that result.
 */
#include "windows/hotbuttonui.h"

#include <gtest/gtest.h>

#include <strings.h>
#include <QTest>

#include "guitestenv.h"

namespace ts {
namespace {

class HotButtonOwnerWnd : public test::RecordingOwnerWnd {
  public:
    using RecordingOwnerWnd::RecordingOwnerWnd;
    // strcasecmp matches the element name in any case; for any other class this override returns
    // nullptr and supplies no control.
    CControlUI* CreateControl(const std::string& cls) override {
        return strcasecmp(cls.c_str(), CHotButtonUI::kElementName) == 0 ? new CHotButtonUI
                                                                        : nullptr;
    }
};

class HotButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_owner = std::make_unique<HotButtonOwnerWnd>(test::WriteLayout(
            "hotbutton.xml",
            R"(<Window size="300,120"><HorizontalLayout inset="20,20,20,20" childpadding="40">
                 <HotButton name="btnSoundInTest" width="60" height="40" text="音量"/>
                 <Button name="btnOtherInTest" width="60" height="40" text="其他"/>
               </HorizontalLayout></Window>)"));
        // A zero handle means the window was not created; the assertion ends SetUp before m_hot is
        // looked up.
        ASSERT_NE(m_owner->Create(nullptr, "hotbutton-owner"), 0u);
        m_owner->ShowWindow();
        m_hot =
            dynamic_cast<CHotButtonUI*>(m_owner->GetPaintManager().FindControl("btnSoundInTest"));
        // dynamic_cast gives nullptr both when no control has that name and when it is not a
        // CHotButtonUI.
        ASSERT_NE(m_hot, nullptr) << "the element is created through CreateControl";
    }
    void TearDown() override {
        m_owner->Close();
        test::PumpEvents();
    }
    int HotNotifications() const {
        int n = 0;
        // The comparison adds 0 or 1, so only buttonhot notifications are counted.
        for (const auto& seen : m_owner->Received()) n += seen.type == "buttonhot";
        return n;
    }
    // Moves the pointer onto the button from the other one, as a user would.
    void Hover(CControlUI* target) {
        CControlUI* other = m_owner->GetPaintManager().FindControl("btnOtherInTest");
        // Starting on the other button makes the next move a fresh entry onto the target, even if
        // the pointer already rested there from an earlier test.
        QTest::mouseMove(other->GetWidget(), other->GetWidget()->rect().center());
        QTest::mouseMove(target->GetWidget(), target->GetWidget()->rect().center());
        // Delivers the queued moves and the notifications they cause before the caller checks
        // them.
        test::PumpEvents();
    }

    std::unique_ptr<HotButtonOwnerWnd> m_owner;
    CHotButtonUI* m_hot = nullptr;
};

TEST_F(HotButtonTest, AnswersItsNames) {
    EXPECT_EQ(m_hot->GetClass(), "HotButtonUI");
    EXPECT_EQ(m_hot->GetInterface("HotButton"), m_hot);
    EXPECT_EQ(m_hot->GetInterface("Button"), m_hot);
}

TEST_F(HotButtonTest, PointerEnteringSendsButtonHotAndMakesItHot) {
    Hover(m_hot);
    ASSERT_EQ(HotNotifications(), 1);
    EXPECT_EQ(m_owner->Received().back().sender, "btnSoundInTest");
    // Besides the notification, the hot bit must be set in the button's state.
    EXPECT_NE(m_hot->GetButtonState() & UISTATE_HOT, 0u);
}

TEST_F(HotButtonTest, DisabledButtonIgnoresThePointer) {
    m_hot->SetEnabled(false);
    Hover(m_hot);
    EXPECT_EQ(HotNotifications(), 0);
    // A disabled button must neither notify nor take the hot bit.
    EXPECT_EQ(m_hot->GetButtonState() & UISTATE_HOT, 0u);
}

}  // namespace
}  // namespace ts
