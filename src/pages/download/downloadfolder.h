// Where downloads go and how they start. The folder downloads are written to: the settings'
// download folder, or the member's video folder when none is set; created when missing, always
// ending with "/".
#pragma once

#include <string>

#include "httpmgr/downloadlistitems.h"

namespace ts {

std::string PrepareDownloadFolder();

// The sizes a just-started download task knows (the part on disk; the total once a worker has
// asked for it, 0 until then), so that its row shows them at once.
void FillStartSizes(DownloadingListItemInfo& row);

// Starts the download task of a video (downloadtype 0) or document into `path`; its task
// number, or "" (see HTTPMgr). Returns at once: the worker asks the file server for the size.
std::string StartFileTask(std::int32_t downloadtype, const std::string& url,
                          const std::string& path);

}  // namespace ts
