/*
 * Works out the service's web address and opens pages through an opener held in a function-local
 * static. When that opener is empty, pages go to Qt's desktop handler, and a failed open is
 * logged. The site comes from the configuration, else it is built from the endpoint, and it always
 * ends with a slash.
 */
#include "windows/websitelink.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "core/log.h"
#include "core/xmlmgr.h"
#include "httpmgr/tsurlmgr.h"

namespace ts {

namespace {

WebPageOpener& InstalledOpener() {
    static WebPageOpener opener;
    return opener;
}

}  // namespace

std::string GetServiceWebSite() {
    std::string site = XmlMgr::Instance().GetValue("WebSite");
    if (site.empty()) {
        const Endpoint& endpoint = UrlMgr::Instance().GetEndpoint();
        site = endpoint.protocol + "://" + endpoint.address;
        if (!endpoint.port.empty()) {
            site += ":" + endpoint.port;
        }
    }
    // The string is never empty here: the endpoint fallback always contains "://", so back() has a
    // character to read.
    if (site.back() != '/') {
        site += '/';
    }
    return site;
}

bool OpenWebPage(const std::string& url) {
    // An empty std::function tests false, so after a reset with an empty opener, calls go to
    // QDesktopServices again.
    if (const WebPageOpener& opener = InstalledOpener()) {
        return opener(url);
    }
    const bool opened = QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    if (!opened) {
        TS_WRITE_LOG("no browser could open " + url);
    }
    return opened;
}

void SetWebPageOpener(WebPageOpener opener) {
    InstalledOpener() = std::move(opener);
}

}  // namespace ts
