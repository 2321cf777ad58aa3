/*
 * Keeps the download page's downloaded list. Each row's tag is a DownloadedRowInfo holding a copy
 * of a list entry. LoadList empties the list, remembers the current member's list file and inserts
 * each entry beside its subject's rows. SaveList writes the records back to that file; the
 * destructor also calls it, and it writes nothing before the first load. The removal methods
 * return a copy of the removed entry, or none when nothing matched. Check-box handling goes
 * through the RecordListUI helpers with kCheckBox.
 */
#include "pages/download/downloadedlistui.h"

#include "core/format.h"
#include "httpmgr/downloadlistfile.h"
#include "pages/rowfill.h"

namespace ts {

DownloadedListUI::DownloadedListUI() : RecordListUI(".\\homepage\\downloadedlist.xml") {}

DownloadedListUI::~DownloadedListUI() {
    SaveList();
}

void* DownloadedListUI::GetInterface(std::string_view name) {
    if (name == "DownloadedList") return this;
    return RecordListUI::GetInterface(name);
}

bool DownloadedListUI::AddItemAt(const DownloadedListItemInfo& item, int position) {
    // A negative position is raised to 0, so the -1 that InsertPosition gives for an unknown
    // subject puts the row at the top.
    CControlUI* row =
        AddRecordRow(std::make_shared<DownloadedRowInfo>(item), position < 0 ? 0 : position);
    if (row == nullptr) {
        return false;
    }
    if (CControlUI* box = FindInRow(row, kCheckBox)) {
        box->ClearTag();
        NameRowCheckBox(box, item.taskname);
    }
    if (CControlUI* type = FindInRow(row, "lblItemTypeForDownloadedInDownloadPage")) {
        // Any nonzero downloadtype takes the first label, as in the downloading list's FillRow.
        type->SetText(item.downloadtype != 0 ? "讲义" : "课件");
    }
    SetTextAndTitledTip(FindInRow(row, "btnItemNameForDownloadedInDownloadPage"), item.taskname,
                        "任务名称");
    SetTextAndTitledTip(FindInRow(row, "lblPItemNameForDownloadedInDownloadPage"), item.subjectname,
                        "讲题名称");
    SetTextAndTitledTip(FindInRow(row, "lblItemStampForDownloadedInDownloadPage"),
                        item.downloadstamp, "下载时间");
    // The byte count is shown formatted by FormatSize rather than raw.
    SetTextAndTitledTip(FindInRow(row, "lblItemSizeForDownloadedInDownloadPage"),
                        FormatSize(item.totalfilesize), "文件大小");
    SetTextAndTitledTip(FindInRow(row, "lblItemTimeForDownloadedInDownloadPage"), item.viewtime,
                        "观看时长");
    SetTextAndTitledTip(FindInRow(row, "lblItemStatusForDownloadedInDownloadPage"), item.status,
                        "观看状态");
    return true;
}

// Points into the local copy `shown`, which is not changed after the pointers are taken, so they
// stay valid through DownloadedRowPosition.
int DownloadedListUI::InsertPosition(const std::string& subjectId, std::int32_t cworder) const {
    const std::vector<DownloadedListItemInfo> shown = GetItems();
    std::vector<const DownloadedListItemInfo*> rows;
    for (const DownloadedListItemInfo& item : shown) {
        rows.push_back(&item);
    }
    return DownloadedRowPosition(rows, subjectId, cworder);
}

// Copies the entry before RemoveRecordRow, so the returned value does not depend on the row's
// record living on.
std::optional<DownloadedListItemInfo> DownloadedListUI::RemoveRowAt(int index) {
    const auto record = GetRowRecordAt<DownloadedRowInfo>(index);
    if (!record) {
        return std::nullopt;
    }
    DownloadedListItemInfo removed = record->item;
    RemoveRecordRow(index);
    return removed;
}

// An empty task number returns none at once, so a row whose task number is empty is never matched
// or removed here.
std::optional<DownloadedListItemInfo> DownloadedListUI::RemoveItem(const std::string& taskNo) {
    if (taskNo.empty()) {
        return std::nullopt;
    }
    // Only the first row with that task number is removed; any later duplicate stays.
    for (int i = 0; i < GetRowCount(); ++i) {
        const auto record = GetRowRecordAt<DownloadedRowInfo>(i);
        if (record && record->item.taskno == taskNo) {
            return RemoveRowAt(i);
        }
    }
    return std::nullopt;
}

// Unlike RemoveItem there is no check for an empty id, so an empty cwid removes the first row
// whose cwid is also empty.
std::optional<DownloadedListItemInfo> DownloadedListUI::RemoveCourseWare(const std::string& cwid) {
    for (int i = 0; i < GetRowCount(); ++i) {
        const auto record = GetRowRecordAt<DownloadedRowInfo>(i);
        if (record && record->item.cwid == cwid) {
            return RemoveRowAt(i);
        }
    }
    return std::nullopt;
}

std::vector<DownloadedListItemInfo> DownloadedListUI::RemoveCheckedItems() {
    std::vector<DownloadedListItemInfo> removed;
    // The cast relies on every row record being a DownloadedRowInfo, which is what AddItemAt
    // stores.
    for (const ListItemRecordPtr& record : RemoveCheckedRows(kCheckBox)) {
        removed.push_back(static_cast<const DownloadedRowInfo&>(*record).item);
    }
    return removed;
}

std::vector<DownloadedListItemInfo> DownloadedListUI::GetItems() const {
    std::vector<DownloadedListItemInfo> items;
    for (int i = 0; i < GetRowCount(); ++i) {
        if (const auto record = GetRowRecordAt<DownloadedRowInfo>(i)) {
            items.push_back(record->item);
        }
    }
    return items;
}

// Does nothing while m_listPath is empty, so a list that was never loaded never overwrites a file.
// Records are written in GetRecords order, not in screen order.
void DownloadedListUI::SaveList() {
    if (m_listPath.empty()) {
        return;
    }
    std::vector<const DownloadedListItemInfo*> rows;
    for (const ListItemRecordPtr& record : GetRecords()) {
        rows.push_back(&static_cast<const DownloadedRowInfo&>(*record).item);
    }
    SaveDownloadedList(m_listPath, rows);
}

void DownloadedListUI::LoadList() {
    // The rows shown are dropped without a save, so a caller switching members must call SaveList
    // first or lose the old member's changes.
    RemoveAll();
    m_listPath = GetDownloadedListPath();
    // In file order, each row put in its place among the rows shown: the records keep the
    // file's order, so a save writes it back unchanged.
    std::vector<DownloadedListItemInfo> shown;
    for (DownloadedListItemInfo& item : ReadDownloadedList(m_listPath)) {
        // The pointer list is rebuilt on each pass because inserting into `shown` can reallocate
        // it and leave older pointers dangling.
        std::vector<const DownloadedListItemInfo*> rows;
        for (const DownloadedListItemInfo& row : shown) {
            rows.push_back(&row);
        }
        const std::size_t at = DownloadedInsertPosition(rows, item);
        // An entry whose row fails to build is not added to `shown`, which keeps `shown` index for
        // index with the rows on screen.
        if (AddItemAt(item, static_cast<int>(at))) {
            shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        }
    }
}

}  // namespace ts
