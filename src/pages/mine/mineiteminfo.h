// Row records of the play history and the collected courses. Their first text field is the
// course ware id: watching from these rows plays that course ware.
#pragma once

#include <string>

#include "httpmgr/courserecords.h"
#include "pages/listitemrecord.h"

namespace ts {

// A course ware the member watched (an entry of videoPlayLogList).
struct PlayLogItemInfo : ClonableRecord<PlayLogItemInfo>, PlayLogItem {
    PlayLogItemInfo() = default;
    explicit PlayLogItemInfo(const PlayLogItem& item) : PlayLogItem(item) {}
    std::string TextField(int index) const override {
        return index == 0 ? id : index == 1 ? netCourseId : "";
    }
};

// A collected course ware (a course entry of getMyCollectList).
struct CollectCourseItemInfo : ClonableRecord<CollectCourseItemInfo>, CollectCourseItem {
    CollectCourseItemInfo() = default;
    explicit CollectCourseItemInfo(const CollectCourseItem& item) : CollectCourseItem(item) {}
    std::string TextField(int index) const override {
        return index == 0 ? id : index == 1 ? netCourseId : "";
    }
};

}  // namespace ts
