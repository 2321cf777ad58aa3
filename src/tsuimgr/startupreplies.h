// StartupReplies: the four start-up caches of the main window as one record, handed from the
// thread that asked the service for them to the UI thread.
#pragma once

#include "httpmgr/courserecords.h"

namespace ts::uimgr {

struct StartupReplies {
    CourseClassListReply allCourseClass;
    CourseClassListReply oneLevelClassify;
    HomePageReply homePage;
    CycleImageReply firstCycleImages;
};

}  // namespace ts::uimgr
