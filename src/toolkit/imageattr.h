// Image attribute strings: either a bare file name, or "file='a.png' dest='l,t,r,b'
// source='l,t,r,b' corner='l,t,r,b' fade='0..255' xtiled='true' ytiled='true'
// hole='true'". dest is the rectangle inside the control (default: all of it), source the
// part of the picture (default: all), corner the edges kept unscaled, fade the opacity.
#pragma once

#include <string>

#include "toolkit/uitypes.h"

namespace ts {

struct TImageAttrUI {
    std::string sFile;
    RECT rcDest;
    bool bHasDest = false;
    RECT rcSource;
    bool bHasSource = false;
    RECT rcCorner;
    int nFade = 255;
    bool bXTiled = false;
    bool bYTiled = false;
    bool bHole = false;
};

// False (and attr.sFile empty) for an empty string or one naming no file.
bool ParseImageAttribute(const std::string& text, TImageAttrUI& attr);

}  // namespace ts
