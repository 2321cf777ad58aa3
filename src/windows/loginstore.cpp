/*
 * Reads and writes the sign-in window's values in the process-wide GlobalMgr store under fixed
 * keys. Inputs and flags pass straight through. A successful sign-in sets "loginsuccess" and the
 * member's fields, and a failed one only clears that flag.
 */
#include "windows/loginstore.h"

#include "core/globalmgr.h"

namespace ts::login {

namespace {

globalmgr::GlobalMgr& Store() {
    return globalmgr::GlobalMgr::Instance();
}

void StoreLimits(const std::vector<MemberConfig>& limits) {
    // Returning early keeps front() from being called on an empty vector.
    if (limits.empty()) {
        return;
    }
    const MemberConfig& first = limits.front();
    Store().SetInt("uploadsize", first.uploadSize);
    Store().SetInt("downloadsize", first.downloadSize);
    Store().SetDouble("downloadspeed", first.downloadSpeed);
    Store().SetDouble("uploadimgsize", first.uploadImgSize);
    Store().Set("uploadimgtype", first.uploadImgType);
    Store().SetDouble("uploadvideosize", first.uploadVideoSize);
    Store().Set("uploadvideotype", first.uploadVideoType);
}

}  // namespace

bool ReadFlag(const std::string& key, bool fallback) {
    bool value = fallback;
    // Whatever GetBool leaves in value when it fails, the ternary returns fallback then.
    return Store().GetBool(key, value) ? value : fallback;
}

void StoreFlag(const std::string& key, bool value) {
    Store().SetBool(key, value);
}

std::string ReadInput(const std::string& key) {
    return Store().Get(key);
}

void StoreInput(const std::string& key, const std::string& value) {
    Store().Set(key, value);
}

void ClearInputs() {
    // Empties the three remembered inputs rather than removing their keys.
    for (const char* key : {"username", "password", "phonenum"}) {
        Store().Set(key, "");
    }
}

void StoreSignIn(const SignInResult& result) {
    Store().SetBool("loginsuccess", true);
    Store().Set("memberid", result.memberId);
    Store().Set("usernamesuccess", result.userName);
    Store().Set("validtime", result.validTime);
    // An empty password or phone number keeps the earlier stored value, so a phone sign-in does
    // not wipe a stored password.
    if (!result.password.empty()) {
        Store().Set("passwordsuccess", result.password);
    }
    if (!result.phoneNum.empty()) {
        Store().Set("phonenumsuccess", result.phoneNum);
    }
    StoreLimits(result.limits);
}

void StoreSignInFailed() {
    Store().SetBool("loginsuccess", false);
}

}  // namespace ts::login
