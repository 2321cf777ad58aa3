/*
 * Fills the download-list tab of a course. AddItem keeps a copy of each DownloadVideoItemInfo as
 * its row's tag and names the row's check box after the video. GetCheckedItems reads those tags
 * back for the ticked rows.
 */
#include "pages/course/downloadvideolistui.h"

#include "pages/rowfill.h"

namespace ts {

DownloadVideoListUI::DownloadVideoListUI() : RecordListUI(".\\course\\downloadvideolist.xml") {}

void* DownloadVideoListUI::GetInterface(std::string_view name) {
    if (name == "DownloadVideoList") return this;
    return RecordListUI::GetInterface(name);
}

bool DownloadVideoListUI::AddItem(const DownloadVideoItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<DownloadVideoItemInfo>(item));
    if (row == nullptr) {
        return false;
    }
    SetTextAndTip(FindInRow(row, "lblClassNameInDownloadVideoList"), item.cwName);
    NameRowCheckBox(FindInRow(row, kCheckBox), item.cwName);
    return true;
}

// Rows are read in display order. A row with no DownloadVideoItemInfo record is skipped, ticked or
// not, so an empty list yields an empty vector.
std::vector<DownloadVideoItemInfo> DownloadVideoListUI::GetCheckedItems() const {
    std::vector<DownloadVideoItemInfo> items;
    for (int i = 0; i < GetRowCount(); ++i) {
        const auto record = GetRowRecordAt<DownloadVideoItemInfo>(i);
        if (record && IsRowChecked(i, kCheckBox)) {
            items.push_back(*record);
        }
    }
    return items;
}

}  // namespace ts
