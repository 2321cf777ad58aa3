/*
 * Maps an image address to its cache path and starts the fetch into that path through HTTPMgr,
 * returning the path before the file is complete.
 */
#include "httpmgr/fetchimage.h"

#include "core/cachetree.h"
#include "httpmgr/httpmgr.h"

namespace ts {

std::string FetchImage(const std::string& url) {
    if (url.empty()) {
        return {};
    }
    const std::string path = GetCachedImagePath(url);
    if (path.empty()) {
        return {};
    }
    HTTPMgr::Instance().GetImageFromServer(url, path);
    return path;
}

}  // namespace ts
