/*
 * Builds every cache path from one root below the per-user application data folder, creates the
 * fixed set of subfolders, and empties the two image folders by deleting each tree and creating
 * the folder again.
 */
#include "core/cachetree.h"

#include "core/fileutil.h"
#include "core/paths.h"

namespace ts {

namespace {

std::string CacheRoot() {
    return GetAppDataFolder() + "/tscaches/";
}

}  // namespace

bool CreateCacheTree() {
    const std::string root = CacheRoot();
    bool result = true;
    for (const char* folder :
         {"image/uninstall_delete_image/", "image/start_delete_image/", "data/", "alluser/video/",
          "alluser/document/", "alluser/resource/", "alluser/config/"}) {
        result = CreateDirectories(root + folder);
    }
    return result;
}

std::string GetImageCacheFolder() {
    return CacheRoot() + "image/uninstall_delete_image/";
}

std::string GetStartDeleteImageFolder() {
    return CacheRoot() + "image/start_delete_image/";
}

std::string GetCachedImagePath(const std::string& url) {
    const std::string name = GetFileName(url);
    // "." and ".." would name the cache folder itself or its parent.
    if (name.empty() || name == "." || name == "..") {
        return "";
    }
    return GetImageCacheFolder() + name;
}

void ClearStartImageFolder() {
    const std::string folder = GetStartDeleteImageFolder();
    // Recreated afterwards, so the folder exists even when it was missing and the delete did
    // nothing.
    DeleteDirectoryTree(folder);
    CreateDirectories(folder);
}

void ClearImageCacheFolder() {
    const std::string folder = GetImageCacheFolder();
    // Same delete-then-create order as ClearStartImageFolder, for the other image folder.
    DeleteDirectoryTree(folder);
    CreateDirectories(folder);
}

}  // namespace ts
