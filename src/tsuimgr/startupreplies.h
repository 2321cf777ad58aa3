// StartupReplies: the four start-up caches of the main window as one record, handed from the
// thread that asked the service for them to the UI thread.
#pragma once

#include <cstdint>

#include "httpmgr/courserecords.h"

namespace ts::uimgr {

struct StartupReplies {
    CourseClassListReply allCourseClass;
    CourseClassListReply oneLevelClassify;
    HomePageReply homePage;
    CycleImageReply firstCycleImages;
    // When the oldest of them came, when the service was away and replies kept earlier stood
    // in (ms since 1970); 0 when every one came from the service now.
    std::int64_t cachedMs = 0;
};

}  // namespace ts::uimgr
