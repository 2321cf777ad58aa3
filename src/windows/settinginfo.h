// SettingInfo: the settings record. Every reader builds a fresh one when it needs a value, so
// whatever the settings window saved last is what the next reader sees. Free of Qt: the
// download code reads it from worker threads.
#pragma once

#include <string>

namespace ts {

class SettingInfo {
  public:
    // Loads every field from the global store and the version texts from the configuration.
    SettingInfo();

    // The download folder; when none is set, the member's video folder (created), which is
    // then kept in downDir.
    std::string GetDownloadFolder();
    // The configuration's version number.
    const std::string& GetVersionNo();
    // "正式版本" when the configuration's mode is exactly "release", else "调试版本".
    const std::string& GetVersionType();

    // Writes every field back under its key, then the whole store to the local database.
    bool Save();

    int downNum = 0;
    std::string downDir;
    bool notifyAfterFinish = false;
    bool notifyWhileError = false;
    bool autoDownForUnfinish = false;
    bool notifyWhileExit = false;
    bool autoStart = false;
    bool exitApp = false;
    std::string versionNo;
    std::string versionType;
};

}  // namespace ts
