#include "toolkit/imagefileattr.h"

namespace ts {

std::string ImageFileAttr(const std::string& path) {
    const bool single = path.find('\'') != std::string::npos;
    const bool dbl = path.find('"') != std::string::npos;
    if (single && dbl) return std::string();
    const char quote = single ? '"' : '\'';
    return "file=" + std::string(1, quote) + path + quote;
}

}  // namespace ts
