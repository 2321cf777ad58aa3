/*
 * Helpers for starting downloads. PrepareDownloadFolder reads the settings' folder, appends '/' to
 * a non-empty path and creates the folder. Errors go into an error_code and are ignored, so the
 * path is returned even when creation fails. FillStartSizes copies the task manager's sizes into a
 * row and leaves the row unchanged when the task is unknown. StartFileTask treats downloadtype 0
 * as a video and anything else as a document.
 */
#include "pages/download/downloadfolder.h"

#include <filesystem>
#include <system_error>

#include "httpmgr/downloadtask.h"
#include "httpmgr/httpmgr.h"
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

void FillStartSizes(DownloadingListItemInfo& row) {
    std::int64_t total = 0;
    std::int64_t local = 0;
    if (HTTPMgr::Instance().GetTaskManager().GetTaskSizes(row.taskno, total, local)) {
        row.totalfilesize = total;
        row.localfilesize = local;
        row.downloadpercent = DownloadPercent(local, total);
    }
}

std::string StartFileTask(std::int32_t downloadtype, const std::string& url,
                          const std::string& path) {
    // Never waits for the network: the worker asks for the size.
    HTTPMgr& http = HTTPMgr::Instance();
    return downloadtype == 0 ? http.GetVideoFromServer(url, path)
                             : http.GetDocumentFromServer(url, path);
}

}  // namespace ts
