/*
 * Drives the application's warning box the way a user would and checks what each call returns.
 * Each case schedules a timer that runs inside the box's modal loop: it waits for the window
 * titled "应用提示", records what the box shows in a SeenBox, and clicks a real button. Calls come in
 * three ways: a warning with Cancel, a notice without it, and a warning with no owner. Cases cover
 * the code each button returns, the auto-answer hook that replaces the box, refusing a second
 * identical box while one is open, and answering -1 when the layout cannot be found.
 */
#include "windows/appwarningwnd.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "guitestenv.h"

namespace ts {
namespace {

// Filled from inside the modal loop and read after the Show call returns. found stays false when
// no box was seen.
struct SeenBox {
    bool found = false;
    std::string className;
    std::string text;
    bool hasCancel = false;
    bool modal = false;
    WindowImplBase* owner = nullptr;
};

// Once the box runs its modal loop, records what it shows and clicks `button` for real.
// A box that never appears or ignores the click is closed with 99, so the test fails
// instead of hanging.
void AnswerBoxWith(const std::string& button, SeenBox& seen) {
    // A zero-delay timer fires only once the event loop runs, and that is inside the box's modal
    // loop started by the Show call that follows.
    QTimer::singleShot(0, [button, &seen] {
        WindowImplBase* box = nullptr;
        test::WaitUntil([&] {
            box = CWindowRegistry::FindWindow("应用提示");
            return box != nullptr && box->IsModal() && box->GetWidget()->isVisible();
        });
        // With no box, found stays false and the caller's ASSERT_TRUE(seen.found) fails.
        if (box == nullptr) return;
        CPaintManagerUI& pm = box->GetPaintManager();
        seen.found = true;
        seen.className = box->GetWindowClassName();
        seen.modal = box->IsModal();
        seen.owner = box->GetOwner();
        seen.hasCancel = pm.FindControl("btnCancelInAppWarning") != nullptr;
        if (CControlUI* message = pm.FindControl("edtMessageInAppWarning")) {
            seen.text = message->GetText();
        }
        // When TESSALY_GRAB_DIR is set, a picture of the box, named after its kind and the button,
        // is saved there after events have been pumped for 150 ms.
        if (const char* dir = std::getenv("TESSALY_GRAB_DIR")) {
            test::PumpEvents(150);
            box->GetWidget()->grab().save(QString("%1/%2-%3.png")
                                              .arg(dir, seen.hasCancel ? "warning" : "notice")
                                              .arg(QString::fromStdString(button)));
        }
        // The lifetime handle is taken before the click, so the wait can tell the box is gone
        // without relying on its pointer.
        const auto life = box->Lifetime();
        test::ClickControl(pm.FindControl(button));
        if (!test::WaitUntil([&] { return life.expired() || !box->IsWindow(); }, 2000)) {
            box->Close(99);
        }
    });
}

enum class Way { Warning, Notice, Ownerless };

class AppWarningWndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_owner = std::make_unique<test::RecordingOwnerWnd>(test::WriteLayout(
            "owner.xml",
            R"(<Window size="600,400"><VerticalLayout bkcolor="#FFF5F5F5"/></Window>)"));
        ASSERT_NE(m_owner->Create(nullptr, "owner-of-boxes"), 0u);
        m_owner->ShowWindow();
    }
    // Clearing the auto-answer keeps it from carrying into the next test.
    void TearDown() override {
        CAppWarningWnd::SetAutoAnswer(nullptr);
        m_owner->Close();
        test::PumpEvents();
    }
    int Show(Way way, const std::string& text) {
        switch (way) {
            case Way::Warning:
                return CAppWarningWnd::ShowWarning(m_owner.get(), text);
            case Way::Notice:
                return CAppWarningWnd::ShowNotice(m_owner.get(), text);
            case Way::Ownerless:
                return CAppWarningWnd::ShowOwnerlessWarning(text);
        }
        return 0;
    }

    std::unique_ptr<test::RecordingOwnerWnd> m_owner;
};

// OK answers 1. Cancel and the close button answer 2. The notice has no Cancel button, and the
// ownerless warning has no owner.
TEST_F(AppWarningWndTest, ButtonsCloseTheBoxWithTheirCode) {
    const struct {
        Way way;
        const char* button;
        int code;
        bool hasCancel;
        bool owned;
    } cases[] = {
        {Way::Warning, "btnOkInAppWarning", 1, true, true},
        {Way::Warning, "btnCancelInAppWarning", 2, true, true},
        {Way::Warning, "closebtn", 2, true, true},
        {Way::Notice, "btnOkInAppWarning", 1, false, true},
        {Way::Notice, "closebtn", 2, false, true},
        {Way::Ownerless, "btnCancelInAppWarning", 2, true, false},
        {Way::Ownerless, "btnOkInAppWarning", 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " in way " + std::to_string(static_cast<int>(c.way)));
        // A newline and a long line check that the message is shown exactly as passed.
        const std::string text = "登录失效，请重新登录\n第二行 with a long tail of words to wrap";
        SeenBox seen;
        AnswerBoxWith(c.button, seen);
        EXPECT_EQ(Show(c.way, text), c.code);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.className, "DUIWarningFrame");
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(seen.text, text) << "the message is shown as it is";
        EXPECT_EQ(seen.hasCancel, c.hasCancel);
        EXPECT_EQ(seen.owner, c.owned ? m_owner.get() : nullptr);
        EXPECT_EQ(CWindowRegistry::FindWindow("应用提示"), nullptr) << "gone after the call";
    }
}

TEST_F(AppWarningWndTest, AutoAnswerReplacesTheBoxForTests) {
    std::vector<std::string> asked;
    CAppWarningWnd::SetAutoAnswer([&](const std::string& text) {
        asked.push_back(text);
        // The first question gets 2 and later ones get 1, so the returned codes show the hook
        // answered in order.
        return asked.size() == 1 ? 2 : 1;
    });
    EXPECT_EQ(CAppWarningWnd::ShowWarning(m_owner.get(), "退出登录"), 2);
    EXPECT_EQ(CAppWarningWnd::ShowNotice(nullptr, "未登录账号"), 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"退出登录", "未登录账号"}));

    CAppWarningWnd::SetAutoAnswer(nullptr);
    SeenBox seen;
    AnswerBoxWith("btnOkInAppWarning", seen);
    EXPECT_EQ(CAppWarningWnd::ShowNotice(m_owner.get(), "已恢复"), 1);
    EXPECT_TRUE(seen.found) << "the real box is back";
}

// Asked again for the same owner and text while it is open (a timer, a thread, another window):
// not stacked, the second caller gets Cancel; another text is its own box.
TEST_F(AppWarningWndTest, SameBoxIsNotStackedOnItself) {
    int again = 0, other = 0;
    int boxesAtOnce = 0;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(test::WaitUntil([] {
            WindowImplBase* box = CWindowRegistry::FindWindow("应用提示");
            return box != nullptr && box->IsModal();
        }));
        // The same owner and text while the first box is open returns kCancel at once. The
        // differing text then opens a second box in a nested loop. There the inner timer counts
        // two warning frames and closes the newest with kOk. After that, the remaining first box
        // is closed with kOk.
        again = CAppWarningWnd::ShowWarning(m_owner.get(), "下载失败");
        QTimer::singleShot(0, [&] {
            WindowImplBase* newest = nullptr;
            for (WindowImplBase* w : CWindowRegistry::GetWindows()) {
                if (w->GetWindowClassName() != "DUIWarningFrame") continue;
                ++boxesAtOnce;
                newest = w;
            }
            if (newest != nullptr) newest->Close(CAppWarningWnd::kOk);
        });
        other = CAppWarningWnd::ShowWarning(m_owner.get(), "另一个原因");
        CWindowRegistry::FindWindow("应用提示")->Close(CAppWarningWnd::kOk);
    });
    EXPECT_EQ(CAppWarningWnd::ShowWarning(m_owner.get(), "下载失败"), CAppWarningWnd::kOk);
    EXPECT_EQ(again, CAppWarningWnd::kCancel);
    EXPECT_EQ(other, CAppWarningWnd::kOk);
    EXPECT_EQ(boxesAtOnce, 2);
}

TEST_F(AppWarningWndTest, BoxWithoutItsLayoutIsNotShownAndAnswersMinusOne) {
    const std::string home =
        std::getenv("TESSALY_HOME") != nullptr ? std::getenv("TESSALY_HOME") : "";
    const std::string empty = test::WriteLayout("placeholder.txt", "");
    // TESSALY_HOME is pointed at a folder holding only an empty placeholder, so the box's layout
    // cannot be found. It is restored before the checks, so a failing check does not leave it
    // changed.
    setenv("TESSALY_HOME", empty.substr(0, empty.rfind('/')).c_str(), 1);
    const int code = CAppWarningWnd::ShowWarning(m_owner.get(), "无布局");
    setenv("TESSALY_HOME", home.c_str(), 1);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(CWindowRegistry::FindWindow("应用提示"), nullptr);
}

}  // namespace
}  // namespace ts
