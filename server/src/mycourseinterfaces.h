// The member's own course side: my courses, my classifications, collections, history,
// and the notices of the home page.
#pragma once

namespace demo {

class InterfaceRegistry;

class MyCourseInterfaces {
  public:
    static void Register(InterfaceRegistry& registry);
};

}  // namespace demo
