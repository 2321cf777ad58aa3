// The personal pages as a member uses them: signed in, 个人中心 → my courses → a course's
// videos; the play history → an entry plays in the player.
#include <gtest/gtest.h>
#include <json/json.h>

#include "e2e/clientfixture.h"

namespace ts::e2e {

namespace {


}  // namespace

// Adds the player window to the pictures grabbed from the base fixture.
class MineE2E : public SignedInE2E {
  protected:
    void GrabWindows(const std::string& base) override {
        ClientE2E::GrabWindows(base);
        Ui().Grab(kPlayer, base + "-player.png", true);
    }
};

TEST_F(MineE2E, MyCoursesLeadToACourseAndTheHistoryPlays) {
    ASSERT_TRUE(Ui().Click(kMain, "btnMineInSubCaption"));
    // The click only starts the page change, so the test waits for the my-courses button to be
    // shown before grabbing and clicking it.
    ASSERT_TRUE(Ui().WaitUntil(
        [&] { return Ui().Control(kMain, "btnMyCourseInMinePage")["visible"].asBool(); }));
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/mine-page-e2e.png"));
    ASSERT_TRUE(Ui().Click(kMain, "btnMyCourseInMinePage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcMyCourseInfoInMainContent") > 0; }));
    // The first course's name is read before clicking it, so the video page can be checked against
    // the course that was chosen.
    const std::string course =
        Ui().Control(kMain, "btnSubjectNameInMyMainContent", 0)["text"].asString();
    ASSERT_TRUE(Ui().Click(kMain, "btnSubjectNameInMyMainContent", 0));
    // Both must hold: the label names the chosen course, and at least one video row has loaded.
    ASSERT_TRUE(Ui().WaitUntil([&] {
        return Ui().Control(kMain, "lblCourseNameInCourseVideo")["text"].asString() == course &&
               Count("cbcCourseVideo") > 0;
    }));

    ASSERT_TRUE(Ui().Click(kMain, "btnHistoryInSubCaption"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcCourseListForHistory") > 0; }));
    ASSERT_TRUE(Ui().Click(kMain, "btnCoursewareNameInHistoryPage", 0));
    // The player gets 30 s to open, longer than the other waits here.
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kPlayer); }, 30000));
    ASSERT_TRUE(Ui().Click(kPlayer, "closebtn"));
    EXPECT_TRUE(Ui().WaitUntil([&] { return !Ui().WindowVisible(kPlayer); }));
}

}  // namespace ts::e2e
