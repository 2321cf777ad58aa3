// Whether the member may watch a course ware (getNetCoursePower), and what to tell the user
// when not: the service's message, or "无权限观看" when it gives none.
#pragma once

#include <string>

namespace ts {

struct ViewingRight {
    bool allowed = false;
    std::string refusal;  // the text to show when not allowed
    std::string status;   // the reply's status ("6": the sign-in ended)
};

ViewingRight AskViewingRight(const std::string& cwid);

}  // namespace ts
