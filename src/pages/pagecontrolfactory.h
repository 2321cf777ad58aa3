// The custom tags of the page layouts and the controls they create. A tag T names the class
// T + "UI" (with a few fixed exceptions); the classes of sections that are not built yet
// create nothing, so their elements are skipped.
#pragma once

#include <string>

namespace ts {

class CControlUI;

// Whether the tag (compared without regard to case) is one of the page layouts' custom tags.
bool IsPageControlTag(const std::string& tag);
// A new control for the tag, or nullptr when the tag is unknown or its class is not built.
CControlUI* CreatePageControl(const std::string& tag);

}  // namespace ts
