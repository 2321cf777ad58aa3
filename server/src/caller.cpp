/*
 * Decides who a service request comes from. The named member counts as signed in only if it exists
 * with a non-empty password hash and, when session checking is on, holds a live session for the
 * requesting device.
 */
#include "caller.h"

#include "apirequest.h"
#include "database.h"
#include "runtimesettings.h"
#include "servicecontext.h"
#include "sessionbook.h"

namespace demo {

std::string Caller::NeedSignInMessage() const {
    return status == "6" ? "登录已失效，请重新登录" : "请先登录";
}

Caller Caller::Resolve(const ApiRequest& request, ServiceContext& ctx,
                       const std::string& parameter) {
    Caller caller;
    const std::string id = request.Param(parameter);
    if (id.empty()) return caller;
    const auto member =
        ctx.db.QueryOne("SELECT state FROM members WHERE id = ? AND password_hash <> ''", {id});
    const bool check = ctx.settings.Get().sessionCheck;
    // Failing either test gives status "6" and leaves memberId empty, so the caller is treated as
    // a guest.
    if (!member ||
        (check && !ctx.sessions.IsLive(id, request.DeviceId(), ServiceContext::NowMs()))) {
        caller.status = std::string(1, '6');  // (a literal here trips a false -Wrestrict in g++ 12)
        return caller;
    }
    caller.memberId = id;
    caller.paying = member->Int("state") == 1;
    return caller;
}

}  // namespace demo
