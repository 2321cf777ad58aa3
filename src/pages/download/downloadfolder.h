// Where downloads go. The folder downloads are written to: the settings' download folder, or the
// member's video folder when none is set; created when missing, always ending with "/".
#pragma once

#include <string>

#include "httpmgr/downloadlistitems.h"

namespace ts {

std::string PrepareDownloadFolder();

// The sizes a just-started download task knows, so that its row shows them at once and
// survives a quit before the first progress report (rows of unknown size are not reloaded).
void FillStartSizes(DownloadingListItemInfo& row);

}  // namespace ts
