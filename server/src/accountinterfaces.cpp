/*
 * Serves the account interfaces of the demo service. Each handler reads its parameters from the
 * parsed request, checks them, consults the members table and the code book in the service
 * context, and answers with a reply object carrying a status. Texted codes link the steps: getCode
 * issues a code for a phone and a purpose ("1" registration, "2" sign-in, "3" phone binding, "4"
 * password reset), and doRegist, doActAccount and doVerifyCode each verify against their own
 * purpose. Password reset takes two calls in order: doVerifyCode grants a reset to the device,
 * then doResetPwd takes that grant.
 */
#include "accountinterfaces.h"

#include <cctype>

#include "apirequest.h"
#include "caller.h"
#include "codebook.h"
#include "database.h"
#include "interfaceregistry.h"
#include "members.h"
#include "passwords.h"
#include "reply.h"
#include "runtimesettings.h"
#include "servicecontext.h"
#include "sessionbook.h"

namespace demo {

namespace {

// GetCode rejects every purpose outside "1" to "4" before naming it, so the last name is only
// reached for "4".
const char* PurposeName(const std::string& purpose) {
    if (purpose == "1") return "registration";
    if (purpose == "2") return "sign-in";
    if (purpose == "3") return "phone binding";
    return "password reset";
}

// Counts bytes, so a password of multibyte UTF-8 characters reaches both limits with fewer
// characters.
bool ValidPassword(const std::string& password) {
    return password.size() >= 6 && password.size() <= 32;
}

// Purposes "2" and "4" need a registered phone, "1" an unregistered one, and "3" a signed-in
// caller and a phone that is free or already the caller's. The code goes out only through ctx.say,
// and the success reply always carries status "0".
Json::Value GetCode(const ApiRequest& req, ServiceContext& ctx) {
    const std::string phone = Members::NormalizePhone(req.Param("phoneNum"));
    const std::string purpose = req.Param("flag");
    if (!Members::IsValidPhone(phone)) return Reply::Action(false, "手机号格式不正确", "0");
    const auto owner = Members::ByPhone(ctx.db, phone);
    std::string status = "0";
    if (purpose == "2" || purpose == "4") {
        if (!owner) return Reply::Action(false, "该手机号未注册", "0");
    } else if (purpose == "1") {
        if (owner) return Reply::Action(false, "该手机号已注册", "0");
    } else if (purpose == "3") {
        // Only binding resolves the caller, because the other purposes are used before anyone is
        // signed in.
        const Caller caller = Caller::Resolve(req, ctx);
        if (!caller.SignedIn())
            return Reply::Action(false, caller.NeedSignInMessage(), caller.status);
        if (owner && owner->Text("id") != caller.memberId)
            return Reply::Action(false, "该手机号已被其他账号绑定", "0");
    } else {
        return Reply::Action(false, "验证码类型不正确", "0");
    }
    // The lifetime is read from the runtime settings on each call, so a changed setting applies to
    // the next code issued.
    const int lifetime = ctx.settings.Get().codeSeconds;
    const std::string code = ctx.codes.Issue(phone, purpose, ServiceContext::NowMs(), lifetime);
    ctx.say("texted code for " + phone + " (" + PurposeName(purpose) + "): " + code + ", valid " +
            std::to_string(lifetime) + " s");
    return Reply::Action(true, "验证码已发送", status);
}

Json::Value DoVerifyCode(const ApiRequest& req, ServiceContext& ctx) {
    const std::string phone = Members::NormalizePhone(req.Param("phoneNum"));
    const auto member = Members::ByPhone(ctx.db, phone);
    // With no member for the phone, Verify is never called.
    const bool ok =
        member && ctx.codes.Verify(phone, "4", req.Param("code"), ServiceContext::NowMs());
    Json::Value reply(Json::objectValue);
    reply["result"] = ok;
    reply["msg"] = ok ? "验证通过" : "验证码错误或已过期";
    // On failure the member fields are empty strings rather than missing, so the reply keeps one
    // shape.
    reply["memberId"] = ok ? member->Text("id") : "";
    reply["memberName"] = ok ? member->Text("name") : "";
    reply["status"] = "0";
    // The new password may only be set from this device, shortly after this check.
    if (ok) ctx.codes.GrantReset(req.DeviceId(), member->Text("id"), ServiceContext::NowMs());
    return reply;
}

// The member check runs first; when it fails, TakeReset is never called.
Json::Value DoResetPwd(const ApiRequest& req, ServiceContext& ctx) {
    const std::string memberId = req.Param("memberId");
    const std::string password = req.Param("newPwd");
    if (!ValidPassword(password)) return Reply::Action(false, "密码长度应为6-32位", "0");
    if (!Members::ById(ctx.db, memberId) ||
        !ctx.codes.TakeReset(req.DeviceId(), memberId, ServiceContext::NowMs()))
        return Reply::Action(false, "手机号验证失效，请重新验证", "0");
    const Passwords::Hashed hashed = Passwords::Hash(password);
    // The password change and the session removal run in one transaction, committed only after
    // both statements.
    Transaction tx(ctx.db);
    ctx.db.Execute("UPDATE members SET password_salt = ?, password_hash = ? WHERE id = ?",
                   {hashed.salt, hashed.hash, memberId});
    // A new password ends the member's sign-ins everywhere.
    ctx.db.Execute("DELETE FROM sessions WHERE member_id = ?", {memberId});
    tx.Commit();
    return Reply::Action(true, "密码重置成功，请重新登录", "0");
}

// When the caller is not signed in or the member row is gone, every field is empty and state is 0,
// while status still reports the caller's sign-in state.
Json::Value GetMemberInfo(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    const auto member = caller.SignedIn() ? Members::ById(ctx.db, caller.memberId) : std::nullopt;
    Json::Value reply(Json::objectValue);
    reply["id"] = member ? member->Text("id") : "";
    reply["accounts"] = member ? member->Text("account") : "";
    reply["photo"] = member ? Reply::Url(ctx, member->Text("photo")) : "";
    reply["phoneBind"] = member ? member->Text("phone") : "";
    reply["emailBind"] = member ? member->Text("email") : "";
    reply["company"] = member ? member->Text("company") : "";
    reply["position"] = member ? member->Text("position") : "";
    reply["state"] = member ? static_cast<int>(member->Int("state")) : 0;
    reply["status"] = caller.status;
    return reply;
}

bool ValidAccountName(const std::string& name) {
    if (name.size() < 3 || name.size() > 20) return false;
    // Each byte is read as unsigned char so values above 127 reach isalnum as valid arguments.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

// Format checks come first, then the uniqueness checks inside the transaction, and the texted code
// is verified only once the account and phone are known to be free.
Json::Value DoRegist(const ApiRequest& req, ServiceContext& ctx) {
    const std::string account = req.Param("accounts");
    const std::string password = req.Param("loginPassword");
    const std::string phone = Members::NormalizePhone(req.Param("phonebind"));
    if (!ValidAccountName(account))
        return Reply::Action(false, "账号应为3-20位字母、数字或下划线", "0");
    if (!ValidPassword(password)) return Reply::Action(false, "密码长度应为6-32位", "0");
    if (!Members::IsValidPhone(phone)) return Reply::Action(false, "手机号格式不正确", "0");
    Transaction tx(ctx.db);
    if (ctx.db.QueryOne("SELECT 1 FROM members WHERE account = ?", {account}))
        return Reply::Action(false, "该账号已被注册", "0");
    if (ctx.db.QueryOne("SELECT 1 FROM members WHERE phone = ?", {phone}))
        return Reply::Action(false, "该手机号已注册", "0");
    if (!ctx.codes.Verify(phone, "1", req.Param("code"), ServiceContext::NowMs()))
        return Reply::Action(false, "验证码错误或已过期", "0");
    // The next id is one above the largest numeric id, and 10001 on an empty table: COALESCE
    // yields 10000 when MAX is NULL. With ids up to 10007 the new member gets 10008.
    const auto next =
        ctx.db.QueryOne("SELECT COALESCE(MAX(CAST(id AS INTEGER)), 10000) + 1 AS id FROM members");
    const Passwords::Hashed hashed = Passwords::Hash(password);
    // The member's name starts out equal to the account name.
    ctx.db.Execute(
        "INSERT INTO members (id, account, name, password_salt, password_hash, phone) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {next->Text("id"), account, account, hashed.salt, hashed.hash, phone});
    tx.Commit();
    return Reply::Action(true, "注册成功", "0");
}

// The code is verified before the transaction; the ownership check runs inside it. A phone already
// bound to the caller is simply written again.
Json::Value DoActAccount(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx);
    if (!caller.SignedIn()) return Reply::Action(false, caller.NeedSignInMessage(), caller.status);
    const std::string phone = Members::NormalizePhone(req.Param("phoneNum"));
    if (!Members::IsValidPhone(phone)) return Reply::Action(false, "手机号格式不正确", "0");
    if (!ctx.codes.Verify(phone, "3", req.Param("code"), ServiceContext::NowMs()))
        return Reply::Action(false, "验证码错误或已过期", "0");
    Transaction tx(ctx.db);
    const auto owner = ctx.db.QueryOne("SELECT id FROM members WHERE phone = ?", {phone});
    if (owner && owner->Text("id") != caller.memberId)
        return Reply::Action(false, "该手机号已被其他账号绑定", "0");
    ctx.db.Execute("UPDATE members SET phone = ? WHERE id = ?", {phone, caller.memberId});
    tx.Commit();
    return Reply::Action(true, "手机号绑定成功", "0");
}

// Checks run in the order sign-in, email, photo, and the first failure sets the message. An empty
// email or photo leaves that column unchanged, so both empty still reports success.
Json::Value DoAlterMemberInfo(const ApiRequest& req, ServiceContext& ctx) {
    const Caller caller = Caller::Resolve(req, ctx, "id");
    Json::Value reply(Json::objectValue);
    bool ok = false;
    std::string msg;
    const std::string email = req.Param("emailbind");
    const std::string photo = req.Param("photo");
    if (!caller.SignedIn()) {
        msg = caller.NeedSignInMessage();
    } else if (!email.empty() && (email.find('@') == std::string::npos || email.size() > 100)) {
        msg = "邮箱格式不正确";
    } else if (photo.size() > 500) {
        msg = "头像地址过长";
    } else {
        if (!email.empty())
            ctx.db.Execute("UPDATE members SET email = ? WHERE id = ?", {email, caller.memberId});
        if (!photo.empty())
            ctx.db.Execute("UPDATE members SET photo = ? WHERE id = ?", {photo, caller.memberId});
        ok = true;
        msg = "修改成功";
    }
    reply["id"] = ok;  // this reply carries its outcome in "id"
    reply["msg"] = msg;
    reply["status"] = caller.status;
    return reply;
}

}  // namespace

// These names are the interface names clients send; Dispatch finds the handlers by them.
void AccountInterfaces::Register(InterfaceRegistry& registry) {
    registry.Add("getCode", GetCode);
    registry.Add("doVerifyCode", DoVerifyCode);
    registry.Add("doResetPwd", DoResetPwd);
    registry.Add("getMemberInfo", GetMemberInfo);
    registry.Add("doRegist", DoRegist);
    registry.Add("doActAccount", DoActAccount);
    registry.Add("doAlterMemberInfo", DoAlterMemberInfo);
}

}  // namespace demo
