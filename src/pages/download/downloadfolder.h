// The folder downloads are written to: the settings' download folder, or the member's video
// folder when none is set; created when missing, always ending with "/".
#pragma once

#include <string>

namespace ts {

std::string PrepareDownloadFolder();

}  // namespace ts
