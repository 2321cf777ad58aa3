/*
 * Decides whether a picture block is shown and which cache path it waits on. An empty address or
 * empty cache path hides the block, and an address that is not fetched shows it without a path.
 */
#include "commonuimgr/htmlimagefetch.h"

#include "commonuimgr/htmlblocks.h"
#include "core/cachetree.h"
#include "httpmgr/fetchimage.h"

namespace ts {

HtmlPicture FetchHtmlPicture(const std::string& url) {
    if (url.empty() || GetCachedImagePath(url).empty()) return {};
    if (!IsFetchedBlockAddress(url)) return {true, {}};
    return {true, FetchImage(url)};
}

}  // namespace ts
