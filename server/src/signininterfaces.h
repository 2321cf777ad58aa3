// Sign-in and sign-out: password, texted code, QR code; the sign-in state of a device.
#pragma once

namespace demo {

class InterfaceRegistry;

class SignInInterfaces {
  public:
    static void Register(InterfaceRegistry& registry);
};

}  // namespace demo
