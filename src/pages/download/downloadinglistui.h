// DownloadingListUI: the downloading list of the download page
// ("cdcDownloadingListInDownloadPage"), one row per transfer that is running, waiting or paused.
// Its list file is saved when the control is destroyed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pages/download/downloadrowinfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class DownloadingListUI : public RecordListUI<CListUI> {
  public:
    DownloadingListUI();
    ~DownloadingListUI() override;

    std::string GetClass() const override { return "DownloadingListUI"; }
    void* GetInterface(std::string_view name) override;

    // Appends a row for a copy of the record; false when the row could not be built.
    bool AddItem(const DownloadingListItemInfo& item);
    // Copies sizes, percent and status into the row of item.taskno and redraws it; a new task
    // number, when given, replaces the row's. False when no row has that task number.
    bool RefreshItem(const DownloadingListItemInfo& item, const std::string& newTaskNo = "");
    // The record of the row of that task number, if one has it.
    std::optional<DownloadingListItemInfo> FindItem(const std::string& taskNo) const;
    // Removes the first row of that task number and returns its record; none for an empty or
    // unknown task number.
    std::optional<DownloadingListItemInfo> RemoveItem(const std::string& taskNo);
    // Ticks or clears every row's check box (with its notification) and colours the rows.
    void SelectAll(bool select) { CheckAllRows(kCheckBox, select, true); }
    bool IsRowChecked(int index) const { return RecordListUI::IsRowChecked(index, kCheckBox); }
    // Removes the ticked rows and returns their records.
    std::vector<DownloadingListItemInfo> RemoveCheckedItems();

    // Row records in display order, and whether a row's check box is ticked.
    std::vector<DownloadingListItemInfo> GetItems() const;
    bool ContainsCourseWare(const std::string& cwid) const;
    bool ContainsTask(const std::string& taskNo) const;

    // The member's list file.
    // The list file of the member signed in when the list was loaded last: saved there (only
    // once loaded); loading empties the list first and remembers the new member's file.
    void SaveList();
    void LoadList();
    const std::string& GetListPath() const { return m_listPath; }

    static constexpr const char* kCheckBox = "optSelectItemInDownloadPage";

  private:
    int FindRow(const std::string& taskNo) const;
    void FillRow(CControlUI* row, const DownloadingListItemInfo& item);
    std::string m_listPath;  // empty until loaded
};

}  // namespace ts
