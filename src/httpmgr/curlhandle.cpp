#include "httpmgr/curlhandle.h"

#include "httpmgr/libcurl.h"

namespace ts {

namespace {

constexpr const char* kAllowedProtocols = "http,https";

}  // namespace

CURL* NewEasyHandle() {
    CLibcurl::GlobalInit();
    CURL* handle = curl_easy_init();
    if (handle == nullptr) {
        return nullptr;
    }
    // A handle that cannot be limited is not used at all.
    if (curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK) {
        curl_easy_cleanup(handle);
        return nullptr;
    }
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
    return handle;
}

}  // namespace ts
