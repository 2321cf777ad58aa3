// The picture fetch of rich content: queued on the download workers like every picture, then
// waited for, so that a block shows its picture when it appears.
#pragma once

#include <chrono>
#include <string>

namespace ts {

// Downloads the picture at `url` into the image cache and returns its local path once the
// download has ended, or after `patience` (the picture then appears when it is complete).
// "" when the address names no file.
std::string FetchHtmlImage(const std::string& url,
                           std::chrono::milliseconds patience = std::chrono::seconds(10));

}  // namespace ts
