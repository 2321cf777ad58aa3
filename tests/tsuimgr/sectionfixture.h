// The setting of the section tests (courses, download page, download centre): a main window
// started for a signed-in member against the demo service (sign-ins trusted), and small
// steps the tests repeat: putting operations, finding rows, starting downloads of the
// service's deterministic big files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "httpmgr/downloadlistitems.h"
#include "pages/listitemrecord.h"
#include "tsuimgr/mainwindowfixture.h"

namespace ts {
struct PaperListItemInfo;
struct SubjectListItemInfo;
class DownloadedListUI;
class DownloadingListUI;
class DownloadSection;
}  // namespace ts

namespace ts::test {

// The 240-lesson course of the sample data (2023): lessons 1-20 free, 21-160 for signed-in
// members, 161-240 with a right; odd lessons up to 159 the demo member may download, even
// ones not; lesson 1 has a handout, lesson 20 none.
std::shared_ptr<SubjectListItemInfo> LongCourse();
// The paper of the sample data with that catalogue (all in the free list 501 of 10101); 624
// has a limit of one minute and four questions, single choice first, then multiple choice.
std::shared_ptr<PaperListItemInfo> Paper(const std::string& catalogId, bool activated = true);

class SectionTest : public MainWindowTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Puts one operation the way the routing does.
    uimgr::UPageParamPtr PutOp(std::int32_t type, const std::string& str1 = "",
                               const std::string& str2 = "", ListItemRecordPtr any1 = nullptr,
                               ListItemRecordPtr any2 = nullptr, bool flag = true);
    // A click or selection of a control of a row of the named list (nullptr: none such).
    CControlUI* RowControl(const std::string& list, int row, const std::string& name);
    void Click(CControlUI* control);
    int RowCount(const std::string& list);

    DownloadingListUI* Downloading();
    DownloadedListUI* Downloaded();
    DownloadSection& Downloads();

    // The service's deterministic file of `bytes` bytes, and whether a local file holds
    // exactly its bytes.
    std::string BigFileUrl(std::int64_t bytes) const;
    static bool HoldsBigFileBytes(const std::string& path, std::int64_t bytes);
    // Starts a video download of a big file and shows it as a downloading row.
    DownloadingListItemInfo StartBigDownload(std::int64_t bytes, const std::string& name,
                                             const std::string& cwid);
    // A downloaded row of that course ware whose file (in the download folder) holds "old".
    DownloadedListItemInfo AddDownloadedCopy(const std::string& cwid, const std::string& file);
    // Adds a fault at the service; "" on failure.
    std::string AddFault(const std::string& target, const std::string& kind,
                         const std::string& extra = "");
    void ClearFaults();
    // Fault rules the service still holds (a rule with a count goes once used up); -1 when
    // the service does not say.
    int FaultsLeft();
    // Waits until the service holds no fault rule: a rule with a count is dropped when the
    // request it delays arrives, so the request is then in flight.
    bool WaitForFaultsTaken(int timeoutMs = 10000);
    // Waits until no task-loading thread shows its tips any longer.
    bool WaitForTasks(int timeoutMs = 20000);

    std::unique_ptr<uimgr::CDuiFrameWnd> m_frame;
    std::vector<std::string> m_openedFiles;
    std::string m_downloadFolder;
};

}  // namespace ts::test
