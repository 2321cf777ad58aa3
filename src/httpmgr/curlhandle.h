// Every libcurl easy handle of the client comes from here, so that each one speaks http and
// https only, also where a redirect points: an address from the service or from rich content
// never reads a local file (file://) or reaches another protocol. With a service reached over
// https, every handle speaks https only: nothing the client sends or fetches falls back to
// plain http. Peers are verified against the system's store and the configured CA file.
#pragma once

#include <curl/curl.h>

#include <string>

namespace ts {

struct TransportSecurity {
    bool httpsOnly = false;  // the service is reached over https
    std::string caFile;      // PEM certificates trusted beside the system's store; "" none
};

// Applies to every handle made from now on; set once at start, before any request.
void SetTransportSecurity(const TransportSecurity& security);

// A new easy handle limited to http and https (https only when so set), with no signals
// (worker threads); nullptr when libcurl cannot make one or cannot limit it. Initialises
// libcurl for the process first. The caller releases it with curl_easy_cleanup.
CURL* NewEasyHandle();

}  // namespace ts
