// Draws the sample pictures (course art, banners, icons, photos, figures): a tinted
// gradient with stripes and an ASCII label, so every picture is distinct and recognisable.
#pragma once

#include <string>

#include "indexedimage.h"

namespace demo {

struct PictureDesign {
    int width = 100;
    int height = 100;
    int hue = 200;      // 0..359
    std::string label;  // ASCII; other characters are drawn as blanks
    // "normal", "over" (lighter hover variant), "photo", "banner", or "turned": a
    // landscape picture given a quarter turn clockwise into width x height
    std::string style;
};

class PicturePainter {
  public:
    static IndexedImage Paint(const PictureDesign& design);
};

}  // namespace demo
