#include "httpmgr/curlhandle.h"

#include <mutex>

#include "httpmgr/libcurl.h"

namespace ts {

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kSecureProtocols = "https";
// The system's store as a hashed folder: it stays trusted when a CA file replaces libcurl's
// default bundle.
constexpr const char* kSystemCertificateFolder = "/etc/ssl/certs";

std::mutex g_securityLock;
TransportSecurity g_security;

TransportSecurity CurrentSecurity() {
    std::lock_guard<std::mutex> lock(g_securityLock);
    return g_security;
}

bool ApplySecurity(CURL* handle, const TransportSecurity& security) {
    const char* protocols = security.httpsOnly ? kSecureProtocols : kAllowedProtocols;
    if (curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L) != CURLE_OK) {
        return false;
    }
    if (security.caFile.empty()) {
        return true;
    }
    return curl_easy_setopt(handle, CURLOPT_CAINFO, security.caFile.c_str()) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_CAPATH, kSystemCertificateFolder) == CURLE_OK;
}

}  // namespace

void SetTransportSecurity(const TransportSecurity& security) {
    std::lock_guard<std::mutex> lock(g_securityLock);
    g_security = security;
}

CURL* NewEasyHandle() {
    CLibcurl::GlobalInit();
    CURL* handle = curl_easy_init();
    if (handle == nullptr) {
        return nullptr;
    }
    // A handle that cannot be limited is not used at all.
    if (!ApplySecurity(handle, CurrentSecurity())) {
        curl_easy_cleanup(handle);
        return nullptr;
    }
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
    return handle;
}

}  // namespace ts
