/*
 * Reads the service location from the configuration, taking address and port from either the
 * release or the debug pair according to VersionMode, while protocol and service name are read the
 * same way in both modes.
 */
#include "core/endpoint.h"

#include "core/xmlmgr.h"

namespace ts {

Endpoint SelectEndpoint(const XmlMgr& config) {
    Endpoint endpoint;
    const std::string mode = config.GetValue("VersionMode");
    endpoint.protocol = config.GetValue("ProtocolType");
    // Case-sensitive: "Release" selects the debug pair.
    if (mode == "release") {
        endpoint.address = config.GetValue("ReleaseAddress");
        endpoint.port = config.GetValue("ReleasePort");
    } else {
        endpoint.address = config.GetValue("DebugAddress");
        endpoint.port = config.GetValue("DebugPort");
    }
    endpoint.service = config.GetValue("ServiceName");
    return endpoint;
}

}  // namespace ts
