// CSettingFrameWnd: the settings window. Shows the settings record (download folder,
// notification and start options, what closing the main window does, the version) and
// saves it on request; also clears the picture caches and the member's offline cache, and opens
// the service's web site.
#pragma once

#include <string>

#include "toolkit/windowimplbase.h"
#include "windows/settinginfo.h"

namespace ts {

class COptionUI;

class CSettingFrameWnd : public WindowImplBase {
  public:
    CSettingFrameWnd();  // loads the settings record
    ~CSettingFrameWnd() override;

    std::string GetSkinFolder() override { return ".\\skins\\"; }
    std::string GetSkinFile() override { return ".\\setting\\setting.xml"; }
    std::string GetWindowClassName() const override { return "UISettingFrame"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }

    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    LRESULT OnNcHitTest(POINT pt) override;

  private:
    void FillControls();
    void SaveAndClose();
    void BrowseDownloadFolder();
    void OpenWebSite();
    void ClearCaches();
    // The "离线缓存" row: the signed-in member's kept pages and "清除".
    void ShowOfflineCache();
    void ClearOfflineCache();
    void SelectSettingPage(const std::string& sender);
    COptionUI* FindOption(const char* name) const;
    bool IsOptionSelected(const char* name, bool fallback) const;
    void SelectOption(const char* name, bool selected);

    SettingInfo m_setting;
};

}  // namespace ts
