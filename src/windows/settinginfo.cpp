#include "windows/settinginfo.h"

#include <charconv>

#include "core/globalmgr.h"
#include "core/xmlmgr.h"

namespace ts {

namespace {

using globalmgr::GlobalMgr;

// A count that is empty or not wholly a decimal number reads as 0.
int ReadCount(const std::string& text) {
    int value = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || last != text.data() + text.size()) {
        return 0;
    }
    return value;
}

// A stored text that is not a boolean reads as false.
bool ReadBool(const GlobalMgr& store, const char* key) {
    bool value = false;
    return store.GetBool(key, value) && value;
}

}  // namespace

SettingInfo::SettingInfo() {
    const GlobalMgr& store = GlobalMgr::Instance();
    downNum = ReadCount(store.Get("downnum"));
    downDir = store.Get("downdir");
    notifyAfterFinish = ReadBool(store, "notifyafterfinish");
    notifyWhileError = ReadBool(store, "notifywhileerror");
    autoDownForUnfinish = ReadBool(store, "autodownforunfinish");
    notifyWhileExit = ReadBool(store, "notifywhileexit");
    autoStart = ReadBool(store, "autostart");
    exitApp = ReadBool(store, "exitapp");
    versionNo = store.Get("versionno");
    versionType = store.Get("versiontype");
}

std::string SettingInfo::GetDownloadFolder() {
    // A folder typed as a relative path would depend on where the program was started from:
    // such a folder is not used.
    if (downDir.empty() || downDir.front() != '/') {
        downDir = GetUserVideoFolder();
    }
    return downDir;
}

const std::string& SettingInfo::GetVersionNo() {
    versionNo = XmlMgr::Instance().GetValue("VersionNo");
    return versionNo;
}

const std::string& SettingInfo::GetVersionType() {
    versionType = XmlMgr::Instance().GetValue("VersionMode") == "release" ? "正式版本" : "调试版本";
    return versionType;
}

bool SettingInfo::Save() {
    GlobalMgr& store = GlobalMgr::Instance();
    store.SetInt("downnum", downNum);
    store.Set("downdir", downDir);
    store.SetBool("notifyafterfinish", notifyAfterFinish);
    store.SetBool("notifywhileerror", notifyWhileError);
    store.SetBool("autodownforunfinish", autoDownForUnfinish);
    store.SetBool("notifywhileexit", notifyWhileExit);
    store.SetBool("autostart", autoStart);
    store.SetBool("exitapp", exitApp);
    store.Set("versionno", versionNo);
    store.Set("versiontype", versionType);
    return store.Save();
}

}  // namespace ts
