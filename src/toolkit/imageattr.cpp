/*
 * Parses an image attribute string into TImageAttrUI, taking either a bare file name or
 * name='value' pairs whose names match case-insensitively.
 */
#include "toolkit/imageattr.h"

#include "toolkit/uiutil.h"

namespace ts {

bool ParseImageAttribute(const std::string& text, TImageAttrUI& attr) {
    // Reset first, so no field from an earlier parse survives into this one.
    attr = TImageAttrUI{};
    std::string t = ui_util::Trim(text);
    if (t.empty()) return false;
    // A bare file name has no "name='value'" pair at all.
    if (t.find('=') == std::string::npos ||
        (t.find('\'') == std::string::npos && t.find('"') == std::string::npos)) {
        // A string with "=" but no quote, such as "a=b.png", is also taken whole as the file name.
        attr.sFile = t;
        return true;
    }
    for (const auto& [rawName, value] : ui_util::ParseAttributeList(t)) {
        std::string name = ui_util::ToLower(rawName);
        if (name == "file" || name == "res") {
            attr.sFile = value;
        } else if (name == "dest") {
            attr.rcDest = ui_util::ParseRect(value);
            attr.bHasDest = true;
        } else if (name == "source") {
            attr.rcSource = ui_util::ParseRect(value);
            attr.bHasSource = true;
        } else if (name == "corner") {
            attr.rcCorner = ui_util::ParseRect(value);
        } else if (name == "fade") {
            // Fade is clamped to 0..255: fade='300' gives 255 and fade='-5' gives 0.
            int f = ui_util::ParseInt(value, 255);
            attr.nFade = f < 0 ? 0 : (f > 255 ? 255 : f);
        } else if (name == "xtiled") {
            attr.bXTiled = ui_util::ParseBool(value);
        } else if (name == "ytiled") {
            attr.bYTiled = ui_util::ParseBool(value);
        } else if (name == "hole") {
            attr.bHole = ui_util::ParseBool(value);
        }
    }
    // Unknown names are ignored; the result is true only when a file or res pair named a file.
    return !attr.sFile.empty();
}

}  // namespace ts
