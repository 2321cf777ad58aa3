// HomeListItemInfo: the row record of the home-page lists (classifications, recommended and
// hot courses): the entry's id first, then its name, picture address, view count and teacher.
#pragma once

#include <string>

#include "httpmgr/courserecords.h"
#include "pages/listitemrecord.h"

namespace ts {

struct HomeListItemInfo : ClonableRecord<HomeListItemInfo> {
    std::string id;
    std::string name;
    std::string litimg;
    std::string loohNum;
    std::string teacher;

    std::string TextField(int index) const override { return index == 0 ? id : std::string(); }

    static HomeListItemInfo From(const CourseClassItem& item);
    static HomeListItemInfo From(const RecomCourseItem& item);
    static HomeListItemInfo From(const HotCourseItem& item);
};

}  // namespace ts
