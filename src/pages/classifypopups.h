// Opening the "more" popups of a section: one row per one-level classification at the button
// that asked, or one row per button of the two-level bar, attached below that bar.
#pragma once

#include "httpmgr/courserecords.h"

namespace ts {

class COpenMoreWnd;
class ClassifyBarUI;
class CControlUI;
class SectionHost;

// The popup is allocated by the caller and manages its own life from here on.
void OpenOneLevelPopup(COpenMoreWnd* popup, SectionHost& host, const CourseClassListReply& oneLevel,
                       CControlUI* button);
void OpenTwoLevelPopup(COpenMoreWnd* popup, SectionHost& host, ClassifyBarUI* bar);
// Opens a popup whose rows were added already below the right end of a bar.
void OpenBelowBar(COpenMoreWnd* popup, SectionHost& host, ClassifyBarUI* bar);

}  // namespace ts
