// One entry of the play list: a course ware streamed from the service (online) or a
// downloaded file (offline). The details come from getNetCourseInfo when the entry is first
// played.
#pragma once

#include <cstdint>
#include <string>

namespace ts {

struct PlayItemInfo {
    std::string cwid;          // the key of the entry
    std::string name;          // play list row and title label
    std::string videoAddress;  // what is streamed
    std::string remark;
    std::int32_t viewCount = 0;
    bool collected = false;
    std::string subjectId;
    std::string subjectName;
    std::string subjectImage;  // image cache path
    std::string teacherName;
    std::string teacherPhoto;  // image cache path
    std::string teacherInfo;
    // Kept from the reply, not shown.
    std::string document;
    std::string netCourseImg;

    bool loaded = false;
    std::int32_t index = 0;  // from 1
    bool online = true;
    std::string localPath;  // the downloaded file of an offline entry
};

}  // namespace ts
