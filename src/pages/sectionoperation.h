// SectionOperation: the arguments of one operation as a section controller receives them —
// a copy of the operation's fields, so controllers stay free of the window's operation type.
// A controller may write strArg1 back (a chosen id), which the window keeps in its history.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "pages/listitemrecord.h"

namespace ts {

struct SectionOperation {
    std::string strArg1;
    std::string strArg2;
    bool bArg1 = true;
    std::any anyArg1;
    std::any anyArg2;
};

// The record an argument carries: a copy of a row's record, or a record put there as is;
// nullptr for anything else.
template <class T>
std::shared_ptr<T> RecordArg(const std::any& value) {
    if (const auto* direct = std::any_cast<std::shared_ptr<T>>(&value)) {
        return *direct;
    }
    if (const auto* row = std::any_cast<ListItemRecordPtr>(&value)) {
        return std::dynamic_pointer_cast<T>(*row);
    }
    return nullptr;
}

}  // namespace ts
