// Every control name the course, download and download-centre code looks up exists in the
// skins: the pages' own names, and the names of each row layout once a row is shown.
#include <gtest/gtest.h>

#include "pages/download/downloadsection.h"
#include "tsuimgr/sectionfixture.h"

namespace ts::test {

TEST_F(SectionTest, EveryNameTheSectionsLookUpIsInTheSkins) {
    DownloadingListItemInfo downloading;
    downloading.taskno = "t1";
    // Both lists of the download page need at least one row for the row checks below. Task t1
    // stays a downloading entry. Task t2 is first added as downloading and then reported finished
    // through the downloaded-video update.
    Downloads().AddDownloadingItems({downloading});
    DownloadedListItemInfo downloaded;
    downloaded.taskno = "t2";
    // The finished record is built from `downloaded` before `downloading.taskno` is reused for the
    // second downloading entry.
    auto finished = std::make_shared<DownloadedListItemInfo>(downloaded);
    downloading.taskno = "t2";
    Downloads().AddDownloadingItems({downloading});
    auto param = uimgr::NewPageParam();
    uimgr::SetUpdateType(param, uimgr::UT_HOMEPAGE_DOWNLOADEDVIDEO);
    uimgr::SetPageParam(finished, uimgr::PPK_ANYARG1, param);
    m_frame->Put(param);
    // Opening the course section fills the subject list, so its first row exists when it is looked
    // up next.
    PutOp(uimgr::UT_COURSE_INIT);
    // The subject button of row 0 carries that row's record. The record's first two text fields,
    // and the record itself, are what the class-list and class-download-list operations take.
    CControlUI* subject =
        RowControl("cbcCourseInfoInMainContent", 0, "btnSubjectNameInMainContent");
    // Without a first subject row the operations below would have no record to open, so the test
    // stops here.
    ASSERT_NE(subject, nullptr);
    const ListItemRecordPtr record = GetRowRecord(subject);
    PutOp(uimgr::UT_COURSE_CLASSLIST, record->TextField(0), record->TextField(1), record, record);
    PutOp(uimgr::UT_COURSE_CLASSDOWNLIST, record->TextField(0), record->TextField(1), record,
          record);
    // The download centre is opened, and its first download type's record is then used to fill the
    // item list. This makes the item-list rows exist for the checks below.
    PutOp(uimgr::UT_DOWNLOAD_INIT);
    CControlUI* type = RowControl("cdcDowntypeList", 0, "btnDowntypeName");
    ASSERT_NE(type, nullptr);
    PutOp(uimgr::UT_DOWNLOAD_DOWNITEMLIST, "", "", GetRowRecord(type));

    // These names are looked up on the pages themselves, not inside a row.
    const char* pageNames[] = {
        "lblOfflineBrowseInMainContent",
        "cbcOneLevelClassifyCoursePage",
        "cbcTwoLevelClassifyCoursePage",
        "cbcCourseInfoInMainContent",
        "cbcCourseVideo",
        "cbcDownloadVideoList",
        "tabCourseVideo",
        "lblCourseNameInCourseVideo",
        "optAllVideoInCourseVideo",
        "optDownloadVideoInCourseVideo",
        "btnDownloadDocumentInCourseVideo",
        "btnDownloadFileInCourseVideo",
        "btnSelectAllInCourseVideo",
        "btnMoreForCourseInSubCaption",
        "btnMoreForCourseInMainContent",
        "cdcDownloadingListInDownloadPage",
        "cdcDownloadedListInDownloadPage",
        "tabDownloadListInDownloadPage",
        "optDownloadingListInDownloadPage",
        "optDownloadedListInDownloadPage",
        "btnSelectAllForDownloadingInDownloadPage",
        "btnPauseForDownloadingInDownloadPage",
        "btnDownloadForDownloadingInDownloadPage",
        "btnDeleteForDownloadingInDownloadPage",
        "btnSelectAllForDownloadedInDownloadPage",
        "btnDeleteForDownloadedInDownloadPage",
        "cbcOneLevelClassifyDownloadCenterPage",
        "cdcTwoLevelClassifyDownloadCenterPage",
        "cdcDowntypeList",
        "cdcDownitemListInDownitemList",
        "lblDowntypeNameInDownitemList",
        "btnMoreForDownloadCenterInSubCaption",
        "btnMoreForDownloadCenterInMainContent",
    };
    // EXPECT rather than ASSERT, so one run reports every missing name, each tagged with its own
    // name.
    for (const char* name : pageNames) {
        EXPECT_NE(Find(*m_frame, name), nullptr) << name;
    }
    // Pairs a list control with the names its row layout must hold; they are searched only inside
    // a row of that list.
    struct RowNames {
        const char* list;
        std::vector<const char*> names;
    };
    const RowNames rows[] = {
        {"cbcOneLevelClassifyCoursePage", {"optOneLevelClassifyCourse"}},
        {"cbcTwoLevelClassifyCoursePage", {"optTwoLevelClassifyCourse"}},
        {"cbcCourseInfoInMainContent",
         {"btnSubjectNameInMainContent", "btnViewSubjectInMainContent",
          "btnDownloadSubjectInMainContent", "lceSubjectItemInMainContent"}},
        {"cbcCourseVideo",
         {"btnCoursePageInMainByImage", "lblCoursePageInMainForName",
          "btnCoursePageInMainForTeacher", "btnCoursePageInMainForDownload",
          "btnCoursePageInMainForCollect"}},
        {"cbcDownloadVideoList",
         {"lblClassNameInDownloadVideoList", "optSelectFileInDownloadVideoList"}},
        {"cdcDownloadingListInDownloadPage",
         {"lblItemTypeInDownloadPage", "lblItemNameInDownloadPage", "lblPItemNameInDownloadPage",
          "lblItemSizeInDownloadPage", "prgItemPrecentInDownloadPage",
          "lblItemStatusInDownloadPage", "btnItemOperateInDownloadPage",
          "btnDeleteItemInDownloadPage", "lceDownloadItemInDownloadPage",
          "optSelectItemInDownloadPage"}},
        {"cdcDownloadedListInDownloadPage",
         {"lblItemTypeForDownloadedInDownloadPage", "btnItemNameForDownloadedInDownloadPage",
          "lblPItemNameForDownloadedInDownloadPage", "lblItemStampForDownloadedInDownloadPage",
          "lblItemSizeForDownloadedInDownloadPage", "lblItemTimeForDownloadedInDownloadPage",
          "lblItemStatusForDownloadedInDownloadPage", "btnItemViewForDownloadedInDownloadPage",
          "btnDeleteItemForDownloadedInDownloadPage", "lceDownloadItemForDownloadedInDownloadPage",
          "optSelectItemForDownloadedInDownloadPage"}},
        {"cbcOneLevelClassifyDownloadCenterPage", {"optOneLevelClassifyCourseForDownloadCenter"}},
        {"cdcTwoLevelClassifyDownloadCenterPage", {"optTwoLevelClassifyCourseForDownloadCenter"}},
        {"cdcDowntypeList", {"btnDowntypeName", "btnViewDowntype", "lceDowntypeList"}},
        {"cdcDownitemListInDownitemList",
         {"lblDownitemTypeInDownitemList", "lblDownitemNameInDownitemList",
          "btnViewDownitemInDownitemList", "btnDownloadDownitemInDownitemList"}},
    };
    for (const RowNames& list : rows) {
        // An empty list has no row to search, so the test stops there and names the list, rather
        // than reporting every row name as missing.
        ASSERT_GT(RowCount(list.list), 0) << list.list;
        for (const char* name : list.names) {
            // Only the first row is searched.
            EXPECT_NE(RowControl(list.list, 0, name), nullptr) << list.list << ": " << name;
        }
    }
}

}  // namespace ts::test
