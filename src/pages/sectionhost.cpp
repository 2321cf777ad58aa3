/*
 * Shows the sign-in warning through the host when nobody is signed in.
 */
#include "pages/sectionhost.h"

#include "core/globalmgr.h"

namespace ts {

bool RequireSignIn(SectionHost& host) {
    if (IsLoggedIn()) {
        return true;
    }
    host.ShowWarning("未登录账号");
    return false;
}

}  // namespace ts
