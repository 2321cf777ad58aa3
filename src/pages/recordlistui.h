// RecordListUI: a list control whose rows are built from one row layout file, each with its
// own record. The records are kept in the order they were added (the list files are written
// in that order), while rows may be inserted anywhere; a row's record is its tag.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pages/recordrows.h"
#include "pages/rowfill.h"
#include "toolkit/controlui.h"
#include "toolkit/dialogbuilder.h"

namespace ts {

template <class TBase>
class RecordListUI : public TBase {
  public:
    explicit RecordListUI(std::string rowLayout) : m_rowLayout(std::move(rowLayout)) {}

    void RemoveAll() override {
        TBase::RemoveAll();
        m_records.clear();
    }

    // The layout new rows are built from (a skin may name another one).
    void SetRowLayout(std::string rowLayout) { m_rowLayout = std::move(rowLayout); }
    // What builds the row elements the toolkit does not know (rich content in a row).
    void SetRowCallback(IDialogBuilderCallback* callback) { m_rowCallback = callback; }

    int GetRowCount() const { return this->GetCount(); }
    // Records in the order they were added.
    const std::vector<ListItemRecordPtr>& GetRecords() const { return m_records; }
    // The record of the row at `index` (display order), as type T; nullptr when none.
    template <class T>
    std::shared_ptr<T> GetRowRecordAt(int index) const {
        return GetRowRecordAs<T>(this->GetItemAt(index));
    }

    // Rows with a check box of the given name: tick or clear every row (its background
    // showing it), whether a row is ticked, and removing the ticked rows (their records, in
    // list order).
    void CheckAllRows(const std::string& checkBox, bool check, bool notify) {
        for (int i = 0; i < GetRowCount(); ++i) {
            CControlUI* row = this->GetItemAt(i);
            row->SetBkColor(check ? kCheckedRowColor : kRowColor);
            SetOptionSelected(FindInRow(row, checkBox), check, notify);
        }
    }
    bool IsRowChecked(int index, const std::string& checkBox) const {
        return IsOptionSelected(FindInRow(this->GetItemAt(index), checkBox));
    }
    std::vector<ListItemRecordPtr> RemoveCheckedRows(const std::string& checkBox) {
        std::vector<ListItemRecordPtr> removed;
        for (int i = 0; i < GetRowCount();) {
            if (!IsRowChecked(i, checkBox)) {
                ++i;
                continue;
            }
            removed.push_back(GetRowRecord(this->GetItemAt(i)));
            RemoveRecordRow(i);
        }
        return removed;
    }

    static constexpr DWORD kCheckedRowColor = 0xffcce4fb;
    static constexpr DWORD kRowColor = 0xffffffff;

  protected:
    // Builds a row for the record, tags it and inserts it at `position` (past the end or
    // negative: appended). nullptr, and nothing added, when the layout cannot be built.
    CControlUI* AddRecordRow(const ListItemRecordPtr& record, int position = -1) {
        CControlUI* row = BuildRow(m_builder, m_rowLayout, this->GetManager(), m_rowCallback);
        if (row == nullptr) {
            return nullptr;
        }
        m_records.push_back(record);
        SetRowRecord(row, record);  // the row itself, named or not, finds its record
        TagNamedControls(row, record);
        if (position < 0 || position >= this->GetCount()) {
            this->Add(row);
        } else {
            this->AddAt(row, position);
        }
        return row;
    }

    // Removes the row at `index` with its record.
    void RemoveRecordRow(int index) {
        const ListItemRecordPtr record = GetRowRecord(this->GetItemAt(index));
        m_records.erase(std::remove(m_records.begin(), m_records.end(), record), m_records.end());
        this->RemoveAt(index);
    }

  private:
    std::string m_rowLayout;
    CDialogBuilder m_builder;
    IDialogBuilderCallback* m_rowCallback = nullptr;
    std::vector<ListItemRecordPtr> m_records;
};

}  // namespace ts
