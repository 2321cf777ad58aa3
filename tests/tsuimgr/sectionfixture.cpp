/*
 * Provides the setting for the section tests. SetUp turns off the service's session check, signs
 * in, deletes the saved downloading and downloaded list files and empties the download folder, all
 * before the window starts. TearDown stops every download task before destroying the window and
 * then clears faults at the service. The helpers find lists and rows by name through the frame's
 * paint manager and put operations straight into the frame. They also build download items against
 * the service's generated big files and read back the fault rules the service still holds.
 */
#include "tsuimgr/sectionfixture.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>

#include <json/json.h>

#include "core/fileutil.h"
#include "core/globalmgr.h"
#include "httpmgr/downloadlistfile.h"
#include "httpmgr/httpmgr.h"
#include "pages/course/courseiteminfo.h"
#include "pages/download/downloadedlistui.h"
#include "pages/download/downloadfolder.h"
#include "pages/download/downloadinglistui.h"
#include "pages/download/downloadsection.h"
#include "pages/exam/examiteminfo.h"
#include "pages/pagecontrols.h"
#include "pages/recordrows.h"
#include "toolkit/containerui.h"

namespace ts::test {

std::shared_ptr<SubjectListItemInfo> LongCourse() {
    // Only ids and name are set; every other field keeps its default.
    auto course = std::make_shared<SubjectListItemInfo>();
    course->oneLevelId = "101";
    course->twoLevelId = "10101";
    course->subjectId = "2023";
    course->subjectName = "初级会计实务 全程班（240讲）";
    return course;
}

std::shared_ptr<PaperListItemInfo> Paper(const std::string& catalogId, bool activated) {
    auto paper = std::make_shared<PaperListItemInfo>();
    paper->oneLevelId = "101";
    paper->twoLevelId = "10101";
    paper->paperTypeId = "1";
    paper->paperListId = "501";
    paper->catalogId = catalogId;
    // The name is the prefix followed by the catalogue id, e.g. 624 gives the prefix then "624".
    paper->catalogName = "试卷" + catalogId;
    paper->result = activated;
    return paper;
}

void SectionTest::SetUp() {
    MainWindowTest::SetUp();
    // The session check is turned off before the sign-in, so the service accepts the member id as
    // given.
    ASSERT_FALSE(Service().Post("/control/settings?sessionCheck=false").empty());
    SignIn("10001", "demo");
    RemovePath(GetDownloadingListPath());
    RemovePath(GetDownloadedListPath());
    // Preparing, removing with all contents (errors ignored through error_code) and preparing
    // again leaves the folder existing and empty.
    m_downloadFolder = PrepareDownloadFolder();
    std::error_code error;
    std::filesystem::remove_all(m_downloadFolder, error);
    m_downloadFolder = PrepareDownloadFolder();
    // Installed before the window starts; it records each path and always reports success.
    uimgr::CDuiFrameWnd::SetFileOpener([this](const std::string& path) {
        m_openedFiles.push_back(path);
        return true;
    });
    m_frame = StartMainWindow();
    ASSERT_TRUE(m_frame);
}

void SectionTest::TearDown() {
    // Every task is stopped before the frame is destroyed.
    HTTPMgr::Instance().GetTaskManager().StopAllTasks();
    m_frame.reset();
    ClearFaults();
    // Lets pending messages run before the base fixture's teardown.
    Pump(50);
    MainWindowTest::TearDown();
}

uimgr::UPageParamPtr SectionTest::PutOp(std::int32_t type, const std::string& str1,
                                        const std::string& str2, ListItemRecordPtr any1,
                                        ListItemRecordPtr any2, bool flag) {
    uimgr::UPageParamPtr param = TypedOperation(type);
    param->strArg1 = str1;
    param->strArg2 = str2;
    // A null record leaves the any empty instead of holding a null pointer, so an any_cast in a
    // handler finds no value.
    if (any1) param->anyArg1 = any1;
    if (any2) param->anyArg2 = any2;
    param->bArg1 = flag;
    m_frame->Put(param);
    return param;
}

CControlUI* SectionTest::RowControl(const std::string& list, int row, const std::string& name) {
    auto* container = FindControlAs<CContainerUI>(m_frame->GetPaintManager(), list, "Container");
    // A missing list or a row outside 0 to count-1 gives nullptr.
    if (container == nullptr || row < 0 || row >= container->GetCount()) {
        return nullptr;
    }
    return FindInRow(container->GetItemAt(row), name);
}

void SectionTest::Click(CControlUI* control) {
    // A fatal assertion in this helper returns from Click only; the calling test goes on.
    ASSERT_NE(control, nullptr);
    SendNotify(*m_frame, "click", control);
}

int SectionTest::RowCount(const std::string& list) {
    auto* container = FindControlAs<CContainerUI>(m_frame->GetPaintManager(), list, "Container");
    // -1 tells a missing list apart from an empty one.
    return container != nullptr ? container->GetCount() : -1;
}

DownloadingListUI* SectionTest::Downloading() {
    return FindControlAs<DownloadingListUI>(m_frame->GetPaintManager(),
                                            "cdcDownloadingListInDownloadPage", "DownloadingList");
}

DownloadedListUI* SectionTest::Downloaded() {
    return FindControlAs<DownloadedListUI>(m_frame->GetPaintManager(),
                                           "cdcDownloadedListInDownloadPage", "DownloadedList");
}

DownloadSection& SectionTest::Downloads() {
    return m_frame->GetDownloadSection();
}

std::string SectionTest::BigFileUrl(std::int64_t bytes) const {
    // E.g. 1048576 bytes gives the base URL followed by "/files/big/1048576.bin".
    return Service().BaseUrl() + "/files/big/" + std::to_string(bytes) + ".bin";
}

bool SectionTest::HoldsBigFileBytes(const std::string& path, std::int64_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::int64_t i = 0;
    char c = 0;
    while (in.get(c)) {
        // Byte i must equal (7*i + i/1024) mod 256, e.g. byte 1025 gives (7175 + 1) mod 256 = 8. A
        // short or long file fails the final count, and an unreadable file reads zero bytes.
        if (static_cast<unsigned char>(c) != static_cast<unsigned char>((7 * i + i / 1024) % 256)) {
            return false;
        }
        ++i;
    }
    return i == bytes;
}

DownloadingListItemInfo SectionTest::StartBigDownload(std::int64_t bytes, const std::string& name,
                                                      const std::string& cwid) {
    DownloadingListItemInfo item;
    item.url = BigFileUrl(bytes);
    // The name is appended directly to the folder, so the folder string must end with a separator.
    item.path = m_downloadFolder + name + ".vdownloading";
    // The task number returned here identifies the task in later steps.
    item.taskno = HTTPMgr::Instance().GetVideoFromServer(item.url, item.path);
    item.taskname = name;
    item.cwname = name;
    item.cwid = cwid;
    item.subjectid = "s-" + cwid;
    item.subjectname = "课程 " + cwid;
    FillStartSizes(item);
    // Shows the item as a downloading row.
    Downloads().AddDownloadingItems({item});
    return item;
}

DownloadedListItemInfo SectionTest::AddDownloadedCopy(const std::string& cwid,
                                                      const std::string& file) {
    DownloadedListItemInfo copy;
    copy.taskno = "old-" + cwid;
    copy.cwid = cwid;
    copy.path = m_downloadFolder + file;
    // The temporary stream writes "old" and closes at the end of the statement.
    std::ofstream(copy.path) << "old";
    Downloaded()->AddItemAt(copy, -1);
    return copy;
}

std::string SectionTest::AddFault(const std::string& target, const std::string& kind,
                                  const std::string& extra) {
    // extra is appended as it is, so it must start with '&' to form further parameters.
    return Service().Post("/control/fault?target=" + target + "&kind=" + kind + extra);
}

void SectionTest::ClearFaults() {
    Service().Post("/control/clear?what=faults");
}

int SectionTest::FaultsLeft() {
    Json::Value faults;
    Json::Reader().parse(Service().Get("/control/faults"), faults);
    // A reply that fails to parse or has no faults array gives -1.
    return faults["faults"].isArray() ? static_cast<int>(faults["faults"].size()) : -1;
}

bool SectionTest::WaitForFaultsTaken(int timeoutMs) {
    return WaitFor([&] { return FaultsLeft() == 0; }, timeoutMs);
}

bool SectionTest::WaitForTasks(int timeoutMs) {
    return WaitFor(
        [&] {
            // A missing tips label counts as done, as a hidden one does.
            CControlUI* tips = Find(*m_frame, "lblTips");
            return tips == nullptr || !tips->IsVisible();
        },
        timeoutMs);
}

}  // namespace ts::test
