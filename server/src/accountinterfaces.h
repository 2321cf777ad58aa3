// Texted codes, password reset, registration, phone binding and the member's details.
#pragma once

namespace demo {

class InterfaceRegistry;

class AccountInterfaces {
  public:
    static void Register(InterfaceRegistry& registry);
};

}  // namespace demo
