// Row records of the course section: a subject (course) of the subject list, a video tile
// and a row of the download list. First text fields: what the routing puts into operations.
#pragma once

#include <cstdint>
#include <string>

#include "pages/listitemrecord.h"

namespace ts {

// A subject of the list of a two-level classification. Its second record is a copy of itself:
// the course video page hands it on to its tabs and to the handout download.
struct SubjectListItemInfo : ClonableRecord<SubjectListItemInfo> {
    std::string oneLevelId;
    std::string twoLevelId;
    std::string subjectId;
    std::string subjectName;
    std::string litimg;
    std::string courseClassId;
    std::string courseClassName;

    std::string TextField(int index) const override {
        return index == 0 ? oneLevelId : index == 1 ? twoLevelId : "";
    }
    ListItemRecordPtr SecondRecord() const override { return Clone(); }
};

// What a video tile and a download-list row know of a course ware: the subject it was listed
// under and the video's own entry of the course's reply.
struct CourseWareFields {
    std::string oneLevelId;
    std::string twoLevelId;
    std::string subjectId;
    std::string subjectName;
    std::string subjectLitimg;
    std::string cwid;
    std::string cwName;
    std::string cwImagePath;  // image cache
    std::string teacher;
    std::string catalogId;
    std::int32_t state = 0;  // access kind: 0 free, 1 signed-in members, 2 with the right
    std::int32_t isCollect = 0;
    std::int32_t cwOrder = 0;
    std::string playUrl;
    bool look = false;
    bool download = false;  // the member may download it
};

// A video (course ware) tile of the all-videos tab.
struct CourseVideoItemInfo : ClonableRecord<CourseVideoItemInfo>, CourseWareFields {
    CourseVideoItemInfo() = default;
    explicit CourseVideoItemInfo(const CourseWareFields& fields) : CourseWareFields(fields) {}
    std::string TextField(int index) const override {
        return index == 0 ? cwid : index == 1 ? cwName : "";
    }
};

// A row of the download-list tab.
struct DownloadVideoItemInfo : ClonableRecord<DownloadVideoItemInfo>, CourseWareFields {
    DownloadVideoItemInfo() = default;
    explicit DownloadVideoItemInfo(const CourseWareFields& fields) : CourseWareFields(fields) {}
    std::string TextField(int index) const override {
        return index == 0 ? cwid : index == 1 ? cwName : "";
    }
};

}  // namespace ts
