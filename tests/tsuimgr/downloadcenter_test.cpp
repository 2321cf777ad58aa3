// The download centre against the demo service: classifications and resource types, the
// resources with their icons, downloading one with and without the right, a second download
// of the same resource, and opening a downloaded one.
#include <gtest/gtest.h>

#include <strings.h>

#include "core/fileutil.h"
#include "core/testenv.h"
#include "httpmgr/downloadnames.h"
#include "httpmgr/homepagedatamgr.h"
#include "httpmgr/httpmgr.h"
#include "pages/download/downloadedlistui.h"
#include "pages/download/downloadinglistui.h"
#include "pages/downloadcenter/downloadcenteriteminfo.h"
#include "pages/pagecontrols.h"
#include "toolkit/tablayoutui.h"
#include "tsuimgr/sectionfixture.h"

namespace ts::test {

namespace {

// The type list and the resource list of the download page, by control name; RowCount and
// RowControl read their rows through these names.
constexpr const char* kTypes = "cdcDowntypeList";
constexpr const char* kItems = "cdcDownitemListInDownitemList";

// Asks the data manager whether the member may download the item, passing the item's id and extend
// value, and reports only the reply's result flag.
bool MayDownload(const DownitemInfo& item, const std::string& memberId) {
    ActionReply reply;
    HomePageDataMgr::Instance().isPriviDownloadAttr(item.id, memberId, "1", item.extend, reply);
    return reply.result;
}

}  // namespace

// Adds to SectionTest a walk over the download pages that collects every listed resource, a way to
// press a button in a given resource's row, and a read of the main tab's selection.
class DownloadCenterTest : public SectionTest {
  protected:
    // Every resource of every type of every classification, as the pages list them.
    std::vector<DownitemInfo> AllResources() {
        // Each PutOp replaces what the page lists, so each type is read from its row before the
        // resource list is filled for it. Every call also appends to m_icons, so calling this
        // twice doubles the icon pairs.
        std::vector<DownitemInfo> all;
        for (const auto& oneLevel : m_frame->GetOneLevelClassify().courseClassList) {
            for (const auto& child : m_frame->GetAllCourseClass().courseClassList) {
                // The full class list holds every level; matching pId keeps only the children of
                // this first-level classification.
                if (child.pId != oneLevel.id) continue;
                PutOp(uimgr::UT_DOWNLOAD_CONTENT, oneLevel.id, child.id);
                for (int t = 0; t < RowCount(kTypes); ++t) {
                    const auto type =
                        GetRowRecordAs<DowntypeInfo>(RowControl(kTypes, t, "btnDowntypeName"));
                    PutOp(uimgr::UT_DOWNLOAD_DOWNITEMLIST, oneLevel.id, child.id, type);
                    for (int i = 0; i < RowCount(kItems); ++i) {
                        all.push_back(*GetRowRecordAs<DownitemInfo>(
                            RowControl(kItems, i, "btnDownloadDownitemInDownitemList")));
                        // Pairs each resource's address with the background image of the type
                        // label in the same row, for the icon check in the first test.
                        m_icons.emplace_back(
                            all.back().attrAddress,
                            RowControl(kItems, i, "lblDownitemTypeInDownitemList")->GetBkImage());
                    }
                }
            }
        }
        return all;
    }
    // Shows the resources of the item's type and clicks one of its row's buttons.
    void ClickResource(const DownitemInfo& item, const std::string& button) {
        // Builds the type record from the item's own ids and type, so the resource list can be
        // shown without going through the type list's rows.
        auto type = std::make_shared<DowntypeInfo>();
        type->oneLevelId = item.oneLevelId;
        type->twoLevelId = item.twoLevelId;
        type->typeId = item.typeId;
        type->typeName = item.typeName;
        PutOp(uimgr::UT_DOWNLOAD_DOWNITEMLIST, item.oneLevelId, item.twoLevelId, type);
        // Rows are matched by resource id, not position. If no row matches, ADD_FAILURE marks the
        // test failed and nothing is clicked.
        for (int i = 0; i < RowCount(kItems); ++i) {
            CControlUI* control = RowControl(kItems, i, button);
            if (GetRowRecordAs<DownitemInfo>(control)->id == item.id) {
                Click(control);
                return;
            }
        }
        ADD_FAILURE() << "resource " << item.id << " not listed";
    }
    // Returns -1 when the tab layout is not found, so an expectation on the page index fails
    // instead of dereferencing null.
    int MainPage() {
        auto* tab =
            FindControlAs<CTabLayoutUI>(m_frame->GetPaintManager(), "tabMainContent", "TabLayout");
        return tab ? tab->GetCurSel() : -1;
    }

    std::vector<std::pair<std::string, std::string>> m_icons;  // address, icon of its row
};

TEST_F(DownloadCenterTest, OpensOnTheFirstClassificationAndListsTypesAndResources) {
    const uimgr::UPageParamPtr init = PutOp(uimgr::UT_DOWNLOAD_INIT);
    const auto& oneLevel = m_frame->GetOneLevelClassify().courseClassList;
    ASSERT_FALSE(oneLevel.empty());
    // The init op's first string argument carries the classification the page opened on, which
    // must be the first one listed.
    EXPECT_EQ(init->strArg1, oneLevel[0].id);
    EXPECT_EQ(RowCount("cbcOneLevelClassifyDownloadCenterPage"), static_cast<int>(oneLevel.size()));
    // Stays empty when the first classification has no child; querySubTitle is then asked about an
    // empty id.
    std::string firstChild;
    for (const auto& item : m_frame->GetAllCourseClass().courseClassList) {
        if (item.pId == oneLevel[0].id) {
            firstChild = item.id;
            break;
        }
    }
    // The type rows on screen must match what the data manager returns for the first child, the
    // one the page opened on.
    SubTitleReply types;
    HomePageDataMgr::Instance().querySubTitle(firstChild, types);
    EXPECT_EQ(RowCount(kTypes), static_cast<int>(types.downlaodList.size()));

    // Every resource row shows the PDF icon exactly for a ".pdf" address, in any case.
    ASSERT_FALSE(AllResources().empty());
    // Both flags must end up set, so a page that always picks the same icon cannot pass.
    bool sawPdf = false;
    bool sawOther = false;
    for (const auto& [address, icon] : m_icons) {
        // strcasecmp also makes ".PDF" match. For example, "docs/Notes.PDF" gives the file name
        // "Notes.PDF" and the extension ".PDF", which compares equal to ".pdf".
        const bool pdf = strcasecmp(GetExtension(GetFileName(address)).c_str(), ".pdf") == 0;
        (pdf ? sawPdf : sawOther) = true;
        EXPECT_EQ(icon, pdf ? ".\\download\\pdflogo_indownloadcenter.png"
                            : ".\\download\\pnglogo_indownloadcenter.png")
            << address;
    }
    EXPECT_TRUE(sawPdf && sawOther);
}

TEST_F(DownloadCenterTest, DownloadsAResourceOnlyWithTheRightAndOnlyOnce) {
    const std::vector<DownitemInfo> all = AllResources();
    const DownitemInfo* allowed = nullptr;
    const DownitemInfo* denied = nullptr;
    // Each item overwrites one of the two pointers, so they end on the last allowed and the last
    // denied resource. They point into all, which is not changed afterwards.
    for (const DownitemInfo& item : all) {
        (MayDownload(item, "10001") ? allowed : denied) = &item;
    }
    ASSERT_NE(allowed, nullptr);
    ASSERT_NE(denied, nullptr);

    // A denied resource shows exactly one box and queues no download.
    ClickResource(*denied, "btnDownloadDownitemInDownitemList");
    ASSERT_TRUE(WaitForTasks());
    ASSERT_EQ(m_boxTexts.size(), 1u);
    EXPECT_EQ(Downloading()->GetRowCount(), 0);

    // Throttling the file transfers keeps the download running, so it is still in the downloading
    // list for the checks and the clicks that follow.
    ASSERT_FALSE(AddFault("/files/", "throttle", "&rate=2000").empty());
    ClickResource(*allowed, "btnDownloadDownitemInDownitemList");
    ASSERT_TRUE(WaitForTasks());
    ASSERT_EQ(Downloading()->GetRowCount(), 1);
    const DownloadingListItemInfo row = Downloading()->GetItems().at(0);
    // While running, the task has a name built from the resource name, and a path made of the
    // download folder, the resource's file name and ".ddownloading".
    EXPECT_EQ(row.taskname, allowed->attrName + "资源.");
    EXPECT_EQ(row.downloadtype, 1);
    EXPECT_EQ(row.path, m_downloadFolder +
                            ResourceFileName(allowed->attrName, allowed->attrAddress) +
                            ".ddownloading");
    EXPECT_EQ(
        RowControl("cdcDownloadingListInDownloadPage", 0, "lblItemTypeInDownloadPage")->GetText(),
        "讲义");
    EXPECT_EQ(MainPage(), 7);  // the download page came to the front

    m_boxTexts.clear();
    // A second download click while the first is still running shows one box and adds no row.
    ClickResource(*allowed, "btnDownloadDownitemInDownitemList");
    ASSERT_TRUE(WaitForTasks());
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"资源已下载"});
    EXPECT_EQ(Downloading()->GetRowCount(), 1);

    // Viewing it before it is downloaded says so; once downloaded it opens.
    m_boxTexts.clear();
    ClickResource(*allowed, "btnViewDownitemInDownitemList");
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"资源未下载"});
    // Clearing the faults lifts the throttle. The row's operate button is then pressed twice, and
    // the wait allows up to 30000 ms for the row to reach the downloaded list.
    ClearFaults();
    Click(RowControl("cdcDownloadingListInDownloadPage", 0, "btnItemOperateInDownloadPage"));
    Click(RowControl("cdcDownloadingListInDownloadPage", 0, "btnItemOperateInDownloadPage"));
    ASSERT_TRUE(WaitFor([&] { return Downloaded()->GetRowCount() == 1; }, 30000));
    const DownloadedListItemInfo done = Downloaded()->GetItems().at(0);
    EXPECT_EQ(done.status, "已下载100%");
    // The saved file must match, byte for byte, what a direct HTTP GET of the resource address
    // returns.
    EXPECT_EQ(HTTPMgr::Get(allowed->attrAddress), ReadWholeFile(done.path));
    ClickResource(*allowed, "btnViewDownitemInDownitemList");
    EXPECT_EQ(m_openedFiles, std::vector<std::string>{done.path});

    // Downloading it again replaces the downloaded row and its file.
    ClickResource(*allowed, "btnDownloadDownitemInDownitemList");
    ASSERT_TRUE(WaitForTasks());
    // Both counts are checked, so the wait ends only when the new transfer has finished and its
    // row has replaced the old one.
    ASSERT_TRUE(WaitFor(
        [&] { return Downloaded()->GetRowCount() == 1 && Downloading()->GetRowCount() == 0; },
        30000));
    // The same path is read again, so the new download must have written over the earlier file.
    EXPECT_EQ(HTTPMgr::Get(allowed->attrAddress), ReadWholeFile(done.path));
}

}  // namespace ts::test
