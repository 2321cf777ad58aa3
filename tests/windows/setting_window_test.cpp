// The settings window: what it shows from the settings record and what saving writes back.
#include <map>
#include <optional>

#include "core/fileutil.h"
#include "core/globalmgr.h"
#include "core/paths.h"
#include "httpmgr/replycache.h"
#include "toolkit/optionui.h"
#include "toolkit/tablayoutui.h"
#include "windows/folderdialog.h"
#include "windows/login_fixture.h"
#include "windows/settingframewnd.h"
#include "windows/settinginfo.h"

namespace ts::test {
namespace {

class ScriptedFolderDialog : public IFolderDialog {
  public:
    bool Choose(WindowImplBase* owner, const std::string& title, std::string& folder) override {
        titles.push_back(title);
        if (answer.empty()) return false;
        folder = answer;
        return true;
    }
    std::string answer;  // empty: the user cancels
    std::vector<std::string> titles;
};

class SettingWindowTest : public WindowTest {
  protected:
    // The scripted dialog is installed for the fixture's whole life. The destructor clears it
    // again so nothing keeps pointing at m_dialog once it is destroyed.
    SettingWindowTest() { SetFolderDialog(&m_dialog); }
    ~SettingWindowTest() override { SetFolderDialog(nullptr); }

    // Creates the window from its layout and expects a non-zero handle; "setting.xml" only labels
    // a failure. It pumps once before handing the window back.
    std::unique_ptr<CSettingFrameWnd> OpenSettings() {
        auto wnd = std::make_unique<CSettingFrameWnd>();
        EXPECT_NE(wnd->Create(nullptr, "选项设置", UI_WNDSTYLE_DIALOG, 0), 0u) << "setting.xml";
        Pump();
        return wnd;
    }
    bool Selected(WindowImplBase& wnd, const char* name) {
        // GetInterface("Option") yields null for a control that is not an option, and that case
        // counts as not selected.
        auto* option = static_cast<COptionUI*>(Control(wnd, name)->GetInterface("Option"));
        return option != nullptr && option->IsSelected();
    }

    ScriptedFolderDialog m_dialog;
};

// A member's kept replies as a map of key to size (what the settings window shows of them).
class SizedStore : public ReplyStore {
  public:
    // Holds a reference to a map owned by the test, so the test can inspect or count a member's
    // entries while the cache still uses the store.
    explicit SizedStore(std::map<std::string, std::int64_t>& sizes) : m_sizes(sizes) {}
    bool Put(const std::string& key, const std::string& text, std::int64_t) override {
        // The stored size is the key's length plus the text's length. For example, the 26-byte key
        // "getNetCourse?netCourseId=1" with a 3 MiB text records 3145754.
        m_sizes[key] = static_cast<std::int64_t>(key.size() + text.size());
        return true;
    }
    // Never finds anything; these tests only look at sizes and clearing.
    std::optional<StoredReply> Get(const std::string&, std::int64_t) override { return {}; }
    std::int64_t Size() override {
        std::int64_t total = 0;
        for (const auto& entry : m_sizes) total += entry.second;
        return total;
    }
    bool Clear() override {
        m_sizes.clear();
        return true;
    }

  private:
    std::map<std::string, std::int64_t>& m_sizes;
};

// With no login the download folder falls back to the all-users video folder and that folder is
// created. downnum is not shown by the window, yet saving writes it back unchanged.
TEST_F(SettingWindowTest, NobodySignedInShowsAndSavesTheAllUsersVideoFolder) {
    Store().Set("downnum", "7");
    auto wnd = OpenSettings();
    const std::string allUsers = GetAppDataFolder() + "/tscaches/alluser/video/";
    EXPECT_EQ(Text(*wnd, "edtDownloadDirInSetting"), allUsers);
    EXPECT_TRUE(IsDirectory(allUsers));
    EXPECT_EQ(Text(*wnd, "lblVersionNoInSetting"), "2.3.4");
    EXPECT_EQ(Text(*wnd, "lblVersionTypeInSetting"), "调试版本");
    EXPECT_TRUE(Selected(*wnd, "optMiniForCloseWindowInSetting"));
    EXPECT_FALSE(Selected(*wnd, "optExitForCloseWindowInSetting"));

    Click(*wnd, "btnSaveInSetting");
    EXPECT_FALSE(wnd->IsWindow());
    EXPECT_EQ(Store().Get("downdir"), allUsers);
    EXPECT_EQ(Store().Get("downnum"), "7");
    EXPECT_EQ(Store().Get("versionno"), "2.3.4");
    EXPECT_EQ(Store().Get("versiontype"), "调试版本");
    EXPECT_EQ(Store().Get("exitapp"), "false");
    EXPECT_EQ(Store().Get("autostart"), "false");
}

TEST_F(SettingWindowTest, ChosenFolderAndOptionsRoundTripThroughSave) {
    Store().Set("notifyafterfinish", "true");
    // Upper-case "TRUE" still shows as selected, and the save below writes it back as lower-case
    // "true".
    Store().Set("notifywhileexit", "TRUE");
    Store().Set("exitapp", "true");
    Store().Set("downdir", "/srv/old/");
    {
        auto wnd = OpenSettings();
        EXPECT_EQ(Text(*wnd, "edtDownloadDirInSetting"), "/srv/old/");
        EXPECT_TRUE(Selected(*wnd, "optNotifyAfterFinishInSetting"));
        EXPECT_TRUE(Selected(*wnd, "optNotifyWhileExitInSetting"));
        EXPECT_FALSE(Selected(*wnd, "optNotifyWhileErrorInSetting"));
        EXPECT_TRUE(Selected(*wnd, "optExitForCloseWindowInSetting"));
        GrabIfAsked(*wnd, "setting-download");
        // The navigation options turn the pages (the options above stay where they are).
        auto* tab =
            static_cast<CTabLayoutUI*>(Control(*wnd, "tabSetting")->GetInterface("TabLayout"));
        ASSERT_NE(tab, nullptr);
        const char* pages[] = {"optDownloadInSetting", "optOtherInSetting", "optUpdateInSetting",
                               "optSafeInSetting"};
        // The order 1, 2, 3, 0 visits every page and ends by returning to the first. Each index
        // names both an entry of pages and the tab index it must select.
        for (int page : {1, 2, 3, 0}) {
            Click(*wnd, pages[page]);
            EXPECT_EQ(tab->GetCurSel(), page);
            GrabIfAsked(*wnd, std::string("setting-page") + std::to_string(page));
        }

        // A cancelled dialog changes nothing; a chosen folder shows with a final "/".
        Click(*wnd, "btnBrowseInSetting");
        EXPECT_EQ(Text(*wnd, "edtDownloadDirInSetting"), "/srv/old/");
        m_dialog.answer = m_home.Root() + "/videos";
        Click(*wnd, "btnBrowseInSetting");
        EXPECT_EQ(Text(*wnd, "edtDownloadDirInSetting"), m_home.Root() + "/videos/");
        // Both browses asked with the same title, the cancelled one included.
        EXPECT_EQ(m_dialog.titles, (std::vector<std::string>{"下载路径选择", "下载路径选择"}));

        Click(*wnd, "optNotifyAfterFinishInSetting");  // off
        Click(*wnd, "optAutoStartInSetting");          // on
        // Selecting "minimise" clears "exit", so the two options act as one choice, and exitapp is
        // saved as "false".
        Click(*wnd, "optMiniForCloseWindowInSetting");
        EXPECT_FALSE(Selected(*wnd, "optExitForCloseWindowInSetting"));
        Click(*wnd, "btnSaveInSetting");
    }
    EXPECT_EQ(Store().Get("downdir"), m_home.Root() + "/videos/");
    EXPECT_EQ(Store().Get("notifyafterfinish"), "false");
    EXPECT_EQ(Store().Get("notifywhileexit"), "true");
    EXPECT_EQ(Store().Get("autostart"), "true");
    EXPECT_EQ(Store().Get("exitapp"), "false");
    // A fresh SettingInfo reads the store again, so it sees what the save wrote.
    SettingInfo saved;
    EXPECT_FALSE(saved.exitApp);
    EXPECT_EQ(saved.GetDownloadFolder(), m_home.Root() + "/videos/");

    // Closing without saving keeps the store as it is.
    auto wnd = OpenSettings();
    EXPECT_TRUE(Selected(*wnd, "optAutoStartInSetting"));
    EXPECT_EQ(Text(*wnd, "edtDownloadDirInSetting"), m_home.Root() + "/videos/");
    // The toggle is made and then dropped by closing, so autostart stays "true".
    Click(*wnd, "optAutoStartInSetting");
    Click(*wnd, "closebtn");
    EXPECT_FALSE(wnd->IsWindow());
    EXPECT_EQ(Store().Get("autostart"), "true");
}

TEST_F(SettingWindowTest, OfflineCacheRowShowsTheMembersKeptPagesAndClearsThemOnly) {
    std::map<std::string, std::map<std::string, std::int64_t>> members;
    // Each member gets its own SizedStore over members[member]; operator[] creates that member's
    // map on first use.
    ReplyCache cache([&members](const std::string& member) {
        return std::make_unique<SizedStore>(members[member]);
    });
    ReplyCache::SetInstance(&cache);
    // m1 keeps a 3 MiB page and m2 a 2 KiB one under the same key, so clearing m1 must leave m2's
    // entry in place.
    cache.Keep("m1", "getNetCourse?netCourseId=1", std::string(3 * 1024 * 1024, 'x'));
    cache.Keep("m2", "getNetCourse?netCourseId=1", std::string(2048, 'x'));
    {
        // The cache holds pages for m1 and m2, but with nobody signed in the row shows only the
        // hint and the clear button stays disabled.
        auto wnd = OpenSettings();  // nobody signed in
        EXPECT_EQ(Text(*wnd, "lblOfflineCacheInSetting"),
                  "登录后，看过的页面会保存在本机，断网时也能阅读");
        EXPECT_FALSE(Control(*wnd, "btnClearOfflineCacheInSetting")->IsEnabled());
    }
    Store().SetBool("loginsuccess", true);
    Store().Set("memberid", "m1");
    auto wnd = OpenSettings();
    // 3 MB and the key's 26 bytes; the bound of 30 MB.
    EXPECT_EQ(Text(*wnd, "lblOfflineCacheInSetting"),
              "已保存 3MB 看过的页面（最多 30MB），断网时可阅读");
    ASSERT_TRUE(Control(*wnd, "btnClearOfflineCacheInSetting")->IsEnabled());
    Click(*wnd, "btnClearOfflineCacheInSetting");
    // The label and the members' maps are checked only after cache.Flush().
    cache.Flush();
    EXPECT_EQ(Text(*wnd, "lblOfflineCacheInSetting"),
              "还没有保存的页面；看过的页面会保存在本机（最多 30MB）");
    EXPECT_FALSE(Control(*wnd, "btnClearOfflineCacheInSetting")->IsEnabled());
    EXPECT_TRUE(members["m1"].empty());
    EXPECT_EQ(members["m2"].size(), 1u);  // another member's pages stay
    // The global is reset before cache goes out of scope at the end of the test.
    ReplyCache::SetInstance(nullptr);
}

}  // namespace
}  // namespace ts::test
