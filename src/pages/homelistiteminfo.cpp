/*
 * Converts the three course records of the home page into the one row record its lists share. Each
 * From copies the id, display name and picture address; only the hot course also fills the view
 * count and teacher, so they stay empty for the others.
 */
#include "pages/homelistiteminfo.h"

namespace ts {

HomeListItemInfo HomeListItemInfo::From(const CourseClassItem& item) {
    HomeListItemInfo info;
    info.id = item.id;
    info.name = item.courseClassName;
    info.litimg = item.litimg;
    return info;
}

HomeListItemInfo HomeListItemInfo::From(const RecomCourseItem& item) {
    HomeListItemInfo info;
    info.id = item.id;
    info.name = item.netCourseName;
    info.litimg = item.litimg;
    return info;
}

HomeListItemInfo HomeListItemInfo::From(const HotCourseItem& item) {
    HomeListItemInfo info;
    info.id = item.id;
    info.name = item.netCourseName;
    info.litimg = item.litimg;
    info.loohNum = item.loohNum;
    info.teacher = item.courseTeacher;
    return info;
}

}  // namespace ts
