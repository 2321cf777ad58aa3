// Reply records of the account interfaces and the member snapshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

// The member's limits, one entry per sign-in reply.
struct MemberConfig {
    std::int32_t uploadSize = 0;
    std::int32_t downloadSize = 0;
    double downloadSpeed = 0.0;
    double uploadImgSize = 0.0;
    std::string uploadImgType;
    double uploadVideoSize = 0.0;
    std::string uploadVideoType;
};

// Reply of doPwdLogin, doPhoLogin and getQRCodeFlag.
struct LoginReply {
    bool result = false;
    std::string msg;
    std::string memberId;
    std::string memberName;
    bool first = false;
    std::string photo;
    std::string validTime;  // milliseconds since 1970-01-01 UTC, as decimal text
    bool timeFlag = false;
    bool codeFlag = false;
    bool loginFlag = false;
    std::vector<MemberConfig> configInfo;
    std::string status;
};

// The common reply of every action interface.
struct ActionReply {
    bool result = false;
    std::string msg;
    std::string status;
};

struct VerifyCodeReply {
    bool result = false;
    std::string msg;
    std::string memberId;
    std::string memberName;
    std::string status;
};

struct UuidReply {
    std::string uuid;
    std::string status;
};

struct LoginStateReply {
    bool result = false;
    std::string status;
};

struct ScanQRCodeReply {
    bool flag = false;
    std::string msg;
    std::string status;
};

struct MemberInfo {
    std::string id;
    std::string accounts;
    std::string photo;
    std::string phoneBind;
    std::string emailBind;
    std::string company;
    std::string position;
    std::int32_t state = 0;
    std::string status;
};

// Built on demand from the global store; owned by the caller.
struct MemberSnapshot {
    std::string memberid;
    std::string username;
    std::string password;
    std::string phonenum;
    std::string email;
    std::string company;
    std::string position;
    std::int32_t state = 0;
    std::int64_t validtime = 0;
    std::int32_t uploadsize = 0;
    std::int32_t downloadsize = 0;
    double downloadspeed = 0.0;
    double uploadimgsize = 0.0;
    std::string uploadimgtype;
    double uploadvideosize = 0.0;
    std::string uploadvideotype;
};

}  // namespace ts
