// The questions many parts ask of the global store: who is signed in, where the member's
// folders are, and whether the sign-in is still valid.
#include <charconv>
#include <chrono>
#include <cstdint>

#include "core/fileutil.h"
#include "core/globalmgr.h"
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

std::string MemberFolder(const char* leaf) {
    const std::string owner = IsLoggedIn() ? FolderElement(GetMemberId()) : "alluser";
    const std::string folder = GetAppDataFolder() + "/tscaches/" + owner + "/" + leaf + "/";
    CreateDirectories(folder);
    return folder;
}

}  // namespace

bool IsLoggedIn() {
    bool signedIn = false;
    return GlobalMgr::Instance().GetBool("loginsuccess", signedIn) && signedIn &&
           !GetMemberId().empty();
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

bool IsSignInValid() {
    const std::string text = GlobalMgr::Instance().Get("validtime");
    std::int64_t validTime = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), validTime);
    if (error != std::errc() || last != text.data() + text.size()) {
        validTime = 0;
    }
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    return validTime >= now;
}

}  // namespace ts
