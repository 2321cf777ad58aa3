#include "pages/download/downloadfolder.h"

#include <filesystem>
#include <system_error>

#include "windows/settinginfo.h"

namespace ts {

std::string PrepareDownloadFolder() {
    std::string folder = SettingInfo().GetDownloadFolder();
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace ts
