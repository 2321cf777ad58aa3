// The course section against the demo service: the classification bars and subjects, a
// course's tiles and download list, the "more" popups, and the three ways of starting
// downloads with their rights, duplicates and file names.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "core/fileutil.h"
#include "core/globalmgr.h"
#include "core/testenv.h"
#include "httpmgr/downloadlistfile.h"
#include "httpmgr/homepagedatamgr.h"
#include "httpmgr/httpmgr.h"
#include "pages/classifybarui.h"
#include "pages/course/courseiteminfo.h"
#include "pages/course/downloadvideolistui.h"
#include "pages/download/downloadedlistui.h"
#include "pages/download/downloadinglistui.h"
#include "pages/download/downloadsection.h"
#include "pages/pagecontrols.h"
#include "pages/rowfill.h"
#include "toolkit/optionui.h"
#include "toolkit/tablayoutui.h"
#include "toolkit/windowregistry.h"
#include "tsuimgr/sectionfixture.h"

namespace ts::test {

namespace {

constexpr const char* kOneLevelBar = "cbcOneLevelClassifyCoursePage";
constexpr const char* kTwoLevelBar = "cbcTwoLevelClassifyCoursePage";
constexpr const char* kSubjects = "cbcCourseInfoInMainContent";
constexpr const char* kTiles = "cbcCourseVideo";
constexpr const char* kVideoRows = "cbcDownloadVideoList";

std::vector<std::string> ChildrenOf(const std::string& oneLevelId) {
    CourseClassListReply all;
    HomePageDataMgr::Instance().getAllCourseClass(all);
    std::vector<std::string> ids;
    for (const auto& item : all.courseClassList) {
        if (item.pId == oneLevelId) ids.push_back(item.id);
    }
    return ids;
}

int SubjectCount(const std::string& twoLevelId) {
    NetCourseListReply reply;
    HomePageDataMgr::Instance().getNetCourseList(twoLevelId, reply);
    int count = 0;
    for (const auto& group : reply.groups) count += static_cast<int>(group.size());
    return count;
}

// The record a handout download carries: the course ware's id and name.
std::shared_ptr<SubjectListItemInfo> Lesson(const std::string& id, const std::string& name) {
    auto lesson = std::make_shared<SubjectListItemInfo>();
    lesson->subjectId = id;
    lesson->subjectName = name;
    return lesson;
}

}  // namespace

class CourseSectionTest : public SectionTest {
  protected:
    // The selected button of a bar (its option), and its record's first two fields.
    std::vector<uimgr::UPageParam> m_ops;
    std::pair<std::string, std::string> SelectedIds(const std::string& bar) {
        for (int i = 0; i < RowCount(bar); ++i) {
            auto* row = FindControlAs<CContainerUI>(m_frame->GetPaintManager(), bar, "Container")
                            ->GetItemAt(i);
            CControlUI* option = FindInRow(row, bar == kOneLevelBar ? "optOneLevelClassifyCourse"
                                                                    : "optTwoLevelClassifyCourse");
            if (option && static_cast<COptionUI*>(option->GetInterface("Option"))->IsSelected()) {
                const ListItemRecordPtr record = GetRowRecord(option);
                return {record->TextField(0), record->TextField(1)};
            }
        }
        return {};
    }
    int SelectedTab(const std::string& name) {
        auto* tab = FindControlAs<CTabLayoutUI>(m_frame->GetPaintManager(), name, "TabLayout");
        return tab ? tab->GetCurSel() : -1;
    }
    // Opens the first subject of the shown list on the given tab.
    std::shared_ptr<SubjectListItemInfo> OpenFirstSubject(bool downloadTab) {
        CControlUI* name = RowControl(
            kSubjects, 0,
            downloadTab ? "btnDownloadSubjectInMainContent" : "btnSubjectNameInMainContent");
        if (name == nullptr) return nullptr;
        Click(name);
        return GetRowRecordAs<SubjectListItemInfo>(name);
    }
};

TEST_F(CourseSectionTest, BarsAndSubjectsFollowTheChosenClassifications) {
    const auto& oneLevel = m_frame->GetOneLevelClassify().courseClassList;
    ASSERT_GE(oneLevel.size(), 2u);
    const uimgr::UPageParamPtr init = PutOp(uimgr::UT_COURSE_INIT);
    EXPECT_EQ(init->strArg1, oneLevel[0].id);  // written back for the history
    EXPECT_EQ(SelectedTab("tabMainContent"), 1);
    EXPECT_EQ(SelectedTab("tabCoursePage"), 0);
    EXPECT_EQ(RowCount(kOneLevelBar), static_cast<int>(oneLevel.size()));
    EXPECT_EQ(SelectedIds(kOneLevelBar).first, oneLevel[0].id);
    const std::vector<std::string> children = ChildrenOf(oneLevel[0].id);
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(RowCount(kTwoLevelBar), static_cast<int>(children.size()));
    EXPECT_EQ(SelectedIds(kTwoLevelBar), std::make_pair(oneLevel[0].id, children[0]));
    EXPECT_EQ(RowCount(kSubjects), SubjectCount(children[0]));

    // A two-level button of another classification: both bars and the list follow it.
    const std::vector<std::string> second = ChildrenOf(oneLevel[1].id);
    ASSERT_GE(second.size(), 2u);
    PutOp(uimgr::UT_COURSE_CONTENT, oneLevel[1].id, second[1]);
    EXPECT_EQ(SelectedIds(kOneLevelBar).first, oneLevel[1].id);
    EXPECT_EQ(SelectedIds(kTwoLevelBar).second, second[1]);
    EXPECT_EQ(RowCount(kSubjects), SubjectCount(second[1]));

    // An id that is not in the list selects the first classification.
    const uimgr::UPageParamPtr unknown = PutOp(uimgr::UT_COURSE_CONTENT, "no-such-class");
    EXPECT_EQ(unknown->strArg1, oneLevel[0].id);
    EXPECT_EQ(SelectedIds(kOneLevelBar).first, oneLevel[0].id);
}

TEST_F(CourseSectionTest, SubjectOpensItsTilesAndItsDownloadList) {
    PutOp(uimgr::UT_COURSE_INIT);
    const auto subject = OpenFirstSubject(false);
    ASSERT_TRUE(subject);
    NetCourseReply videos;
    HomePageDataMgr::Instance().getNetCourse(subject->subjectId, "10001", videos);
    ASSERT_FALSE(videos.netCourseList.empty());
    EXPECT_EQ(SelectedTab("tabCoursePage"), 1);
    EXPECT_EQ(SelectedTab("tabCourseVideo"), 0);
    EXPECT_EQ(Find(*m_frame, "lblCourseNameInCourseVideo")->GetText(), subject->subjectName);
    EXPECT_FALSE(Find(*m_frame, "btnDownloadFileInCourseVideo")->IsVisible());
    ASSERT_EQ(RowCount(kTiles), static_cast<int>(videos.netCourseList.size()));
    EXPECT_EQ(RowControl(kTiles, 0, "lblCoursePageInMainForName")->GetText(),
              videos.netCourseList[0].netCourseName);
    EXPECT_EQ(RowControl(kTiles, 0, "btnCoursePageInMainForCollect")->GetText(),
              videos.netCourseList[0].isCollect ? "已藏" : "收藏");
    // Collecting from the tile shows the new state on the tile.
    CControlUI* collect = RowControl(kTiles, 0, "btnCoursePageInMainForCollect");
    Click(collect);
    EXPECT_EQ(collect->GetText(), videos.netCourseList[0].isCollect ? "收藏" : "已藏");
    Click(collect);
    EXPECT_EQ(collect->GetText(), videos.netCourseList[0].isCollect ? "已藏" : "收藏");
    m_boxTexts.clear();

    // The tab options carry the subject: the download tab lists the same videos.
    SendNotify(*m_frame, "selectchanged", Find(*m_frame, "optDownloadVideoInCourseVideo"));
    EXPECT_EQ(SelectedTab("tabCourseVideo"), 1);
    EXPECT_TRUE(Find(*m_frame, "btnDownloadFileInCourseVideo")->IsVisible());
    ASSERT_EQ(RowCount(kVideoRows), static_cast<int>(videos.netCourseList.size()));
    Click(Find(*m_frame, "btnSelectAllInCourseVideo"));
    EXPECT_EQ(Find(*m_frame, "btnSelectAllInCourseVideo")->GetText(), "反选");
    auto* rows = FindControlAs<DownloadVideoListUI>(m_frame->GetPaintManager(), kVideoRows,
                                                    "DownloadVideoList");
    EXPECT_EQ(rows->GetCheckedItems().size(), videos.netCourseList.size());
    EXPECT_EQ(rows->GetItemAt(0)->GetBkColor(), 0xffcce4fbu);
    Click(Find(*m_frame, "btnSelectAllInCourseVideo"));
    EXPECT_TRUE(rows->GetCheckedItems().empty());
}

TEST_F(CourseSectionTest, TickedVideosDownloadWhereTheRightAllows) {
    PutOp(uimgr::UT_COURSE_CLASSDOWNLIST, "101", "10101", LongCourse(), LongCourse());
    ASSERT_GE(RowCount(kVideoRows), 3);
    auto* rows = FindControlAs<DownloadVideoListUI>(m_frame->GetPaintManager(), kVideoRows,
                                                    "DownloadVideoList");
    for (int row : {0, 1, 2}) {
        CControlUI* box = RowControl(kVideoRows, row, "optSelectFileInDownloadVideoList");
        static_cast<COptionUI*>(box->GetInterface("Option"))->Selected(true, true);
        EXPECT_EQ(rows->GetItemAt(row)->GetBkColor(), 0xffcce4fbu);
    }
    const std::string denied = rows->GetRowRecordAt<DownloadVideoItemInfo>(1)->cwName;
    Click(Find(*m_frame, "btnDownloadFileInCourseVideo"));
    ASSERT_TRUE(WaitForTasks());
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{denied + "\n无权限下载"});
    ASSERT_EQ(Downloading()->GetRowCount(), 2);
    const std::vector<DownloadingListItemInfo> started = Downloading()->GetItems();
    EXPECT_EQ(started[0].cwid, "2023001");
    EXPECT_EQ(started[1].cwid, "2023003");
    EXPECT_EQ(started[0].subjectid, "2023");
    EXPECT_EQ(started[0].path, m_downloadFolder + "cw-2023001.mp4.vdownloading");
    EXPECT_EQ(Find(*m_frame, "optDownloadingListInDownloadPage")->GetText(), "下载中(2)");
    EXPECT_EQ(SelectedTab("tabMainContent"), 7);

    // The same video again while it is downloading.
    m_boxTexts.clear();
    PutOp(uimgr::UT_COURSE_CLASSDOWNLIST, "101", "10101", LongCourse(), LongCourse());
    rows = FindControlAs<DownloadVideoListUI>(m_frame->GetPaintManager(), kVideoRows,
                                              "DownloadVideoList");
    SetOptionSelected(RowControl(kVideoRows, 0, "optSelectFileInDownloadVideoList"), true);
    Click(Find(*m_frame, "btnDownloadFileInCourseVideo"));
    ASSERT_TRUE(WaitForTasks());
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"资源已下载"});
    EXPECT_EQ(Downloading()->GetRowCount(), 2);
}

TEST_F(CourseSectionTest, OneVideoReplacesItsDownloadedCopyOrSaysWhyNot) {
    const DownloadedListItemInfo old = AddDownloadedCopy("2023003", "cw-2023003.mp4");

    PutOp(uimgr::UT_COURSE_CLASSLIST, "101", "10101", LongCourse(), LongCourse());
    ASSERT_GE(RowCount(kTiles), 3);
    Click(RowControl(kTiles, 2, "btnCoursePageInMainForDownload"));
    EXPECT_TRUE(m_boxTexts.empty());
    // The copy stays until the new download is complete.
    EXPECT_EQ(Downloaded()->GetRowCount(), 1);
    EXPECT_TRUE(FileExists(old.path));
    ASSERT_EQ(Downloading()->GetRowCount(), 1);
    EXPECT_EQ(Downloading()->GetItems()[0].cwid, "2023003");
    EXPECT_EQ(Downloading()->GetItems()[0].cworder, 3);
    // The new download ends under the old file's name: the completion replaces that file.
    EXPECT_EQ(Downloading()->GetItems()[0].path, old.path + ".vdownloading");

    // Without the right the box names the video and the service's reason.
    PutOp(uimgr::UT_COURSE_CLASSLIST, "101", "10101", LongCourse(), LongCourse());
    const std::string name = RowControl(kTiles, 1, "lblCoursePageInMainForName")->GetText();
    Click(RowControl(kTiles, 1, "btnCoursePageInMainForDownload"));
    ASSERT_EQ(m_boxTexts.size(), 1u);
    EXPECT_EQ(m_boxTexts[0].rfind(name + "\n", 0), 0u) << m_boxTexts[0];
    EXPECT_GT(m_boxTexts[0].size(), name.size() + 1);
    EXPECT_EQ(Downloading()->GetRowCount(), 1);
}

TEST_F(CourseSectionTest, HandoutFileNameDropsTheBracketedPercentage) {
    const auto lesson = Lesson("2023001", "第一章 总论(35%)");
    lesson->litimg = "http://example.invalid/img/c.png";
    PutOp(uimgr::UT_COURSE_OPER_DOWNLOADINGDOCUMENT, "", "", lesson);
    ASSERT_TRUE(WaitForTasks());
    EXPECT_TRUE(m_boxTexts.empty());
    ASSERT_EQ(Downloading()->GetRowCount() + Downloaded()->GetRowCount(), 1);
    ASSERT_TRUE(WaitFor([&] { return Downloaded()->GetRowCount() == 1; }, 20000));
    const DownloadedListItemInfo done = Downloaded()->GetItems()[0];
    EXPECT_EQ(done.taskname, "第一章 总论(35%)讲义.");
    EXPECT_EQ(done.path, m_downloadFolder + "第一章 总论讲义..pdf");
    EXPECT_EQ(done.downloadtype, 1);
    EXPECT_EQ(done.status, "已下载100%");
    EXPECT_EQ(done.subjectlitimg, lesson->litimg);
    EXPECT_EQ(
        RowControl("cdcDownloadedListInDownloadPage", 0, "lblItemTypeForDownloadedInDownloadPage")
            ->GetText(),
        "讲义");
    EXPECT_EQ(ReadWholeFile(done.path).rfind("%PDF", 0), 0u);

    // A lesson without a handout: the service's reason.
    const auto exercise = Lesson("2023020", "习题课");
    PutOp(uimgr::UT_COURSE_OPER_DOWNLOADINGDOCUMENT, "", "", exercise);
    ASSERT_TRUE(WaitForTasks());
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"该课件暂无讲义"});
}

TEST_F(CourseSectionTest, ClosingWindowWaitsForItsTaskThreads) {
    // The worker's size request is slow: the download has started but its size is not known
    // when the window goes. The delay is taken (and the rule dropped) when that request
    // arrives, so once no rule is left the thread is past its last look at the window closing.
    ASSERT_FALSE(AddFault("/files/doc/", "delay", "&ms=1500&count=1").empty());
    const auto lesson = Lesson("2023001", "第一章 总论(35%)");
    PutOp(uimgr::UT_COURSE_OPER_DOWNLOADINGDOCUMENT, "", "", lesson);
    ASSERT_TRUE(WaitForFaultsTaken());
    m_frame.reset();
    // The download it started is kept for the next start, its size known or not.
    const std::vector<DownloadingListItemInfo> kept = LoadDownloadingList(GetDownloadingListPath());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].cwid, "2023001");
}

TEST_F(CourseSectionTest, AHandoutReplacesItsDownloadedCopyOnlyOnceComplete) {
    const auto downloadedCopy = [&](const std::string& cwid, const std::string& file) {
        return AddDownloadedCopy(cwid, file).path;
    };
    // The service refuses the lesson's handout: the copy the member has stays.
    const std::string kept = downloadedCopy("2023020", "习题课讲义..pdf");
    const auto exercise = Lesson("2023020", "习题课");
    PutOp(uimgr::UT_COURSE_OPER_DOWNLOADINGDOCUMENT, "", "", exercise);
    ASSERT_TRUE(WaitForTasks());
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"该课件暂无讲义"});
    ASSERT_EQ(Downloaded()->GetRowCount(), 1);
    EXPECT_TRUE(FileExists(kept));

    // A handout that starts leaves its copy, row and file, until it is complete: a download
    // that never completes (removed, failed, quit) loses nothing. Then the copy goes.
    const std::string replaced = downloadedCopy("2023001", "旧讲义.pdf");
    Downloaded()->SaveList();
    ASSERT_FALSE(AddFault("/files/", "throttle", "&rate=20000").empty());
    const auto lesson = Lesson("2023001", "第一章 总论");
    PutOp(uimgr::UT_COURSE_OPER_DOWNLOADINGDOCUMENT, "", "", lesson);
    // The start's thread may not have shown its tips yet: wait for its row instead.
    ASSERT_TRUE(WaitFor([&] { return Downloading()->GetRowCount() == 1; }, 20000));
    ASSERT_TRUE(WaitForTasks());
    EXPECT_EQ(Downloading()->GetItems()[0].cwid, "2023001");
    EXPECT_EQ(Downloaded()->GetRowCount(), 2);
    EXPECT_TRUE(FileExists(replaced));
    EXPECT_EQ(ReadDownloadedList(GetDownloadedListPath()).size(), 2u);

    ClearFaults();
    ASSERT_TRUE(WaitFor([&] { return Downloading()->GetRowCount() == 0; }, 30000));
    ASSERT_EQ(Downloaded()->GetRowCount(), 2);
    std::set<std::string> cwids;
    for (const DownloadedListItemInfo& row : Downloaded()->GetItems()) {
        cwids.insert(row.cwid);
        EXPECT_NE(row.path, replaced);
    }
    EXPECT_EQ(cwids, (std::set<std::string>{"2023001", "2023020"}));
    EXPECT_EQ(Find(*m_frame, "optDownloadedListInDownloadPage")->GetText(), "已下载(2)");
    EXPECT_FALSE(FileExists(replaced));
    EXPECT_TRUE(FileExists(kept));
    EXPECT_EQ(ReadDownloadedList(GetDownloadedListPath()).size(), 2u);
}

TEST_F(CourseSectionTest, QuittingWhileAHandoutStartsKeepsItsRow) {
    struct Quit {
        const char* how;
        std::function<void(uimgr::CDuiFrameWnd&)> quit;
    };
    const std::vector<Quit> quits = {
        {"the tray menu's exit", [](uimgr::CDuiFrameWnd& frame) { frame.ExitFromTray(); }},
        {"the close button", [](uimgr::CDuiFrameWnd& frame) {
             globalmgr::GlobalMgr::Instance().SetBool("exitapp", true);
             SendNotify(frame, "click", Find(frame, "closebtn"));
             globalmgr::GlobalMgr::Instance().SetBool("exitapp", false);
         }}};
    for (const Quit& q : quits) {
        SCOPED_TRACE(q.how);
        if (!m_frame) {
            m_frame = StartMainWindow();
            ASSERT_TRUE(m_frame);
        }
        // A copy downloaded before: the new download would replace it.
        const DownloadedListItemInfo copy = AddDownloadedCopy("2023001", "旧讲义.pdf");
        Downloaded()->SaveList();
        // The file server holds the worker's size query while the program quits.
        ASSERT_FALSE(AddFault("/files/doc/", "delay", "&ms=2000&count=1").empty());
        const auto lesson = Lesson("2023001", "第一章 总论");
        bool inFlight = false;
        QTimer::singleShot(0, [&] {
            PutOp(uimgr::UT_COURSE_OPER_DOWNLOADINGDOCUMENT, "", "", lesson);
            inFlight = WaitForFaultsTaken();
            q.quit(*m_frame);
        });
        m_frame->ShowModal();
        ASSERT_TRUE(inFlight) << "the size query never reached the service";
        // The lists were saved last with the row of the download that had started.
        const std::vector<DownloadingListItemInfo> saved =
            LoadDownloadingList(GetDownloadingListPath());
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].cwid, "2023001");
        EXPECT_EQ(saved[0].status, "暂停");
        // The copy it would have replaced stays, row and file.
        const std::vector<DownloadedListItemInfo> copies =
            ReadDownloadedList(GetDownloadedListPath());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].path, copy.path);
        EXPECT_TRUE(FileExists(copy.path));
        m_frame.reset();
        HTTPMgr::Instance().GetTaskManager().StopAllTasks();
        ClearFaults();
        RemovePath(GetDownloadingListPath());
        RemovePath(GetDownloadedListPath());
        RemovePath(saved[0].path);
        RemovePath(copy.path);
    }
}

TEST_F(CourseSectionTest, AThreadWaitingOnTheServiceAtCloseIsBrokenOffAndTouchesNothing) {
    // The window waits a short while only; the service holds the handout's address longer.
    uimgr::CDuiFrameWnd::SetTaskWaitLimit(std::chrono::milliseconds(100));
    ASSERT_FALSE(AddFault("downloadHandoutUrl", "delay", "&ms=5000&count=1").empty());
    const auto lesson = Lesson("2023001", "第一章 总论");
    PutOp(uimgr::UT_COURSE_OPER_DOWNLOADINGDOCUMENT, "", "", lesson);
    ASSERT_TRUE(WaitForFaultsTaken());  // the request is on its way
    const std::string finishedLine = "任务加载线程执行完成";
    const int finishedBefore = CountOccurrences(LogText(), finishedLine);
    const auto closing = std::chrono::steady_clock::now();
    m_frame.reset();
    uimgr::CDuiFrameWnd::SetTaskWaitLimit(std::chrono::seconds(30));
    // Its request was broken off after the wait, long before the service would have answered:
    // the thread ended while the window still waited, without a row, box or start.
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(4));
    EXPECT_GT(CountOccurrences(LogText(), finishedLine), finishedBefore);
    Pump(200);
    EXPECT_TRUE(m_boxTexts.empty());
    EXPECT_EQ(HTTPMgr::Instance().GetTaskManager().GetTaskCount(), 0u);
    EXPECT_TRUE(LoadDownloadingList(GetDownloadingListPath()).empty());
}

TEST_F(CourseSectionTest, MorePopupsListClassificationsAndChooseOne) {
    PutOp(uimgr::UT_COURSE_INIT);
    const auto& oneLevel = m_frame->GetOneLevelClassify().courseClassList;
    ASSERT_GE(oneLevel.size(), 2u);
    m_frame->SetOperationObserver([this](const uimgr::UPageParam& p) { m_ops.push_back(p); });
    Click(Find(*m_frame, "btnMoreForCourseInSubCaption"));
    WindowImplBase* popup = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (popup = CWindowRegistry::FindWindow("MenuWnd")) != nullptr; }));
    CControlUI* list = popup->GetPaintManager().FindControl("lstOpenMoreForCourse");
    ASSERT_NE(list, nullptr);
    auto* rows = static_cast<CContainerUI*>(list->GetInterface("Container"));
    ASSERT_EQ(rows->GetCount(), static_cast<int>(oneLevel.size()));
    EXPECT_EQ(popup->GetClientRect().Height(), 22 * static_cast<long>(oneLevel.size()));
    EXPECT_EQ(popup->GetClientRect().Width(), 130);
    // Choosing the second row shows that classification, as its bar button would.
    const auto life = popup->Lifetime();
    TNotifyUI msg;
    msg.sType = "itemclick";
    msg.pSender = rows->GetItemAt(1);
    popup->Notify(msg);
    ASSERT_FALSE(m_ops.empty());
    EXPECT_EQ(m_ops.back().eUpdateType, uimgr::UT_COURSE_CONTENT);
    EXPECT_EQ(m_ops.back().strArg1, oneLevel[1].id);
    EXPECT_TRUE(WaitFor([&] {
        Pump(20);
        return life.expired();
    }));
}

}  // namespace ts::test
