/*
 * Tests PlayMgr's play list of courseware entries: how entries are numbered, how selection is kept
 * within range, and how entries are looked up by id. Each test runs in a temporary home with a
 * GlobalMgr built from null arguments installed as the global instance.
 */
#include "player/playmgr.h"

#include <gtest/gtest.h>

#include "core/globalmgr.h"
#include "core/testenv.h"

namespace ts {
namespace {

using globalmgr::GlobalMgr;

// Online entries have no local path; offline ones get "/videos/<cwid>.mp4".
PlayItemInfo Entry(const std::string& cwid, bool online = true) {
    PlayItemInfo entry;
    entry.cwid = cwid;
    entry.name = "课件" + cwid;
    entry.online = online;
    entry.localPath = online ? "" : "/videos/" + cwid + ".mp4";
    return entry;
}

// Nobody is signed in, so loading asks the service nothing.
class PlayMgrTest : public ::testing::Test {
  protected:
    // Installing the store in SetUp and clearing it in TearDown keeps the global instance from
    // pointing at a destroyed fixture member between tests.
    void SetUp() override { GlobalMgr::SetInstance(&m_store); }
    void TearDown() override { GlobalMgr::SetInstance(nullptr); }

    test::TempHome m_home;
    GlobalMgr m_store{nullptr, nullptr};
    PlayMgr m_list;
};

// An entry with an empty id is refused with 0 and takes no number, so "b" still gets 2.
TEST_F(PlayMgrTest, AddNumbersFromOneAndSkipsEntriesWithoutId) {
    EXPECT_EQ(m_list.GetCurIndex(), 0);
    EXPECT_EQ(m_list.Add(Entry("a")), 1);
    EXPECT_EQ(m_list.Add(Entry("")), 0);
    EXPECT_EQ(m_list.Add(Entry("b")), 2);
    EXPECT_EQ(m_list.GetCurIndex(), 1);  // the first add made it current
    EXPECT_EQ(m_list.GetLastIndex(), 2);
    ASSERT_EQ(m_list.Items().size(), 2u);
    EXPECT_EQ(m_list.Items()[1].index, 2);
    m_list.Clear();
    EXPECT_EQ(m_list.GetCurIndex(), 0);
    EXPECT_EQ(m_list.GetLastIndex(), 0);
    EXPECT_EQ(m_list.Current(), nullptr);
}

// Asking for 0 or a negative index selects 1, and anything above the 3 entries selects 3.
TEST_F(PlayMgrTest, SelectKeepsInsideTheList) {
    for (const char* id : {"a", "b", "c"}) m_list.Add(Entry(id));
    const struct { int asked, current; } cases[] = {{2, 2}, {0, 1}, {-4, 1}, {3, 3}, {99, 3}};
    for (const auto& c : cases) {
        m_list.Select(c.asked);
        EXPECT_EQ(m_list.GetCurIndex(), c.current) << c.asked;
    }
    EXPECT_EQ(m_list.Current()->cwid, "c");
}

// With nobody signed in the online entry cannot be loaded, so its lookup fails. The offline entry
// is returned with its path and loaded still false.
TEST_F(PlayMgrTest, UnloadableOnlineEntriesAreRefusedOfflineOnesPlayAnyway) {
    m_list.Add(Entry("online"));
    m_list.Add(Entry("offline", false));
    PlayItemInfo out;
    EXPECT_FALSE(m_list.GetCoursewareInfoByCwid("online", out));
    ASSERT_TRUE(m_list.GetCoursewareInfoByCwid("offline", out));
    EXPECT_EQ(out.localPath, "/videos/offline.mp4");
    EXPECT_FALSE(out.loaded);
    EXPECT_FALSE(m_list.GetCoursewareInfoByCwid("missing", out));
}

}  // namespace
}  // namespace ts
