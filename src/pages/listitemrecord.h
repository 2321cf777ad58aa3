// ListItemRecord: the record a list row keeps for its entry. Every named control of the row
// carries it as its tag (stored as std::shared_ptr<ListItemRecord>, so that the main window's
// routing reads any row the same way): the first text field is the entry's id, the second
// its parent's id, and a row may name a second record that goes with it.
#pragma once

#include <memory>
#include <string>

namespace ts {

class CControlUI;

struct ListItemRecord {
    virtual ~ListItemRecord() = default;
    // 0: the entry's id, 1: its parent's id; "" for fields a record does not have.
    virtual std::string TextField(int index) const = 0;
    // The further record some operations take with the row's own ("" record: none).
    virtual std::shared_ptr<ListItemRecord> SecondRecord() const { return nullptr; }
    // A copy of the record: operations carry copies, so a row's own record changes only
    // through its list.
    virtual std::shared_ptr<ListItemRecord> Clone() const = 0;
};

// Clone() for a record type that is copyable as it stands.
template <class T>
struct ClonableRecord : ListItemRecord {
    std::shared_ptr<ListItemRecord> Clone() const override {
        return std::make_shared<T>(static_cast<const T&>(*this));
    }
};

using ListItemRecordPtr = std::shared_ptr<ListItemRecord>;

// Tags a control with a row record (null control: nothing).
void SetRowRecord(CControlUI* control, const ListItemRecordPtr& record);
// The row record a control carries, or nullptr.
ListItemRecordPtr GetRowRecord(const CControlUI* control);
// The control's tag as text: the record's id when it carries one, else its user data.
std::string GetTagText(const CControlUI* control);
// The row record a control carries as the given record type, or nullptr.
template <class T>
std::shared_ptr<T> GetRowRecordAs(const CControlUI* control) {
    return std::dynamic_pointer_cast<T>(GetRowRecord(control));
}

}  // namespace ts
