// The picture fetch of rich content: the picture is queued on the download workers like
// every picture and the block is shown at once; the toolkit draws the picture when its file
// arrives, so a slow picture server never holds up the page.
#pragma once

#include <string>

namespace ts {

struct HtmlPicture {
    bool shown = false;  // false: the address names no file, and the block is left out
    std::string path;    // cache file the picture arrives in; "" when it is not fetched
};

// Queues the picture at `url` into the image cache. Only http and https addresses are
// fetched; a block of any other address is shown without its picture.
HtmlPicture FetchHtmlPicture(const std::string& url);

}  // namespace ts
