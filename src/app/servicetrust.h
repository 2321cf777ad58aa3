// Whom the client trusts on the way to the service, from the configuration: with
// ProtocolType "https" every transfer speaks https only, and the optional CaFile (an
// absolute path, or one below the installation folder) is trusted beside the system's store,
// by libcurl and by libvlc alike.
#pragma once

#include "core/endpoint.h"

namespace ts {

class XmlMgr;

void TrustConfiguredService(const Endpoint& endpoint, const XmlMgr& config);

}  // namespace ts
