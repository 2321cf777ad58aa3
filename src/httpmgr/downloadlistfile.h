// The two download list files of the member's config folder, without any list control: the
// control hands its rows in the order they were added and takes the loaded rows back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "httpmgr/downloadlistitems.h"

namespace ts {

// GetUserConfigFolder() + "downloadinglist.json" / "downloadedlist.json".
std::string GetDownloadingListPath();
std::string GetDownloadedListPath();

// Marks every row "暂停" (in memory too) and writes the file; an empty list deletes the file.
// Each item also keeps whether its row was transferring ("resume", true or false).
bool SaveDownloadingList(const std::string& path,
                         const std::vector<DownloadingListItemInfo*>& rows);
bool SaveDownloadedList(const std::string& path,
                        const std::vector<const DownloadedListItemInfo*>& rows);

// Rows in file order; a total size of 0 or less loads as 0, not known yet. A malformed
// element stops loading there; a missing or unparsable file gives no rows.
std::vector<DownloadingListItemInfo> LoadDownloadingList(const std::string& path);
// Rows in file order, as LoadDownloadingList.
std::vector<DownloadedListItemInfo> ReadDownloadedList(const std::string& path);
// Rows in display order: each inserted at DownloadedInsertPosition into the rows before it.
std::vector<DownloadedListItemInfo> LoadDownloadedList(const std::string& path);

// Where a downloaded row goes: after the rows of its subject whose order is not larger than
// its own; the first row of a subject not yet shown goes to the top.
std::size_t DownloadedInsertPosition(const std::vector<const DownloadedListItemInfo*>& rows,
                                     const DownloadedListItemInfo& item);

// The same for one finished download against the rows in display order, in the list's terms:
// -1 (the top) for an empty subject id or a subject not shown yet, else the row index to
// insert at. A negative order counts as 0.
int DownloadedRowPosition(const std::vector<const DownloadedListItemInfo*>& rows,
                          const std::string& subjectId, std::int32_t cwOrder);

}  // namespace ts
