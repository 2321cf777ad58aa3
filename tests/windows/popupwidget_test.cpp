/*
 * Checks the slider popup that opens over a control of a recording owner window: where it is
 * placed, how it takes its starting value from the target's tag, how slider changes reach the
 * owner, and that it closes itself once the pointer leaves. SetUp builds a fresh owner from a
 * small layout for each test and writes the widget's layout. Tests open the widget through Open
 * and follow its end through the weak handle from Lifetime, which expires once the widget has
 * deleted itself.
 */
#include "windows/popupwidget.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "guitestenv.h"

namespace ts {
namespace {

class PopupWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_owner = std::make_unique<test::RecordingOwnerWnd>(test::WriteLayout(
            "widgetowner.xml",
            R"(<Window size="640,420"><VerticalLayout bkcolor="#FF202020" inset="60,300,60,40">
                 <Button name="btnSoundInTest" width="30" height="30" text="音"/>
               </VerticalLayout></Window>)"));
        ASSERT_NE(m_owner->Create(nullptr, "widget-owner"), 0u);
        m_owner->ShowWindow();
        ASSERT_TRUE(test::WaitUntil([this] { return m_owner->GetWidget()->isActiveWindow(); }));
        m_target = m_owner->GetPaintManager().FindControl("btnSoundInTest");
        ASSERT_NE(m_target, nullptr);
        // Open reads the target's position, so the test first waits until layout has given the
        // button a real rectangle; until then its right edge is still 0.
        ASSERT_TRUE(test::WaitUntil([this] { return m_target->GetPos().right > 0; }));
        // The layout's own slider range of 20 to 60 lets the first test show that opening replaces
        // it.
        m_layout = test::WriteLayout(
            "widget.xml",
            R"(<Window size="200,40"><HorizontalLayout bkcolor="#FFFFFFFF" inset="10,12,10,12">
                 <Slider name="WidgetSlider" height="16" min="20" max="60"/>
               </HorizontalLayout></Window>)");
    }
    void TearDown() override {
        m_owner->Close();
        test::PumpEvents();
    }
    CPopupWidget* Open() {
        const RECT pos = m_target->GetPos();
        // The widget is allocated with new and deletes itself when it closes, so tests hold a raw
        // pointer and learn of its end only through Lifetime.
        auto* widget = new CPopupWidget;
        if (!widget->Open(m_layout, &m_owner->GetPaintManager(), m_target, POINT{pos.left, pos.top},
                          m_owner.get())) {
            return nullptr;
        }
        m_owner->Watch(widget);
        test::WaitUntil([widget] { return widget->GetWidget()->isVisible(); });
        return widget;
    }

    std::unique_ptr<test::RecordingOwnerWnd> m_owner;
    CControlUI* m_target = nullptr;
    std::string m_layout;
};

TEST_F(PopupWidgetTest, OpensJustAboveItsTargetWithTheTargetsValue) {
    m_target->SetTag(37);
    CPopupWidget* widget = Open();
    ASSERT_NE(widget, nullptr);
    CSliderUI* slider = widget->GetSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetMinValue(), 0) << "the layout's range is replaced";
    EXPECT_EQ(slider->GetMaxValue(), 100);
    // With the tag set to 37, the slider starts at 37 within the fixed range of 0 to 100.
    EXPECT_EQ(slider->GetValue(), 37);

    const RECT target = m_target->GetPos();
    // The anchor is the target's top-left corner in screen coordinates; the widget's bottom-left
    // corner lands on it, so the widget sits directly above the button.
    const POINT anchor = m_owner->ClientToScreen(POINT{target.left, target.top});
    const RECT rect = widget->GetWindowRect();
    EXPECT_EQ(rect.left, anchor.x);
    EXPECT_EQ(rect.bottom, anchor.y) << "its bottom edge meets the target's top";
    EXPECT_EQ(widget->GetWindowClassName(), "PopupWdiget");
    EXPECT_EQ(widget->GetWindowText(), "PopupWdiget");
    widget->Close();
}

TEST_F(PopupWidgetTest, SliderChangesReachTheOwnerTaggedWithTheKind) {
    m_target->SetTag(10);
    CPopupWidget* widget = Open();
    ASSERT_NE(widget, nullptr);
    CSliderUI* slider = widget->GetSlider();
    QWidget* track = slider->GetWidget();
    ASSERT_TRUE(test::WaitUntil([track] { return track->width() > 0; }));
    // A click three quarters of the way along the track, starting from 10 in a range of 0 to 100,
    // should move the value past 50.
    QTest::mouseClick(track, Qt::LeftButton, Qt::NoModifier,
                      QPoint(track->width() * 3 / 4, track->height() / 2));
    test::PumpEvents();
    bool forwarded = false;
    for (const auto& seen : m_owner->Received()) {
        // The owner records every notification; the slider's valuechanged must be among them, sent
        // under the slider's own name from the layout.
        forwarded |= seen.type == "valuechanged" && seen.sender == "WidgetSlider";
    }
    EXPECT_TRUE(forwarded);
    EXPECT_EQ(slider->GetTag(), static_cast<UINT_PTR>(CPopupWidget::kKindSlider));
    EXPECT_GT(slider->GetValue(), 50);
    widget->Close();
}

TEST_F(PopupWidgetTest, ClosesWhenThePointerLeavesIt) {
    CPopupWidget* widget = Open();
    ASSERT_NE(widget, nullptr);
    const auto life = widget->Lifetime();
    QWidget* inside = widget->GetSlider()->GetWidget();
    QTest::mouseMove(inside, inside->rect().center());
    test::PumpEvents();
    ASSERT_FALSE(life.expired()) << "the pointer inside keeps it open";
    // Without a window system the pointer cannot cross from one window to another; the
    // widget gets the leave event the window system would send.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget->GetWidget(), &leave);
    EXPECT_TRUE(test::WaitUntil([&] { return life.expired(); })) << "closed and deleted";
}

}  // namespace
}  // namespace ts
