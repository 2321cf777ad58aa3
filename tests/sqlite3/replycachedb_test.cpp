// One member's kept replies in their database file: the bound and the order replies go in,
// a file of the member's only, and a damaged file started afresh.
#include "sqlite3/replycachedb.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "core/testenv.h"

namespace ts {
namespace {

using test::TempHome;

// A text of exactly the given length, so each reply's size can be set exactly.
std::string Text(int bytes) {
    return std::string(static_cast<std::size_t>(bytes), 'x');
}

// The bound is 100 and each Put or Get stamps a use time. Two 40-byte replies take 80, and a third
// would make 120, so the reply used least recently goes.
TEST(ReplyCacheDb, BeyondTheBoundTheLeastRecentlyUsedRepliesGoFirst) {
    // Keys of one byte and texts of 39: each reply takes 40 of the bound of 100 bytes.
    struct Step {
        char op;  // 'p' put, 'g' get (marks it used)
        const char* key;
        int textBytes;
        std::int64_t at;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::set<std::string> left;
    } cases[] = {
        {"oldest goes", {{'p', "a", 39, 1}, {'p', "b", 39, 2}, {'p', "c", 39, 3}}, {"b", "c"}},
        {"a reply read is young again",
         {{'p', "a", 39, 1}, {'p', "b", 39, 2}, {'g', "a", 0, 3}, {'p', "c", 39, 4}},
         {"a", "c"}},
        {"a reply kept again replaces the old one and is young",
         {{'p', "a", 39, 1}, {'p', "b", 39, 2}, {'p', "a", 39, 3}, {'p', "c", 39, 4}},
         {"a", "c"}},
        {"as many go as the new one needs",
         {{'p', "a", 29, 1}, {'p', "b", 29, 2}, {'p', "c", 29, 3}, {'p', "d", 59, 4}},
         {"c", "d"}},
        {"one larger than the bound is not kept, nor is its older copy",
         {{'p', "a", 39, 1}, {'p', "b", 39, 2}, {'p', "a", 150, 3}},
         {"b"}},
    };
    // Worked case "as many go": three replies of 30 take 90. Adding d's 60 would make 150, and
    // dropping a still leaves 120, so b goes too, leaving c and d at 90. A reply of 151 can never
    // fit, so it is refused and the earlier a is dropped as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        auto db = ReplyCacheDb::Open(home.Root() + "/r.db", 100);
        ASSERT_NE(db, nullptr);
        for (const Step& step : c.steps) {
            if (step.op == 'p') {
                db->Put(step.key, Text(step.textBytes), step.at);
            } else {
                ASSERT_TRUE(db->Get(step.key, step.at).has_value());
            }
        }
        std::set<std::string> left;
        for (const char* key : {"a", "b", "c", "d"}) {
            // The final reads all use time 100, after every step, so the checks cannot change
            // which replies are already gone.
            if (db->Get(key, 100).has_value()) left.insert(key);
        }
        EXPECT_EQ(left, c.left);
        EXPECT_LE(db->Size(), 100);
    }
}

TEST(ReplyCacheDb, KeepsRepliesAcrossOpensInAFileOnlyItsUserReads) {
    TempHome home;
    // The file goes under tscaches, then the member, then data, inside the given root.
    const std::string path = ReplyCacheDb::PathOf(home.Root(), "m1");
    EXPECT_EQ(path, home.Root() + "/tscaches/m1/data/replycache.db");
    {
        auto db = ReplyCacheDb::Open(path);
        ASSERT_NE(db, nullptr);
        ASSERT_TRUE(db->Put("getNetCourse?netCourseId=7", R"({"status":"1","name":"会计"})", 42));
        // The log beside the file while it is open is as private as the file.
        struct stat log {};
        ASSERT_EQ(stat((path + "-wal").c_str(), &log), 0);
        EXPECT_EQ(log.st_mode & 0777, 0600u);
    }
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((home.Root() + "/tscaches/m1/data").c_str(), &info), 0);
    // The member's data folder is owner-only too, 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    auto again = ReplyCacheDb::Open(path);
    ASSERT_NE(again, nullptr);
    const auto reply = again->Get("getNetCourse?netCourseId=7", 50);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->text, R"({"status":"1","name":"会计"})");
    // The receive time given to Put comes back unchanged. The 50 passed to Get is a use time, not
    // a new receive time.
    EXPECT_EQ(reply->receivedMs, 42);
    EXPECT_GT(again->Size(), 0);
    // Clear empties the store: the size drops to 0 and the reply can no longer be read.
    EXPECT_TRUE(again->Clear());
    EXPECT_EQ(again->Size(), 0);
    EXPECT_FALSE(again->Get("getNetCourse?netCourseId=7", 60).has_value());
}

TEST(ReplyCacheDb, AFileThatIsNoDatabaseIsStartedAfresh) {
    TempHome home;
    const std::string path = home.Root() + "/data/replycache.db";
    std::filesystem::create_directories(home.Root() + "/data");
    // This text is long enough to look like a header but is not a database. Open must start the
    // file afresh instead of returning null, and the new file must work for Put and Get.
    std::ofstream(path) << "this is not a database, only some text that is long enough to "
                           "be taken for a header of one";
    auto db = ReplyCacheDb::Open(path);
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->Put("k", "{}", 1));
    EXPECT_TRUE(db->Get("k", 2).has_value());
}

}  // namespace
}  // namespace ts
