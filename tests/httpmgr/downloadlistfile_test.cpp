/*
 * Tests saving and loading the JSON files that hold the downloading and downloaded lists, the
 * place a finished row takes among the rows shown, and where both files are kept. Each fixture
 * test writes into the fixture's folder. Rows are saved through pointers and read back as values.
 * Checks look both at the raw JSON, read with ReadJsonFile, and at the loaded rows.
 * DownloadedRowPosition is checked on its own, with a hand-built list of shown rows.
 */
#include "httpmgr/downloadlistfile.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/fileutil.h"
#include "httpmgr/netfixture.h"
#include "httpmgr/tsjsonmgr.h"

namespace ts {
namespace {

class DownloadListFileTest : public test::NetTest {
  protected:
    std::string Path(const char* name) const { return Folder() + name; }
};

// A video row, type 0, with every member set. It includes a handout name that video rows must not
// save and a total of 5000000000, beyond 32-bit range.
DownloadingListItemInfo VideoRow() {
    DownloadingListItemInfo row;
    row.cwname = "第一讲";
    row.cwid = "cw1";
    row.cworder = 3;
    row.subjectname = "高等数学";
    row.subjectid = "s1";
    row.subjectlitimg = "http://h/s1.png";
    row.handoutname = "not saved for videos";
    row.downloadtype = 0;
    row.taskno = "t1";
    row.url = "http://h/v.mp4";
    row.path = "/d/v.mp4.vdownloading";
    row.taskname = "第一讲";
    row.totalfilesize = 5000000000;
    row.localfilesize = 1234;
    row.downloadpercent = 12.5;
    row.status = "1.50MB/s";
    return row;
}

TEST_F(DownloadListFileTest, DownloadingListRoundTripsAsPaused) {
    DownloadingListItemInfo video = VideoRow();
    DownloadingListItemInfo handout = VideoRow();
    handout.downloadtype = 1;
    handout.cwname = "not saved for documents";
    handout.handoutname = "讲义.pdf";
    handout.cworder = 0;
    // Only the video and offline rows are marked as transferring. The handout keeps its default,
    // and later loads as not resuming.
    video.resume = true;  // it was transferring
    // Started while the file server could not be reached: its size is not known yet.
    DownloadingListItemInfo offline = VideoRow();
    offline.taskno = "offline";
    offline.totalfilesize = -1;
    offline.localfilesize = 0;
    offline.downloadpercent = 0;
    offline.resume = true;
    const std::string path = Path("downloadinglist.json");
    ASSERT_TRUE(SaveDownloadingList(path, {&video, &handout, &offline}));
    EXPECT_EQ(video.status, "暂停");  // the rows in memory are paused too

    Json::Value file;
    ASSERT_EQ(ReadJsonFile(path, file), 0);
    const Json::Value& first = file["downloadinglist"][0];
    // Sizes are written as strings, so 5000000000 comes back exact, while the percent is a double
    // and the type an int.
    EXPECT_TRUE(first["totalfilesize"].isString());
    EXPECT_EQ(first["totalfilesize"].asString(), "5000000000");
    EXPECT_TRUE(first["downloadpercent"].isDouble());
    EXPECT_TRUE(first["downloadtype"].isInt());
    // Type-dependent members are dropped: a video row saves no handoutname and a document row no
    // cwname.
    EXPECT_FALSE(first.isMember("handoutname"));
    EXPECT_FALSE(file["downloadinglist"][1].isMember("cwname"));

    const auto rows = LoadDownloadingList(path);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].taskno, "offline");
    // The offline row's -1 total loads as 0, unknown, while its url and resume flag are kept.
    EXPECT_EQ(rows[2].totalfilesize, 0);
    EXPECT_EQ(rows[2].url, video.url);
    EXPECT_TRUE(rows[2].resume);
    EXPECT_EQ(rows[0].cwname, "第一讲");
    EXPECT_EQ(rows[0].handoutname, "");
    EXPECT_EQ(rows[0].cworder, 3);
    EXPECT_EQ(rows[0].subjectlitimg, "http://h/s1.png");
    EXPECT_EQ(rows[0].totalfilesize, 5000000000);
    EXPECT_EQ(rows[0].localfilesize, 1234);
    EXPECT_DOUBLE_EQ(rows[0].downloadpercent, 12.5);
    EXPECT_EQ(rows[0].status, "暂停");
    EXPECT_EQ(rows[1].handoutname, "讲义.pdf");
    EXPECT_EQ(rows[1].cwname, "");
    EXPECT_TRUE(rows[0].resume);
    EXPECT_FALSE(rows[1].resume);
    // A file of an older client, or one whose member is not a boolean, resumes nothing.
    file["downloadinglist"][0].removeMember("resume");
    file["downloadinglist"][2].removeMember("resume");
    file["downloadinglist"][1]["resume"] = "true";
    ASSERT_EQ(WriteJsonFile(path, file), 0);
    for (const DownloadingListItemInfo& row : LoadDownloadingList(path)) {
        EXPECT_FALSE(row.resume) << row.taskno;
    }

    // The last row removed: the file goes instead of holding an empty list.
    ASSERT_TRUE(SaveDownloadingList(path, {}));
    EXPECT_FALSE(PathExists(path));
}

TEST_F(DownloadListFileTest, LoadingRules) {
    const std::string path = Path("downloadinglist.json");
    // Rows in order: a Windows Temp path, a zero total, a -1 total, a type-2 row with a cwid, a
    // size that is not a number, and a valid row after it.
    test::WriteWholeFile(path, R"({"downloadinglist": [
        {"taskno": "a", "path": "C:\\Users\\u\\AppData\\Local\\Temp\\tscaches\\v.vdownloading",
         "totalfilesize": "10", "localfilesize": "1", "downloadpercent": 10, "downloadtype": 0},
        {"taskno": "zero", "totalfilesize": "0", "localfilesize": "0", "downloadtype": 0},
        {"taskno": "failed", "totalfilesize": "-1", "localfilesize": "7", "downloadtype": 1},
        {"taskno": "b", "path": "/home/u/v.vdownloading", "totalfilesize": "20",
         "localfilesize": "2", "downloadtype": 2, "cwid": "ignored"},
        {"taskno": "bad", "totalfilesize": "12a", "localfilesize": "0"},
        {"taskno": "after", "totalfilesize": "30", "localfilesize": "0"}]})");
    const auto rows = LoadDownloadingList(path);
    // "12a" is not a number, so loading stops at "bad". The earlier rows stay and "after" is
    // dropped.
    ASSERT_EQ(rows.size(), 4u);  // loading stops at "bad"
    // A tscaches path under AppData\Local\Temp is moved to AppData\Roaming, while the Linux path
    // in row 3 stays as written.
    EXPECT_EQ(rows[0].path, "C:\\Users\\u\\AppData\\Roaming\\tscaches\\v.vdownloading");
    // A size not known yet keeps its row, as unknown (0), whatever the file said.
    EXPECT_EQ(rows[1].taskno, "zero");
    EXPECT_EQ(rows[1].totalfilesize, 0);
    EXPECT_EQ(rows[2].taskno, "failed");
    EXPECT_EQ(rows[2].totalfilesize, 0);
    // The local size is kept even though the total is unknown.
    EXPECT_EQ(rows[2].localfilesize, 7);
    EXPECT_EQ(rows[3].taskno, "b");
    EXPECT_EQ(rows[3].path, "/home/u/v.vdownloading");
    EXPECT_EQ(rows[3].cwid, "");  // type-dependent members only for types 0 and 1

    test::WriteWholeFile(path, R"({"downloadinglist": [
        {"taskno": "ok", "totalfilesize": "5", "localfilesize": "1"},
        {"taskno": 7, "totalfilesize": "5", "localfilesize": "1"}]})");
    // A numeric taskno ends loading after the "ok" row.
    EXPECT_EQ(LoadDownloadingList(path).size(), 1u);  // a member of the wrong type stops it

    // An empty file, non-JSON text, a top-level array and a list given as an object all load as no
    // rows, and so does a file that doesn't exist.
    for (const char* broken : {"", "not json", "[1, 2]", R"({"downloadinglist": {}})"}) {
        test::WriteWholeFile(path, broken);
        EXPECT_TRUE(LoadDownloadingList(path).empty()) << broken;
    }
    EXPECT_TRUE(LoadDownloadingList(Path("missing.json")).empty());
}

TEST_F(DownloadListFileTest, DownloadedListKeepsSubjectsTogetherInOrder) {
    auto row = [](const char* subject, int order, const char* taskNo) {
        DownloadedListItemInfo info;
        info.subjectid = subject;
        info.cworder = order;
        info.taskno = taskNo;
        info.downloadtype = 0;
        info.totalfilesize = 100;
        // The stamp keeps its trailing newline through the save.
        info.downloadstamp = "2026-01-02 03:04:05\n";
        info.viewtime = "00:00:00";
        info.status = "已观看0%";
        return info;
    };
    const DownloadedListItemInfo a1 = row("A", 1, "a1"), a2 = row("A", 2, "a2"),
                                 b1 = row("B", 1, "b1"), a0 = row("A", 0, "a0");
    const std::string path = Path("downloadedlist.json");
    ASSERT_TRUE(SaveDownloadedList(path, {&a1, &a2, &b1, &a0}));

    // ReadDownloadedList returns the rows as saved, with members unchanged, while
    // LoadDownloadedList reorders them.
    const auto file = ReadDownloadedList(path);
    ASSERT_EQ(file.size(), 4u);
    EXPECT_EQ(file[0].downloadstamp, "2026-01-02 03:04:05\n");
    EXPECT_EQ(file[0].status, "已观看0%");
    EXPECT_EQ(file[0].totalfilesize, 100);

    std::vector<std::string> order;
    for (const auto& info : LoadDownloadedList(path)) {
        order.push_back(info.taskno);
    }
    // Placing the saved rows one by one by the rule tested below gives this order. a1 goes to the
    // top, a2 after it, b1 (a new subject) to the top, and a0 before A's first row.
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "a0", "a1", "a2"}));
}

TEST(DownloadedRowPositionTest, FinishedRowJoinsItsSubjectInOrder) {
    std::vector<DownloadedListItemInfo> shown;
    for (const auto& [subject, order] : std::vector<std::pair<const char*, int>>{
             {"B", 1}, {"S", 0}, {"S", 1}, {"S", 2}, {"S", 5}, {"C", 0}, {"", 0}}) {
        DownloadedListItemInfo row;
        row.subjectid = subject;
        row.cworder = order;
        shown.push_back(row);
    }
    std::vector<const DownloadedListItemInfo*> rows;
    for (const DownloadedListItemInfo& row : shown) {
        rows.push_back(&row);
    }
    struct Case {
        const char* subject;
        int order;
        int position;
    };
    // The result is the index the new row is inserted at, with -1 for the top. S3 goes in at 4,
    // just after S2 at index 3.
    for (const Case& c : std::vector<Case>{
             {"S", 3, 4},   // after S2, before S5
             {"S", 5, 5},   // an equal order goes after
             {"S", -4, 2},  // counts as 0: after S0
             {"C", 7, 6},
             {"B", 0, -1},  // before its subject's first row, which is the top
             {"T", 1, -1},  // a subject not shown yet goes to the top
             {"", 0, -1},   // so does a row without a subject, whatever is listed
         }) {
        EXPECT_EQ(DownloadedRowPosition(rows, c.subject, c.order), c.position)
            << c.subject << c.order;
    }
    // With no rows shown, a row goes to the top.
    EXPECT_EQ(DownloadedRowPosition({}, "S", 1), -1);
}

TEST_F(DownloadListFileTest, FilesLiveInTheMembersConfigFolder) {
    // Before login the downloading list sits in the shared alluser folder. Once loginsuccess and
    // memberid are set, the downloaded list sits under that member's id, and its folder is
    // expected to exist.
    EXPECT_NE(GetDownloadingListPath().find("/tscaches/alluser/config/downloadinglist.json"),
              std::string::npos);
    m_store.SetBool("loginsuccess", true);
    m_store.Set("memberid", "m7");
    EXPECT_NE(GetDownloadedListPath().find("/tscaches/m7/config/downloadedlist.json"),
              std::string::npos);
    EXPECT_TRUE(IsDirectory(GetParentPath(GetDownloadedListPath())));
}

}  // namespace
}  // namespace ts
