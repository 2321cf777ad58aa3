// Classifications, home page, banners, course lists, course wares and their rights.
#pragma once

namespace demo {

class InterfaceRegistry;

class CourseInterfaces {
  public:
    static void Register(InterfaceRegistry& registry);
};

}  // namespace demo
