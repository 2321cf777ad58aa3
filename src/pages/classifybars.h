// Filling the classification bars from the start-up caches, for every section that shows
// them: a fresh option group per fill, so a new bar never shares its selection with an old one.
#pragma once

#include <string>

#include "httpmgr/courserecords.h"

namespace ts {

class ClassifyBarUI;

// One button per one-level classification; the wanted one (else the first) is selected.
// Returns its id, the chosen id ("" for an empty list). A missing bar chooses all the same.
std::string FillOneLevelBar(ClassifyBarUI* bar, const CourseClassListReply& oneLevel,
                            const std::string& wantedId);

// One button per classification whose parent is `oneLevelId`; the wanted one, when given and
// found, is selected, else the first. Returns the two-level id to show: the wanted id when
// given, else the first entry's ("" when there is none).
std::string FillTwoLevelBar(ClassifyBarUI* bar, const CourseClassListReply& all,
                            const std::string& oneLevelId, const std::string& wantedId);

}  // namespace ts
