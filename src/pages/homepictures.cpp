/*
 * Builds skin image attribute strings for home-page pictures. CoursePictureImages picks a size and
 * default file per kind and pairs a normal image with a faded hot one. ClassifyPictureImages
 * derives the hover image through HoverVariant and falls back to a default icon when the caller's
 * exists check fails. SkinPictureExists is one such check: it turns skin-style paths into paths
 * below the install folder.
 */
#include "pages/homepictures.h"

#include "core/fileutil.h"
#include "core/paths.h"
#include "toolkit/imagefileattr.h"

namespace ts {

namespace {

struct CourseKindInfo {
    const char* dest;
    const char* defaultFile;
};

// HotMore breaks out of the switch and shares the final return with any value outside the enum.
CourseKindInfo KindInfo(CoursePictureKind kind) {
    switch (kind) {
        case CoursePictureKind::RecommendHome:
            return {"0,0,180,138", "homepage\\recommend_course_normal_default.png"};
        case CoursePictureKind::HotHome:
            return {"0,0,308,220", "homepage\\hot_course_normal_default.png"};
        case CoursePictureKind::RecommendMore:
            return {"0,0,228,178", "homepage\\推荐课程-default.png"};
        case CoursePictureKind::HotMore:
            break;
    }
    return {"0,0,228,178", "homepage\\热门课程-default.png"};
}

// The part of a path before its extension, and the extension (with its dot).
void SplitExtension(const std::string& path, std::string& stem, std::string& extension) {
    extension = GetExtension(GetFileName(path));
    // The stem is the path minus the extension's length, so a/b-normal.png gives the stem
    // a/b-normal and the extension .png.
    stem = path.substr(0, path.size() - extension.size());
}

}  // namespace

ButtonImages CoursePictureImages(CoursePictureKind kind, const std::string& cachedPath,
                                 const std::string& defaultFolder) {
    const CourseKindInfo info = KindInfo(kind);
    const std::string picture = cachedPath.empty() ? defaultFolder + info.defaultFile : cachedPath;
    const std::string dest = std::string(" dest='") + info.dest + "'";
    return {ImageFileAttr(picture) + dest, ImageFileAttr(picture) + " fade='100'" + dest};
}

std::string HoverVariant(const std::string& address) {
    std::string stem;
    std::string extension;
    SplitExtension(address, stem, extension);
    // Drops the last seven characters of the stem: x-normal.png becomes x-over.png. A stem shorter
    // than seven is emptied, which gives -over plus the extension.
    stem.erase(stem.size() >= 7 ? stem.size() - 7 : 0);
    return stem + "-over" + extension;
}

ButtonImages ClassifyPictureImages(const std::string& cachedPath, const std::string& name,
                                   const std::function<bool(const std::string&)>& exists,
                                   const std::string& defaultFolder) {
    ButtonImages images;
    std::string tested;
    // With no cached icon, the name picks the built-in pictures, and the normal one is the file
    // tested below.
    if (cachedPath.empty()) {
        images.normal = ImageFileAttr(defaultFolder + "homepage\\" + name + "-normal.png") +
                        " dest='0,0,232,146'";
        images.hot = ImageFileAttr(defaultFolder + "homepage\\" + name + "-over.png") +
                     " dest='8,3,224,133'";
        tested = defaultFolder + "homepage\\" + name + "-normal.png";
    } else {
        images.normal = cachedPath;
        images.hot = ImageFileAttr(HoverVariant(cachedPath)) + " dest='8,3,224,133'";
        tested = cachedPath;
    }
    // With no checker, or when the tested file is missing, both images become the default classify
    // icon, the hot one faded, replacing what was set above.
    if (!exists || !exists(tested)) {
        const std::string fallback = defaultFolder + "homepage\\classify_course_normal_default.png";
        images.normal = ImageFileAttr(fallback) + " dest='8,3,224,133'";
        images.hot = ImageFileAttr(fallback) + " fade='100' dest='8,3,224,133'";
    }
    return images;
}

bool SkinPictureExists(const std::string& file) {
    if (file.empty()) {
        return false;
    }
    std::string path = file;
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (path.rfind("./", 0) == 0) {
        path.erase(0, 2);
    }
    if (path.front() != '/') {
        // A path without a leading slash counts as relative to the install folder: .\skins\a.png
        // becomes skins/a.png after it.
        path = GetInstallFolder() + path;
    }
    return FileExists(path);
}

}  // namespace ts
