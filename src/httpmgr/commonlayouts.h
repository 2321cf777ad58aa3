// Reply layouts shared by several interface groups.
#pragma once

#include "httpmgr/accountrecords.h"
#include "httpmgr/replylayout.h"

namespace ts {

// Result flag, msg and status, the reply read for getCode, doResetPwd, doRegist and doActAccount.
inline Layout<ActionReply> ActionReplyLayout() {
    return {Bool("result", &ActionReply::result), Text("msg", &ActionReply::msg),
            Text("status", &ActionReply::status)};
}

// Just result and status; getLoginState reads it.
inline Layout<LoginStateReply> LoginStateReplyLayout() {
    return {Bool("result", &LoginStateReply::result), Text("status", &LoginStateReply::status)};
}

}  // namespace ts
