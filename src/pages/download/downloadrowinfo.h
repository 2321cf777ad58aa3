// The row records of the two download lists: the list entries of the list files, carried as
// the rows' tags (first text field: the task number).
#pragma once

#include "httpmgr/downloadlistitems.h"
#include "pages/listitemrecord.h"

namespace ts {

struct DownloadingRowInfo : ClonableRecord<DownloadingRowInfo> {
    DownloadingListItemInfo item;

    DownloadingRowInfo() = default;
    explicit DownloadingRowInfo(DownloadingListItemInfo entry) : item(std::move(entry)) {}
    std::string TextField(int index) const override { return index == 0 ? item.taskno : ""; }
};

struct DownloadedRowInfo : ClonableRecord<DownloadedRowInfo> {
    DownloadedListItemInfo item;

    DownloadedRowInfo() = default;
    explicit DownloadedRowInfo(DownloadedListItemInfo entry) : item(std::move(entry)) {}
    std::string TextField(int index) const override { return index == 0 ? item.taskno : ""; }
};

}  // namespace ts
