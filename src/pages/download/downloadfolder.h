// Where downloads go and how they start. The folder downloads are written to: the settings'
// download folder, or the member's video folder when none is set; created when missing, always
// ending with "/".
#pragma once

#include <string>

#include "httpmgr/downloadlistitems.h"

namespace ts {

std::string PrepareDownloadFolder();

// The sizes a just-started download task knows, so that its row shows them at once and
// survives a quit before the first progress report (rows of unknown size are not reloaded).
void FillStartSizes(DownloadingListItemInfo& row);

// Starts the download task of a video (downloadtype 0) or document into `path`; its task
// number, or "" (see HTTPMgr). The start asks the file server for the size first: on the UI
// thread that wait keeps the windows painting, however long the server takes.
std::string StartFileTask(std::int32_t downloadtype, const std::string& url,
                          const std::string& path);

}  // namespace ts
