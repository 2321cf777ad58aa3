// The picture attribute strings of the home-page rows: course pictures with their fallbacks
// and the classification buttons with their hover variants.
#pragma once

#include <functional>
#include <string>

namespace ts {

// The folder of the built-in default pictures, as skins name it.
inline constexpr const char* kDefaultImageFolder = ".\\skins\\default\\";

struct ButtonImages {
    std::string normal;
    std::string hot;
};

enum class CoursePictureKind {
    RecommendHome,  // 180 by 138
    HotHome,        // 308 by 220
    RecommendMore,  // 228 by 178
    HotMore,        // 228 by 178
};

// Normal and hot image of a course picture; an empty cached path takes the kind's default.
ButtonImages CoursePictureImages(CoursePictureKind kind, const std::string& cachedPath,
                                 const std::string& defaultFolder = kDefaultImageFolder);

// The hover address of a classification icon: the seven characters before the extension
// ("-normal") become "-over", the extension is kept.
std::string HoverVariant(const std::string& address);

// Images of a classification button from the icon's cached path and the classification name.
// `exists` tells whether a picture file is there (skin-style paths are passed as they are).
ButtonImages ClassifyPictureImages(const std::string& cachedPath, const std::string& name,
                                   const std::function<bool(const std::string&)>& exists,
                                   const std::string& defaultFolder = kDefaultImageFolder);

// Whether a picture named the way skins name files (".\\skins\\a.png", "a/b.png" or an
// absolute path) exists below the installation folder or at its absolute place.
bool SkinPictureExists(const std::string& file);

}  // namespace ts
