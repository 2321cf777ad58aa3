// Who is asking: the member id of the request when it belongs to a live sign-in of the
// requesting device. A member id without one makes the reply's status "6".
#pragma once

#include <string>

namespace demo {

struct ApiRequest;
struct ServiceContext;

struct Caller {
    std::string memberId;      // empty: a guest (no id, or an id without a live sign-in)
    std::string status = "0";  // "6" when the request named a member who is not signed in
    bool paying = false;

    bool SignedIn() const { return !memberId.empty(); }
    // The reply text for actions that need a member.
    std::string NeedSignInMessage() const;

    static Caller Resolve(const ApiRequest& request, ServiceContext& ctx,
                          const std::string& parameter = "memberId");
};

}  // namespace demo
