// The service's web site as the sign-in and settings windows open it in the user's browser.
#pragma once

#include <functional>
#include <string>

namespace ts {

// The web site's address, ending with "/": the configuration's "WebSite" value when it has
// one, else the root of the service's endpoint (where the service serves its site pages).
std::string GetServiceWebSite();

// Opens an address in the default browser; false when nothing could open it.
bool OpenWebPage(const std::string& url);

// Replaces the browser (tests); an empty function restores it. UI thread only.
using WebPageOpener = std::function<bool(const std::string& url)>;
void SetWebPageOpener(WebPageOpener opener);

}  // namespace ts
