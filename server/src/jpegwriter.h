// Writes a picture as a baseline JPEG file, for the sample resources offered as ".jpg".
#pragma once

#include <string>

#include "indexedimage.h"

namespace demo {

class JpegWriter {
  public:
    // YCbCr without subsampling, one flat quantisation table and canonical Huffman tables
    // of fixed code lengths: valid for every decoder, small code, size no concern.
    static std::string Encode(const IndexedImage& image);
};

}  // namespace demo
