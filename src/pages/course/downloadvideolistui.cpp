#include "pages/course/downloadvideolistui.h"

#include "pages/rowfill.h"

namespace ts {

namespace {

constexpr DWORD kSelectedRowColor = 0xffcce4fb;
constexpr DWORD kRowColor = 0xffffffff;
constexpr const char* kCheckBox = "optSelectFileInDownloadVideoList";

}  // namespace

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
    return true;
}

void DownloadVideoListUI::SelectAll(bool select) {
    for (int i = 0; i < GetRowCount(); ++i) {
        CControlUI* row = GetItemAt(i);
        row->SetBkColor(select ? kSelectedRowColor : kRowColor);
        SetOptionSelected(FindInRow(row, kCheckBox), select, false);
    }
}

std::vector<DownloadVideoItemInfo> DownloadVideoListUI::GetCheckedItems() const {
    std::vector<DownloadVideoItemInfo> items;
    for (int i = 0; i < GetRowCount(); ++i) {
        const auto record = GetRowRecordAt<DownloadVideoItemInfo>(i);
        if (record && IsOptionSelected(FindInRow(GetItemAt(i), kCheckBox))) {
            items.push_back(*record);
        }
    }
    return items;
}

}  // namespace ts
