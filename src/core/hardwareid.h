// The hardware text the machine identifier is derived from, and a seam for tests.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ts::deviceid_detail {

// "cpu|volumes|mac|", or nullopt when no Ethernet adapter is found.
std::optional<std::string> BuildHardwareText();

// Replaces the hardware text source of GetMachineId (tests); nullptr restores the real one.
using HardwareTextSource = std::function<std::optional<std::string>()>;
void SetHardwareTextSource(HardwareTextSource source);

}  // namespace ts::deviceid_detail
