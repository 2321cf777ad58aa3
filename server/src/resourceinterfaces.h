// The download centre (resource groups, resources, the right to download one) and the
// interfaces no page issues: notices, knowledge base, version, contact ways, feedback.
#pragma once

namespace demo {

class InterfaceRegistry;

class ResourceInterfaces {
  public:
    static void Register(InterfaceRegistry& registry);
};

}  // namespace demo
