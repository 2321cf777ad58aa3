/*
 * Registers the sign-in interfaces: password and texted-code sign-in, the QR flow between a
 * computer and the phone app, sign-out and a per-device sign-in check. Each handler reads request
 * parameters and the device id, then works through the member lookups and the code, QR and session
 * books. It returns a JSON object with a status field. Each successful sign-in goes through
 * StartSession, which records a session for that member and device with the configured lifetime.
 * The QR flow needs getUuidApp first, then scanQRCode from a signed-in phone, while getQRCodeFlag
 * polls from the computer that asked.
 */
#include "signininterfaces.h"

#include "apirequest.h"
#include "caller.h"
#include "codebook.h"
#include "database.h"
#include "interfaceregistry.h"
#include "members.h"
#include "passwords.h"
#include "qrbook.h"
#include "reply.h"
#include "runtimesettings.h"
#include "servicecontext.h"
#include "sessionbook.h"

namespace demo {

namespace {

// Starts the sign-in of this device and returns validTime as the text the client expects.
std::string StartSession(ServiceContext& ctx, const Row& member, const std::string& deviceId) {
    const std::int64_t until = ctx.sessions.Start(
        member.Text("id"), deviceId, ServiceContext::NowMs(), ctx.settings.Get().sessionHours);
    // The end time in milliseconds goes out as decimal text, not as a JSON number.
    return std::to_string(until);
}

// Every field the client reads is present even on failure, filled with empty or false values, so
// the reply keeps one shape.
Json::Value PasswordReply(bool result, const std::string& msg, const std::string& status) {
    Json::Value reply(Json::objectValue);
    reply["result"] = result;
    reply["msg"] = msg;
    reply["memberId"] = "";
    reply["first"] = false;
    reply["validTime"] = "";
    reply["photo"] = "";
    reply["configInfo"] = Members::EmptyConfigInfo();
    reply["status"] = status;
    return reply;
}

Json::Value DoPwdLogin(const ApiRequest& req, ServiceContext& ctx) {
    const std::string name = req.Param("userName");
    const std::string password = req.Param("password");
    // Empty input, an unknown account or phone, and a wrong password each give result false with
    // status "0", not an error status.
    if (name.empty() || password.empty()) return PasswordReply(false, "用户名和密码不能为空", "0");
    const auto member = Members::ByAccountOrPhone(ctx.db, name);
    if (!member ||
        !Passwords::Verify(password, member->Text("password_salt"), member->Text("password_hash")))
        return PasswordReply(false, "用户名或密码错误", "0");
    const std::string id = member->Text("id");
    // Members with the new-device rule confirm an unknown computer once by texted code.
    if (member->Int("confirm_new_device") != 0 && !ctx.sessions.IsTrusted(id, req.DeviceId()))
        return PasswordReply(true, "本次登录需要手机号验证", "6");
    // Status "6" above asks the client to confirm by texted code. Once doPhoLogin has trusted this
    // device, the same member reaches this point and gets a session.
    Json::Value reply = PasswordReply(true, "登录成功", "0");
    reply["memberId"] = id;
    reply["first"] = member->Int("first_login") != 0;
    reply["validTime"] = StartSession(ctx, *member, req.DeviceId());
    reply["photo"] = Reply::Url(ctx, member->Text("photo"));
    reply["configInfo"] = Members::ConfigInfo(*member);
    // Cleared after the reply is built, so this sign-in still reports first as true and the next
    // one reports false.
    ctx.db.Execute("UPDATE members SET first_login = 0 WHERE id = ?", {id});
    return reply;
}

// With a null member every field is empty and configInfo is the empty one; failed sign-ins use
// this.
Json::Value MemberSignInReply(ServiceContext& ctx, const Row* member,
                              const std::string& validTime) {
    Json::Value reply(Json::objectValue);
    reply["memberId"] = member ? member->Text("id") : "";
    reply["memberName"] = member ? member->Text("name") : "";
    reply["photo"] = member ? Reply::Url(ctx, member->Text("photo")) : "";
    reply["validTime"] = validTime;
    reply["configInfo"] = member ? Members::ConfigInfo(*member) : Members::EmptyConfigInfo();
    return reply;
}

Json::Value DoPhoLogin(const ApiRequest& req, ServiceContext& ctx) {
    const std::string phone = Members::NormalizePhone(req.Param("phoneNum"));
    const auto member = Members::ByPhone(ctx.db, phone);
    Json::Value reply(Json::objectValue);
    bool ok = false;
    std::string msg;
    // Checks run in order: missing input, then the code, then whether the phone is registered. A
    // wrong code is therefore reported before an unknown number.
    if (phone.empty() || req.Param("code").empty())
        msg = "手机号和验证码不能为空";
    else if (!ctx.codes.Verify(phone, "2", req.Param("code"), ServiceContext::NowMs()))
        msg = "验证码错误或已过期";
    else if (!member)
        msg = "该手机号未注册";
    else
        ok = true;
    reply["result"] = ok;
    reply["msg"] = ok ? "登录成功" : msg;
    std::string validTime;
    if (ok) {
        // Trusting the device here lets later password sign-ins from it skip the status "6"
        // confirmation.
        ctx.sessions.Trust(member->Text("id"), req.DeviceId());
        validTime = StartSession(ctx, *member, req.DeviceId());
    }
    const Json::Value part = MemberSignInReply(ctx, ok ? &*member : nullptr, validTime);
    // Only the five shared fields are copied; status stays "0" even on failure, and result carries
    // the outcome.
    for (const char* key : {"memberId", "memberName", "photo", "validTime", "configInfo"})
        reply[key] = part[key];
    reply["status"] = "0";
    return reply;
}

Json::Value GetUuidApp(const ApiRequest& req, ServiceContext& ctx) {
    Json::Value reply(Json::objectValue);
    const std::string uuid = ctx.qr.Issue(req.DeviceId(), req.Param("deviceModel"),
                                          ServiceContext::NowMs(), ctx.settings.Get().qrSeconds);
    // The console line gives a link to the /phone page, so the code can be confirmed without the
    // phone app.
    ctx.say("QR code " + uuid + " issued; confirm it at " + ctx.baseUrl + "/phone?uuid=" + uuid +
            "&account=demo");
    reply["uuid"] = uuid;
    reply["status"] = "0";
    return reply;
}

Json::Value GetQRCodeFlag(const ApiRequest& req, ServiceContext& ctx) {
    const std::string uuid = req.Param("uuid");
    QrBook::PollResult poll;
    // Only the computer that asked for the code collects the sign-in it stands for.
    const auto device = ctx.qr.DeviceOf(uuid);
    // For an empty or unknown uuid, or a different device, poll stays default-constructed and this
    // uuid is not polled.
    if (!uuid.empty() && device && *device == req.DeviceId())
        poll = ctx.qr.Poll(uuid, ServiceContext::NowMs());

    std::optional<Row> member;
    if (poll.confirmed) member = Members::ById(ctx.db, poll.memberId);
    const bool signedIn = poll.confirmed && member.has_value();
    // A confirmation naming a member who no longer exists counts as expired.
    const bool expired = !poll.known || poll.expired || (poll.confirmed && !member);
    Json::Value reply(Json::objectValue);
    // Worked cases: expired gives timeFlag and codeFlag true; scanned but unconfirmed gives only
    // codeFlag; signed in gives codeFlag and loginFlag.
    reply["timeFlag"] = expired && !signedIn;
    reply["codeFlag"] = expired || poll.scanned || signedIn;
    reply["loginFlag"] = signedIn;
    // The session is started for the polling computer's device id, not the phone's, and only when
    // signedIn is true.
    const Json::Value part =
        MemberSignInReply(ctx, signedIn ? &*member : nullptr,
                          signedIn ? StartSession(ctx, *member, req.DeviceId()) : std::string());
    for (const char* key : {"memberId", "memberName", "photo", "validTime", "configInfo"})
        reply[key] = part[key];
    reply["status"] = "0";
    return reply;
}

Json::Value ScanQRCode(const ApiRequest& req, ServiceContext& ctx) {
    // The phone app confirms with its own sign-in (its own device id).
    const Caller caller = Caller::Resolve(req, ctx);
    Json::Value reply(Json::objectValue);
    bool ok = false;
    std::string msg;
    if (!caller.SignedIn()) {
        msg = caller.NeedSignInMessage();
    } else {
        // Every outcome other than Ok and Unknown shares the second failure message.
        switch (ctx.qr.Confirm(req.Param("uuid"), caller.memberId, ServiceContext::NowMs())) {
            case QrBook::Outcome::Ok:
                ok = true;
                msg = "扫码登录成功";
                break;
            case QrBook::Outcome::Unknown:
                msg = "二维码不存在";
                break;
            default:
                msg = "二维码已失效";
        }
    }
    reply["flag"] = ok;
    reply["msg"] = msg;
    reply["status"] = caller.status;
    return reply;
}

Json::Value LoginOut(const ApiRequest& req, ServiceContext& ctx) {
    const std::string memberId = req.Param("memberId");
    // Ends only this device's session for the given member; without a memberId nothing changes,
    // and the reply is still "0".
    if (!memberId.empty()) ctx.sessions.End(memberId, req.DeviceId());
    Json::Value reply(Json::objectValue);
    reply["status"] = "0";
    return reply;
}

Json::Value GetLoginState(const ApiRequest& req, ServiceContext& ctx) {
    Json::Value reply(Json::objectValue);
    // True when any member has a live session on this device, whoever that is.
    reply["result"] = ctx.sessions.AnyLive(req.DeviceId(), ServiceContext::NowMs());
    reply["status"] = "0";
    return reply;
}

}  // namespace

// Maps each interface name the client sends to its handler above.
void SignInInterfaces::Register(InterfaceRegistry& registry) {
    registry.Add("doPwdLogin", DoPwdLogin);
    registry.Add("doPhoLogin", DoPhoLogin);
    registry.Add("getUuidApp", GetUuidApp);
    registry.Add("getQRCodeFlag", GetQRCodeFlag);
    registry.Add("scanQRCode", ScanQRCode);
    registry.Add("loginOut", LoginOut);
    registry.Add("getLoginState", GetLoginState);
}

}  // namespace demo
