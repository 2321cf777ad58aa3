// Account interfaces: sign-in, texted codes, password reset, sign-out, member details.
#include <string>

#include "httpmgr/accountrecords.h"
#include "httpmgr/commonlayouts.h"
#include "httpmgr/interfacecatalogue.h"

namespace ts {

namespace {

// The member limits carried in a sign-in reply's configInfo object, shared by doPwdLogin,
// doPhoLogin and getQRCodeFlag. Each entry ties a reply member to the MemberConfig field of the
// same name.
Layout<MemberConfig> MemberConfigLayout() {
    using M = MemberConfig;
    // uploadSize and downloadSize land in 32-bit integer fields, the other sizes and the speed in
    // doubles, and the two type lists stay text.
    return {IntFromText("uploadSize", &M::uploadSize),
            IntFromText("downloadSize", &M::downloadSize),
            DecimalFromText("downloadSpeed", &M::downloadSpeed),
            DecimalFromText("uploadImgSize", &M::uploadImgSize),
            Text("uploadImgType", &M::uploadImgType),
            DecimalFromText("uploadVideoSize", &M::uploadVideoSize),
            Text("uploadVideoType", &M::uploadVideoType)};
}

// loginOut's reply is a single text: its status.
Layout<std::string> StatusTextLayout() {
    // The layout has a single step, a lambda that writes the reply's "status" member into the
    // string it is handed, so the whole reply record is that one text.
    return {[](const Json::Value& o, std::string& status) {
        status = JsonToText(JsonMember(o, "status"), "status");
    }};
}

}  // namespace

// Returns the account group's interface table. Each entry gives the interface name, its HTTP
// method (Get for all of them here), its parameters in order, and the layout its reply is read
// with. The table is a function-local static, built once on the first call; later calls return the
// same object.
const std::vector<InterfaceSpec>& AccountInterfaces() {
    using L = LoginReply;
    // Three sign-in entries share LoginReply but read different members of it. doPwdLogin fills
    // first and status, doPhoLogin fills memberName but no status, and getQRCodeFlag fills the
    // three flags in place of result and msg. Plain actions reuse ActionReplyLayout. getLoginState
    // takes no parameters. doAlterMemberInfo reads its reply's "id" member into
    // ActionReply::result. When adding an interface, the parameter names must match what the
    // service expects, and each reply key must point at a field of the record type its layout
    // names.
    static const std::vector<InterfaceSpec> table = {
        {"doPwdLogin",
         HttpMethod::Get,
         {TextParam("userName"), TextParam("password"), TextParam("deviceModel")},
         Layout<L>{Bool("result", &L::result), Text("msg", &L::msg), Text("memberId", &L::memberId),
                   Bool("first", &L::first), Text("validTime", &L::validTime),
                   Text("photo", &L::photo),
                   ObjectAsOneItem("configInfo", &L::configInfo, MemberConfigLayout()),
                   Text("status", &L::status)}},
        // The reply's status is not kept here; the status rule still applies.
        {"doPhoLogin",
         HttpMethod::Get,
         {TextParam("phoneNum"), TextParam("code"), TextParam("deviceModel")},
         Layout<L>{Bool("result", &L::result), Text("msg", &L::msg), Text("memberId", &L::memberId),
                   Text("memberName", &L::memberName), Text("photo", &L::photo),
                   Text("validTime", &L::validTime),
                   ObjectAsOneItem("configInfo", &L::configInfo, MemberConfigLayout())}},
        {"getQRCodeFlag",
         HttpMethod::Get,
         {TextParam("uuid")},
         Layout<L>{Bool("timeFlag", &L::timeFlag), Bool("codeFlag", &L::codeFlag),
                   Bool("loginFlag", &L::loginFlag), Text("memberId", &L::memberId),
                   Text("memberName", &L::memberName), Text("photo", &L::photo),
                   Text("validTime", &L::validTime),
                   ObjectAsOneItem("configInfo", &L::configInfo, MemberConfigLayout()),
                   Text("status", &L::status)}},
        {"getUuidApp",
         HttpMethod::Get,
         {TextParam("deviceModel")},
         Layout<UuidReply>{Text("uuid", &UuidReply::uuid), Text("status", &UuidReply::status)}},
        {"getCode",
         HttpMethod::Get,
         {TextParam("phoneNum"), TextParam("flag"), TextParam("memberId")},
         ActionReplyLayout()},
        {"doVerifyCode",
         HttpMethod::Get,
         {TextParam("phoneNum"), TextParam("code")},
         Layout<VerifyCodeReply>{Bool("result", &VerifyCodeReply::result),
                                 Text("msg", &VerifyCodeReply::msg),
                                 Text("memberId", &VerifyCodeReply::memberId),
                                 Text("memberName", &VerifyCodeReply::memberName),
                                 Text("status", &VerifyCodeReply::status)}},
        {"doResetPwd",
         HttpMethod::Get,
         {TextParam("memberId"), TextParam("newPwd")},
         ActionReplyLayout()},
        {"loginOut", HttpMethod::Get, {TextParam("memberId")}, StatusTextLayout()},
        {"getMemberInfo",
         HttpMethod::Get,
         {TextParam("memberId")},
         Layout<MemberInfo>{
             Text("id", &MemberInfo::id), Text("accounts", &MemberInfo::accounts),
             Text("photo", &MemberInfo::photo), Text("phoneBind", &MemberInfo::phoneBind),
             Text("emailBind", &MemberInfo::emailBind), Text("company", &MemberInfo::company),
             Text("position", &MemberInfo::position), Int("state", &MemberInfo::state),
             Text("status", &MemberInfo::status)}},
        // Known to the request layer, issued by no page.
        {"doRegist",
         HttpMethod::Get,
         {TextParam("accounts"), TextParam("loginPassword"), TextParam("phonebind"),
          TextParam("code")},
         ActionReplyLayout()},
        {"doActAccount",
         HttpMethod::Get,
         {TextParam("phoneNum"), TextParam("code"), TextParam("memberId")},
         ActionReplyLayout()},
        {"getLoginState", HttpMethod::Get, {}, LoginStateReplyLayout()},
        {"scanQRCode",
         HttpMethod::Get,
         {TextParam("uuid"), TextParam("memberId")},
         Layout<ScanQRCodeReply>{Bool("flag", &ScanQRCodeReply::flag),
                                 Text("msg", &ScanQRCodeReply::msg),
                                 Text("status", &ScanQRCodeReply::status)}},
        {"doAlterMemberInfo",
         HttpMethod::Get,
         {TextParam("id"), TextParam("photo"), TextParam("emailbind")},
         Layout<ActionReply>{Bool("id", &ActionReply::result), Text("msg", &ActionReply::msg),
                             Text("status", &ActionReply::status)}},
    };
    // The returned reference stays valid for the rest of the program because the table is static.
    return table;
}

}  // namespace ts
