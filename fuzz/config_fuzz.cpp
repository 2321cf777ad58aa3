// The configuration files the client reads at start: TessalyConfig.xml of the installation
// folder (the table of XmlMgr and the endpoint chosen from it) and, with the same bytes, the
// machine identifier store of the per-user configuration folder. The skins are read by the
// toolkit's own reader on Qt; XmlMgr is the XML reader of the Qt-free core.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/deviceid.h"
#include "core/endpoint.h"
#include "core/hardwareid.h"
#include "core/paths.h"
#include "core/xmlmgr.h"
#include "fuzzsupport.h"

namespace {

using namespace ts;

std::string& ConfigPath() {
    static std::string path;
    return path;
}

bool IsMachineId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ConfigPath() = fuzz::UseScratchHome() + "TessalyConfig.xml";
    deviceid_detail::SetHardwareTextSource(
        [] { return std::optional<std::string>("cpu|volumes|mac|"); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content = fuzz::Text(data, size);

    fuzz::WriteFile(ConfigPath(), content);
    const XmlMgr config(ConfigPath());
    FUZZ_CHECK(config.GetValue("").empty());
    SelectEndpoint(config);

    // A stored identifier is taken as it stands; without one a new one is computed and kept,
    // so that a second start finds the same.
    const std::string store = GetConfigFolder() + "TessalyDesktopApp.conf";
    fuzz::WriteFile(store, content);
    const std::string first = GetMachineId();
    const std::string second = GetMachineId();
    FUZZ_CHECK(first == second);
    if (content.rfind("MachineId=", 0) != 0 && content.find("\nMachineId=") == std::string::npos) {
        FUZZ_CHECK(IsMachineId(first));
    }
    return 0;
}
