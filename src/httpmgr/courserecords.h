// Reply records of the course and home-page interfaces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

// Item of three class-list interfaces with different key sets: only getAllCourseClass's layout
// names pId, and getMyCourseClassifyLv1's layout names only id and courseClassName.
struct CourseClassItem {
    std::string id;
    std::string pId;
    std::string courseClassLevel;
    std::string courseClassName;
    std::string litimg;
};

struct CycleImageItem {
    std::string url;
    // An integer here, while TopInformItem::st is text.
    std::int32_t st = 0;
};

struct HotCourseItem {
    std::string id;
    std::string netCourseName;
    std::string courseTeacher;
    // Kept as text, unlike the integer lookNum of NetCourseInfoItem and PlayLogItem.
    std::string loohNum;
    std::string litimg;
};

struct RecomCourseItem {
    std::string id;
    std::string netCourseName;
    std::string litimg;
};

struct TopInformItem {
    std::string id;
    std::string title;
    std::string st;
};

struct NetCourseBrief {
    std::string netCourseId;
    std::string netCourseName;
    std::string courseClassId;
    std::string courseClassName;
    std::string litimg;
};

// The numeric and boolean members start at 0 and false, so a default-constructed record holds
// defined values before any reply fills it.
struct CourseVideoItem {
    std::string id;
    std::string netCourseName;
    std::string catalogId;
    bool isCollect = false;
    std::string litimg;
    std::int32_t state = 0;
    std::string teacher;
    std::int32_t netCourseOrder = 0;
    std::string playUrl;
    bool look = false;
    bool download = false;
};

struct NetCourseInfoItem {
    std::string playUrl;
    std::string id;
    std::string remark;
    std::string teacherPhoto;
    std::string teacherInfo;
    bool isCollect = false;
    std::string teacherName;
    std::int32_t lookNum = 0;
    std::string document;
    std::string name;
    std::string netCourseId;
    std::string netCourseName;
    std::string netCourseImg;
};

struct MyNetCourseItem {
    std::string courseClassId;
    std::string courseClassName;
    std::string netCourseId;
    std::string litimg;
    std::string netCourseName;
};

// Each class owns the courses read from its own nested "netCourseList" array.
struct MyCourseClassItem {
    std::string id;
    std::string courseClassName;
    std::string litimg;
    std::vector<MyNetCourseItem> netCourseList;
};

struct CollectCourseItem {
    std::string id;
    std::string courseName;
    std::string courseTeacher;
    std::string litimg;
    std::string netCourseId;
    std::string netCourseName;
};

struct CollectQuestionItem {
    std::string id;
    std::string questionTitle;
};

struct LiveRoomItem {
    std::string id;
    std::string roomName;
    std::string litimg;
    std::string teacher;
    std::string liveBeginDate;
    std::string liveBeginTime;
    std::string liveEndTime;
};

struct PlayLogItem {
    std::string id;
    std::string netCourseName;
    std::string teacher;
    std::string playTime;
    std::string img;
    std::int32_t lookNum = 0;
    std::string netCourseId;
    std::string netCourseListName;
    std::string netCourseImg;
};

struct CourseClassListReply {
    std::vector<CourseClassItem> courseClassList;
    std::string status;
};

struct CycleImageReply {
    std::vector<CycleImageItem> images;
    std::string status;
};

struct TopInformReply {
    std::string title;
    std::string createDate;
    std::string details;
    std::string status;
};

struct HomePageReply {
    std::vector<HotCourseItem> hotNetCourseList;
    std::vector<RecomCourseItem> recomNetCourseList;
    std::vector<TopInformItem> topInformList;
    bool upgradesFlag = false;
    std::string upgradesUrl;
    std::string status;
};

struct NetCourseListReply {
    // Two levels: groups[i] is one inner list of briefs, bound through the ListOfLists entry of
    // getNetCourseList.
    std::vector<std::vector<NetCourseBrief>> groups;
    std::string status;
};

struct NetCourseReply {
    std::vector<CourseVideoItem> netCourseList;
    std::string status;
};

struct NetCourseInfoReply {
    std::vector<NetCourseInfoItem> netCourseInfoList;
    std::string status;
};

// Unlike the other replies here, carries result and msg beside the url; result starts false.
struct HandoutUrlReply {
    bool result = false;
    std::string url;
    std::string msg;
    std::string status;
};

struct MyCourseClassifyReply {
    std::vector<MyCourseClassItem> courseClassList;
    std::string status;
};

// Three unrelated lists filled from one reply share a single status.
struct CollectListReply {
    std::vector<CollectCourseItem> netCourseList;
    std::vector<CollectQuestionItem> questionList;
    std::vector<LiveRoomItem> liveRoomList;
    std::string status;
};

struct PlayLogReply {
    std::vector<PlayLogItem> netCourseList;
    std::string status;
};

}  // namespace ts
