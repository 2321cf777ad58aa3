/*
 * Reports the bytes a user may still write where a file will go. FreeDiskSpace takes the parent
 * folder of the path, or "." when there is none. It then runs the query installed by
 * SetFreeSpaceQuery, or statvfs's f_bavail times f_frsize when none is installed.
 */
#include "httpmgr/diskspace.h"

#include <sys/statvfs.h>

#include <memory>
#include <mutex>
#include <utility>

#include "core/fileutil.h"

namespace ts {

namespace {

std::int64_t QueryStatvfs(const std::string& folder) {
    struct statvfs info {};
    if (statvfs(folder.c_str(), &info) != 0) {
        return -1;
    }
    // f_bavail: what an unprivileged writer gets, without the blocks kept for the superuser.
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

std::mutex g_queryLock;
std::shared_ptr<const FreeSpaceQuery> g_query;

}  // namespace

std::int64_t FreeDiskSpace(const std::string& path) {
    const std::string parent = GetParentPath(path);
    const std::string folder = parent.empty() ? std::string(".") : parent;
    std::shared_ptr<const FreeSpaceQuery> query;
    {
        std::lock_guard<std::mutex> lock(g_queryLock);
        query = g_query;
    }
    // The shared_ptr copy keeps the query alive while it runs outside the lock, even if another
    // thread replaces it meanwhile.
    return query ? (*query)(folder) : QueryStatvfs(folder);
}

void SetFreeSpaceQuery(FreeSpaceQuery query) {
    std::lock_guard<std::mutex> lock(g_queryLock);
    g_query = query ? std::make_shared<const FreeSpaceQuery>(std::move(query)) : nullptr;
}

}  // namespace ts
