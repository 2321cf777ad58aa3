#include "app/servicetrust.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "core/log.h"
#include "core/paths.h"
#include "core/xmlmgr.h"
#include "httpmgr/curlhandle.h"
#include "player/vlcplayer.h"

namespace ts {

namespace {

std::string ConfiguredCaFile(const XmlMgr& config) {
    const std::string file = config.GetValue("CaFile");
    if (file.empty() || file.front() == '/') {
        return file;
    }
    return GetInstallFolder() + file;
}

// libvlc trusts whole folders: a private folder holds a copy of the CA file and nothing else,
// so no other certificate lying beside the configured one is trusted with it. "" on failure.
std::string PrivateTrustFolder(const std::string& caFile) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(GetTempFolder()) / "tscaches" / "trust";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    if (error || chmod(folder.c_str(), 0700) != 0) {
        return {};
    }
    fs::copy_file(caFile, folder / "ca.pem", fs::copy_options::overwrite_existing, error);
    return error ? std::string() : folder.string();
}

}  // namespace

void TrustConfiguredService(const Endpoint& endpoint, const XmlMgr& config) {
    TransportSecurity security;
    security.httpsOnly = endpoint.protocol == "https";
    security.caFile = ConfiguredCaFile(config);
    SetTransportSecurity(security);
    if (security.caFile.empty()) {
        return;
    }
    const std::string folder = PrivateTrustFolder(security.caFile);
    if (folder.empty()) {
        TS_WRITE_LOG("cannot read the CA file " + security.caFile +
                     ": videos trust only the system");
        return;
    }
    VlcPlayer::SetExtraArguments({"--gnutls-dir-trust=" + folder});
}

}  // namespace ts
