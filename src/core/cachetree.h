// The per-user cache folder tree below GetAppDataFolder() + "/tscaches/".
#pragma once

#include <string>

namespace ts {

bool CreateCacheTree();
std::string GetImageCacheFolder();        // .../tscaches/image/uninstall_delete_image/
std::string GetStartDeleteImageFolder();  // .../tscaches/image/start_delete_image/
std::string GetCachedImagePath(const std::string& url);  // "" when the url has no file name
void ClearStartImageFolder();
void ClearImageCacheFolder();

}  // namespace ts
