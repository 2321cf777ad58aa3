// The questions many parts ask of the global store: who is signed in, where the member's
// folders are, and whether the sign-in is still valid.
#include <chrono>
#include <cstdint>
#include <limits>

#include "core/fileutil.h"
#include "core/globalmgr.h"
#include "core/numbertext.h"
#include "core/paths.h"

namespace ts {

namespace {

using globalmgr::GlobalMgr;

// The member id comes from the service and names a folder: it must stay one path element.
std::string FolderElement(const std::string& memberId) {
    if (memberId == "." || memberId == "..") {
        return "_";
    }
    std::string element = memberId;
    for (char& c : element) {
        if (c == '/' || c == '\\' || c == '\0') {
            c = '_';
        }
    }
    return element;
}

// The signed-in member's id, "" for none: the flag and the id from one read of the store.
std::string SignedInMember() {
    const std::vector<std::string> state =
        GlobalMgr::Instance().GetTogether({"loginsuccess", "memberid"});
    const bool signedIn = state[0] == "true" || state[0] == "TRUE";
    return signedIn ? state[1] : std::string();
}

std::string MemberFolder(const char* leaf) {
    const std::string folder =
        GetAppDataFolder() + "/tscaches/" + MemberFolderName(SignedInMember()) + "/" + leaf + "/";
    CreateDirectories(folder);
    return folder;
}

}  // namespace

std::string MemberFolderName(const std::string& memberId) {
    return memberId.empty() ? "alluser" : FolderElement(memberId);
}

bool IsLoggedIn() {
    return !SignedInMember().empty();
}

std::string GetSignedInMemberId() {
    return SignedInMember();
}

std::string GetMemberId() {
    return GlobalMgr::Instance().Get("memberid");
}

std::string GetUserVideoFolder() {
    return MemberFolder("video");
}

std::string GetUserConfigFolder() {
    return MemberFolder("config");
}

std::int64_t GetValidTime() {
    const std::int64_t time = LeadingInteger(GlobalMgr::Instance().Get("validtime"));
    // A number beyond the range is no time, not "valid for ever".
    return time == std::numeric_limits<std::int64_t>::max() ? 0 : time;
}

bool IsSignInValid() {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    return GetValidTime() >= now;
}

}  // namespace ts
