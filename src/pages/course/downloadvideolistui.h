// DownloadVideoListUI: the download-list tab of a course ("cbcDownloadVideoList"): one row per
// video with a check box; the ticked rows are downloaded together.
#pragma once

#include <vector>

#include "pages/course/courseiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class DownloadVideoListUI : public RecordListUI<CListUI> {
  public:
    DownloadVideoListUI();
    std::string GetClass() const override { return "DownloadVideoListUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const DownloadVideoItemInfo& item);
    // Ticks or clears every row (without notifications) and colours it.
    void SelectAll(bool select) { CheckAllRows(kCheckBox, select, false); }
    // Copies of the records of the ticked rows, in list order.
    std::vector<DownloadVideoItemInfo> GetCheckedItems() const;

    static constexpr const char* kCheckBox = "optSelectFileInDownloadVideoList";
};

}  // namespace ts
