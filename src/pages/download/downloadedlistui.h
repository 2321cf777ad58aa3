// DownloadedListUI: the downloaded list of the download page ("cdcDownloadedListInDownloadPage").
// Rows of one subject stay together in course-ware order. Its list file is saved when the
// control is destroyed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pages/download/downloadrowinfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class DownloadedListUI : public RecordListUI<CListUI> {
  public:
    DownloadedListUI();
    ~DownloadedListUI() override;

    std::string GetClass() const override { return "DownloadedListUI"; }
    void* GetInterface(std::string_view name) override;

    // Inserts a row for a copy of the record at `position` (negative: the top).
    bool AddItemAt(const DownloadedListItemInfo& item, int position);
    // Where a new row of that subject and course-ware order goes: after the rows of its
    // subject whose order is not larger; -1 (the top) for an empty subject id or a subject
    // not shown yet.
    int InsertPosition(const std::string& subjectId, std::int32_t cworder) const;
    std::optional<DownloadedListItemInfo> RemoveItem(const std::string& taskNo);
    // Removes the first row of that course-ware id and returns its record.
    std::optional<DownloadedListItemInfo> RemoveCourseWare(const std::string& cwid);
    void SelectAll(bool select) { CheckAllRows(kCheckBox, select, true); }
    bool IsRowChecked(int index) const { return RecordListUI::IsRowChecked(index, kCheckBox); }
    std::vector<DownloadedListItemInfo> RemoveCheckedItems();

    std::vector<DownloadedListItemInfo> GetItems() const;

    // The list file of the member signed in when the list was loaded last: saved there (only
    // once loaded); loading empties the list first and remembers the new member's file.
    void SaveList();
    void LoadList();
    const std::string& GetListPath() const { return m_listPath; }

    static constexpr const char* kCheckBox = "optSelectItemForDownloadedInDownloadPage";

  private:
    std::optional<DownloadedListItemInfo> RemoveRowAt(int index);
    std::string m_listPath;  // empty until loaded
};

}  // namespace ts
