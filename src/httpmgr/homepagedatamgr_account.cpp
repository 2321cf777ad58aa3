// Account wrappers and the member snapshot.
#include "core/globalmgr.h"
#include "httpmgr/homepagedatamgr_call.h"
#include "httpmgr/jsonconvert.h"

namespace ts {

namespace {

// The store holds text, and each int32 field of the snapshot (state, uploadsize, downloadsize) is
// read through this one conversion.
std::int32_t StoredInt(const globalmgr::GlobalMgr& store, const char* key) {
    return ClampToInt32(LeadingInteger(store.Get(key)));
}

}  // namespace

HomePageDataMgr& HomePageDataMgr::Instance() {
    static HomePageDataMgr instance;  // no state of its own
    return instance;
}

// Only three values are sent; the unnamed machine identifier argument is ignored.
bool HomePageDataMgr::doPwdLogin(Str userName, Str password, Str, Str deviceModel,
                                 LoginReply& reply) {
    return Call("doPwdLogin", {userName, password, deviceModel}, reply);
}

bool HomePageDataMgr::doPhoLogin(Str phoneNum, Str code, Str, Str deviceModel, LoginReply& reply) {
    return Call("doPhoLogin", {phoneNum, code, deviceModel}, reply);
}

bool HomePageDataMgr::getQRCodeFlag(Str uuid, LoginReply& reply) {
    return Call("getQRCodeFlag", {uuid}, reply);
}

bool HomePageDataMgr::getCode(Str phoneNum, Str flag, Str memberId, ActionReply& reply) {
    // For any other purpose an empty string still takes the third place, so the value list always
    // has the same three entries.
    const std::string sentMemberId = flag == "3" ? memberId : std::string();
    return Call("getCode", {phoneNum, flag, sentMemberId}, reply);
}

// The machine identifier is ignored, and the reply is read into a plain status string instead of a
// record.
bool HomePageDataMgr::loginOut(Str memberId, Str, std::string& status) {
    return Call("loginOut", {memberId}, status);
}

bool HomePageDataMgr::getMemberInfo(Str memberId, MemberInfo& reply) {
    return Call("getMemberInfo", {memberId}, reply);
}

// Reads the member's details from the global store; only when statesuccess reads -1 does it call
// getMemberInfo first and write the fresh values back to the store.
MemberSnapshot HomePageDataMgr::GetMemberSnapshot() {
    auto& store = globalmgr::GlobalMgr::Instance();
    MemberSnapshot snapshot;
    snapshot.memberid = store.Get("memberid");
    snapshot.state = StoredInt(store, "statesuccess");
    if (snapshot.state == -1) {
        MemberInfo info;
        getMemberInfo(snapshot.memberid, info);
        store.Set("usernamesuccess", info.accounts);
        store.Set("phonenumsuccess", info.phoneBind);
        store.Set("emailsuccess", info.emailBind);
        store.Set("companysuccess", info.company);
        store.Set("positionsuccess", info.position);
        // The state is stored back as an int, so after a refresh that returns a state other than
        // -1 the next snapshot skips the request.
        store.SetInt("statesuccess", info.state);
        snapshot.state = info.state;
    }
    snapshot.username = store.Get("usernamesuccess");
    // getMemberInfo does not refresh the password; it comes only from what the store already
    // holds.
    snapshot.password = store.Get("passwordsuccess");
    snapshot.phonenum = store.Get("phonenumsuccess");
    snapshot.email = store.Get("emailsuccess");
    snapshot.company = store.Get("companysuccess");
    snapshot.position = store.Get("positionsuccess");
    snapshot.validtime = GetValidTime();
    snapshot.uploadsize = StoredInt(store, "uploadsize");
    snapshot.downloadsize = StoredInt(store, "downloadsize");
    // Speed and upload limits are read as decimals with LeadingDecimal rather than clamped to
    // int32.
    snapshot.downloadspeed = LeadingDecimal(store.Get("downloadspeed"));
    snapshot.uploadimgsize = LeadingDecimal(store.Get("uploadimgsize"));
    snapshot.uploadimgtype = store.Get("uploadimgtype");
    snapshot.uploadvideosize = LeadingDecimal(store.Get("uploadvideosize"));
    snapshot.uploadvideotype = store.Get("uploadvideotype");
    return snapshot;
}

}  // namespace ts
