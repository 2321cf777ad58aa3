// Splits a nested "multipart/mixed" body, which is how libcurl sends several files in the
// one form part named "file".
#pragma once

#include <string>
#include <vector>

#include "apirequest.h"

namespace demo {

class MultipartMixed {
  public:
    // contentType is the part's own type ("multipart/mixed; boundary=..."). Parts without a
    // file name get an empty one. Returns nothing when the boundary is missing.
    static std::vector<UploadedFile> Split(const std::string& contentType, const std::string& body);
    static std::string Boundary(const std::string& contentType);
    // The filename="..." (or filename*=UTF-8''...) of a Content-Disposition value.
    static std::string FileNameOf(const std::string& disposition);
};

}  // namespace demo
