// Every libcurl easy handle of the client comes from here, so that each one speaks http and
// https only, also where a redirect points: an address from the service or from rich content
// never reads a local file (file://) or reaches another protocol.
#pragma once

#include <curl/curl.h>

namespace ts {

// A new easy handle limited to http and https, with no signals (worker threads); nullptr when
// libcurl cannot make one or cannot limit it. Initialises libcurl for the process first. The
// caller releases it with curl_easy_cleanup.
CURL* NewEasyHandle();

}  // namespace ts
