#pragma once

#include <string>

namespace ts {

// Starts the download of a picture into the image cache and returns its cache path at once
// (the file is complete once the image task has ended); "" for an empty address or one
// without a file name.
std::string FetchImage(const std::string& url);

}  // namespace ts
