// Free space of the file system a download writes to. The query is replaceable so that a
// full disk can be simulated.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ts {

// Bytes this user may still write in the file system holding `folder`; -1 when unknown.
using FreeSpaceQuery = std::function<std::int64_t(const std::string& folder)>;

// The free space where the file `path` (which need not exist yet) is written; -1 when unknown.
std::int64_t FreeDiskSpace(const std::string& path);
// Replaces the query of every later FreeDiskSpace call; an empty query restores statvfs.
void SetFreeSpaceQuery(FreeSpaceQuery query);

}  // namespace ts
