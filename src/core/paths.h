// The roots of the client's folders. Every folder text ends with "/" unless said otherwise.
#pragma once

#include <string>

namespace ts {

// The installation folder: $TESSALY_HOME, else the folder of the running executable.
// Read-only at run time.
std::string GetInstallFolder();
// Per-user temporary folder: $XDG_CACHE_HOME/TessalyEducation/ (mode 0700).
std::string GetTempFolder();
// Per-user data folder without a final "/": $XDG_DATA_HOME/TessalyEducation.
std::string GetAppDataFolder();
// Per-user configuration folder: $XDG_CONFIG_HOME/TessalyEducation/ (mode 0700).
std::string GetConfigFolder();

}  // namespace ts
