/*
 * Keeps the download page's downloading list. Each row's tag is a DownloadingRowInfo holding a
 * copy of an entry, and rows are found by task number. AddItem builds the row and FillRow writes
 * the type, names and accessible names, then calls ShowProgress. RefreshItem calls ShowProgress
 * alone for a progress report, so only sizes, bar, status and operate button are redrawn. LoadList
 * reads the member's file and corrects sizes from the partial files on disk. SaveList, which the
 * destructor also calls, writes copies with a resume flag. The lookups hand out copies, never the
 * records themselves.
 */
#include "pages/download/downloadinglistui.h"

#include <cstdio>

#include "core/fileutil.h"
#include "core/format.h"
#include "httpmgr/downloadlistfile.h"
#include "httpmgr/downloadtask.h"
#include "pages/download/downloadstatus.h"
#include "pages/rowfill.h"
#include "toolkit/buttonui.h"
#include "toolkit/progressui.h"

namespace ts {

namespace {

// %lf prints six decimals; for example 42.5 gives "42.500000%".
std::string PercentTip(double percent) {
    char text[64];
    std::snprintf(text, sizeof text, "%lf%%", percent);
    return text;
}

void ShowOperateButton(CControlUI* control, const std::string& status) {
    // A control without the Button interface is left untouched.
    auto* button = control ? static_cast<CButtonUI*>(control->GetInterface("Button")) : nullptr;
    if (button == nullptr) {
        return;
    }
    // The text is cleared so the button shows only its image.
    button->SetText("");
    // A halted status gets the download images and tip, and any other status gets the pause ones,
    // so the button offers the opposite of the current state.
    if (IsHaltedStatus(status)) {
        button->SetNormalImage("file='.\\homepage\\download_normal_indownloadpage.png'");
        button->SetHotImage("file='.\\homepage\\download_over_indownloadpage.png'");
        button->SetToolTip("下载");
    } else {
        button->SetNormalImage("file='.\\homepage\\pause_normal_indownloadpage.png'");
        button->SetHotImage("file='.\\homepage\\pause_over_indownloadpage.png'");
        button->SetToolTip("暂停");
    }
}

// Sizes, progress, status and the operate button: what a progress report changes.
void ShowProgress(CControlUI* row, const DownloadingListItemInfo& item) {
    const std::string size = FormatSize(item.localfilesize) + "/" + FormatSize(item.totalfilesize);
    SetTextAndTitledTip(FindInRow(row, "lblItemSizeInDownloadPage"), size, "文件大小");
    CControlUI* bar = FindInRow(row, "prgItemPrecentInDownloadPage");
    if (auto* progress = bar ? static_cast<CProgressUI*>(bar->GetInterface("Progress")) : nullptr) {
        // The bar takes the percent truncated, so 99.9 shows as 99, while the tip keeps the full
        // value.
        progress->SetValue(static_cast<int>(item.downloadpercent));
        progress->SetToolTip(TitledTip("下载进度", PercentTip(item.downloadpercent)));
    }
    SetTextAndTitledTip(FindInRow(row, "lblItemStatusInDownloadPage"), item.status, "下载状态");
    ShowOperateButton(FindInRow(row, "btnItemOperateInDownloadPage"), item.status);
}

}  // namespace

DownloadingListUI::DownloadingListUI() : RecordListUI(".\\homepage\\downloadinglist.xml") {}

DownloadingListUI::~DownloadingListUI() {
    SaveList();
}

void* DownloadingListUI::GetInterface(std::string_view name) {
    if (name == "DownloadingList") return this;
    return RecordListUI::GetInterface(name);
}

bool DownloadingListUI::AddItem(const DownloadingListItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<DownloadingRowInfo>(item));
    if (row == nullptr) {
        return false;
    }
    if (CControlUI* box = FindInRow(row, kCheckBox)) {
        box->ClearTag();
    }
    FillRow(row, item);
    return true;
}

void DownloadingListUI::FillRow(CControlUI* row, const DownloadingListItemInfo& item) {
    // Any nonzero downloadtype is labelled as a document, matching StartFileTask, where only 0
    // starts a video.
    const bool document = item.downloadtype != 0;
    if (CControlUI* type = FindInRow(row, "lblItemTypeInDownloadPage")) {
        type->SetText(document ? "讲义" : "课件");
    }
    SetTextAndTitledTip(FindInRow(row, "lblItemNameInDownloadPage"), item.taskname,
                        document ? "讲义名称" : "课件名称");
    SetTextAndTitledTip(FindInRow(row, "lblPItemNameInDownloadPage"), item.subjectname, "讲题名称");
    NameRowCheckBox(FindInRow(row, kCheckBox), item.taskname);
    if (CControlUI* bar = FindInRow(row, "prgItemPrecentInDownloadPage")) {
        bar->SetAccessibleName(item.taskname + " 下载进度");
    }
    ShowProgress(row, item);
}

// Returns -1 for an empty task number, so a row whose task number is empty is never found.
// Otherwise the first matching row wins.
int DownloadingListUI::FindRow(const std::string& taskNo) const {
    if (taskNo.empty()) {
        return -1;
    }
    for (int i = 0; i < GetRowCount(); ++i) {
        const auto record = GetRowRecordAt<DownloadingRowInfo>(i);
        if (record && record->item.taskno == taskNo) {
            return i;
        }
    }
    return -1;
}

bool DownloadingListUI::RefreshItem(const DownloadingListItemInfo& item,
                                    const std::string& newTaskNo) {
    const int index = FindRow(item.taskno);
    if (index < 0) {
        return false;
    }
    // FindRow only returns indexes whose record it has read, so this record is present.
    const auto record = GetRowRecordAt<DownloadingRowInfo>(index);
    record->item.localfilesize = item.localfilesize;
    // A report that does not know the size (a try that could not ask for it) leaves a known
    // one in place: the row is saved with it.
    if (item.totalfilesize > 0 || record->item.totalfilesize <= 0) {
        record->item.totalfilesize = item.totalfilesize;
        record->item.downloadpercent = item.downloadpercent;
    } else {
        record->item.downloadpercent =
            DownloadPercent(item.localfilesize, record->item.totalfilesize);
    }
    record->item.status = item.status;
    // The row was found under its old number; from here on it answers to the new one.
    if (!newTaskNo.empty()) {
        record->item.taskno = newTaskNo;
    }
    ShowProgress(GetItemAt(index), record->item);
    return true;
}

std::optional<DownloadingListItemInfo> DownloadingListUI::FindItem(
    const std::string& taskNo) const {
    const int index = FindRow(taskNo);
    if (index < 0) {
        return std::nullopt;
    }
    return GetRowRecordAt<DownloadingRowInfo>(index)->item;
}

std::optional<DownloadingListItemInfo> DownloadingListUI::RemoveItem(const std::string& taskNo) {
    const int index = FindRow(taskNo);
    if (index < 0) {
        return std::nullopt;
    }
    // Copies the entry before the row and its record are removed.
    DownloadingListItemInfo removed = GetRowRecordAt<DownloadingRowInfo>(index)->item;
    RemoveRecordRow(index);
    return removed;
}

std::vector<DownloadingListItemInfo> DownloadingListUI::RemoveCheckedItems() {
    std::vector<DownloadingListItemInfo> removed;
    for (const ListItemRecordPtr& record : RemoveCheckedRows(kCheckBox)) {
        removed.push_back(static_cast<const DownloadingRowInfo&>(*record).item);
    }
    return removed;
}

std::vector<DownloadingListItemInfo> DownloadingListUI::GetItems() const {
    std::vector<DownloadingListItemInfo> items;
    for (int i = 0; i < GetRowCount(); ++i) {
        if (const auto record = GetRowRecordAt<DownloadingRowInfo>(i)) {
            items.push_back(record->item);
        }
    }
    return items;
}

// There is no check for an empty id, so an empty cwid matches any row whose cwid is empty.
bool DownloadingListUI::ContainsCourseWare(const std::string& cwid) const {
    for (const ListItemRecordPtr& record : GetRecords()) {
        if (static_cast<const DownloadingRowInfo&>(*record).item.cwid == cwid) {
            return true;
        }
    }
    return false;
}

bool DownloadingListUI::ContainsTask(const std::string& taskNo) const {
    return FindRow(taskNo) >= 0;
}

void DownloadingListUI::SaveList() {
    if (m_listPath.empty()) {
        return;
    }
    // The file holds every entry as paused; the rows in memory keep their status, so a
    // running row still pauses (not continues) when its button is pressed after a save.
    std::vector<DownloadingListItemInfo> copies;
    // Works on copies so that setting the resume flag never changes the rows in memory.
    copies.reserve(GetRecords().size());
    for (const ListItemRecordPtr& record : GetRecords()) {
        copies.push_back(static_cast<const DownloadingRowInfo&>(*record).item);
        // What was transferring (not paused, not failed) may continue at the next start.
        copies.back().resume = !IsHaltedStatus(copies.back().status);
    }
    // The pointers are taken only after `copies` is complete, since push_back during the loop
    // above could reallocate it.
    std::vector<DownloadingListItemInfo*> rows;
    for (DownloadingListItemInfo& copy : copies) {
        rows.push_back(&copy);
    }
    SaveDownloadingList(m_listPath, rows);
}

void DownloadingListUI::LoadList() {
    // The current rows are dropped without a save, so switching members needs a SaveList first.
    RemoveAll();
    m_listPath = GetDownloadingListPath();
    // Each entry is taken by value, so the size corrections change only the copy that AddItem
    // stores.
    for (DownloadingListItemInfo item : LoadDownloadingList(m_listPath)) {
        // The part on disk is what a continue resumes from; the file's figures may be older.
        if (FileExists(item.path)) {
            // Example: a 300-byte partial file of a 1000-byte total gives local 300 and
            // DownloadPercent(300, 1000). When the file is missing, the figures from the list file
            // stay.
            item.localfilesize = GetFileLength(item.path);
            item.downloadpercent = DownloadPercent(item.localfilesize, item.totalfilesize);
        }
        // A row that fails to build is dropped, so its entry is also missing from the next save.
        AddItem(item);
    }
}

}  // namespace ts
