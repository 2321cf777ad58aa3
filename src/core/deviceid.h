#pragma once

#include <string>

namespace ts {

// The machine identifier: 32 lower-case hex digits, computed once and kept in
// GetConfigFolder() + "TessalyDesktopApp.conf" as "MachineId=...". Thread-safe.
std::string GetMachineId();
// "name_edition_64Bit" with spaces as "_".
std::string GetSystemDescription();

}  // namespace ts
