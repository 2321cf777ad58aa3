/*
 * Checks how SettingInfo reads its record: the version number and type from the XML configuration,
 * the download count and six flags from strings in the global store, and the download folder with
 * its fallback. It also checks that Save writes every field back. The fixture installs a GlobalMgr
 * without a database and an XmlMgr over a file it writes into a temporary home. The
 * SettingInfoServicesTest cases use CoreServices instead. In both setups the globals are in place
 * before any SettingInfo is built, because its fields are checked right after construction.
 */
#include "windows/settinginfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/coreservices.h"
#include "core/globalmgr.h"
#include "core/paths.h"
#include "core/testenv.h"
#include "core/xmlmgr.h"

namespace ts {
namespace {

using globalmgr::GlobalMgr;

// A store without a database and a configuration read from a file of the test.
class SettingInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The store is installed first. UseConfiguration only touches the XML side.
        m_store = std::make_unique<GlobalMgr>(nullptr, nullptr);
        GlobalMgr::SetInstance(m_store.get());
        UseConfiguration("1.0.0", "debug");
    }
    void TearDown() override {
        // Both globals are cleared here, before the unique_ptr members that own them are
        // destroyed.
        XmlMgr::SetInstance(nullptr);
        GlobalMgr::SetInstance(nullptr);
    }
    void UseConfiguration(const std::string& versionNo, const std::string& mode) {
        // Each call rewrites the same file and points XmlMgr's instance at a freshly built reader,
        // so every loop case sees only its own mode.
        const std::string path = m_home.Root() + "/TessalyConfig.xml";
        test::WriteWholeFile(path, "<TessalyConfig><Version VersionNo=\"" + versionNo +
                                       "\"/><Mode VersionMode=\"" + mode + "\"/></TessalyConfig>");
        m_xml = std::make_unique<XmlMgr>(path);
        XmlMgr::SetInstance(m_xml.get());
    }

    test::TempHome m_home;
    std::unique_ptr<GlobalMgr> m_store;
    std::unique_ptr<XmlMgr> m_xml;
};

TEST_F(SettingInfoTest, VersionTypeIsReleaseOnlyForExactlyRelease) {
    const struct {
        const char* mode;
        const char* expected;
    } cases[] = {
        {"release", "正式版本"},  {"Release", "调试版本"}, {"RELEASE", "调试版本"},
        {"release ", "调试版本"}, {"debug", "调试版本"},   {"", "调试版本"},
    };
    for (const auto& c : cases) {
        UseConfiguration("2.3.4", c.mode);
        SettingInfo info;
        EXPECT_EQ(info.GetVersionType(), c.expected) << "mode \"" << c.mode << "\"";
        // The getter also stores its answer in the record's field.
        EXPECT_EQ(info.versionType, c.expected) << "kept in the record";
        EXPECT_EQ(info.GetVersionNo(), "2.3.4");
        EXPECT_EQ(info.versionNo, "2.3.4");
    }
}

TEST_F(SettingInfoTest, LoadsCountAndBooleansLeniently) {
    const struct {
        const char* downnum;
        int count;
        const char* flag;
        bool value;
    } cases[] = {
        {"12", 12, "true", true}, {"-3", -3, "TRUE", true}, {"", 0, "false", false},
        {"abc", 0, "yes", false}, {"7x", 0, "1", false},    {"99999999999", 0, "", false},
    };
    for (const auto& c : cases) {
        m_store->Set("downnum", c.downnum);
        for (const char* key : {"notifyafterfinish", "notifywhileerror", "autodownforunfinish",
                                "notifywhileexit", "autostart", "exitapp"}) {
            m_store->Set(key, c.flag);
        }
        // Constructing the record reads every field at once, so a const instance is enough to
        // check them.
        const SettingInfo info;
        EXPECT_EQ(info.downNum, c.count) << "downnum \"" << c.downnum << "\"";
        for (bool field : {info.notifyAfterFinish, info.notifyWhileError, info.autoDownForUnfinish,
                           info.notifyWhileExit, info.autoStart, info.exitApp}) {
            EXPECT_EQ(field, c.value) << "flag \"" << c.flag << "\"";
        }
    }
}

TEST_F(SettingInfoTest, SetDownloadFolderIsTakenAsStored) {
    m_store->Set("downdir", "/media/courses/");
    SettingInfo info;
    EXPECT_EQ(info.GetDownloadFolder(), "/media/courses/");
}

// With the real core services, as the client runs them.
TEST(SettingInfoServicesTest, EmptyFolderFallsBackToTheVideoFolderOfWhoeverIsSignedIn) {
    test::TempHome home;
    // CoreServices sets up the globals that GlobalMgr::Instance() returns below.
    CoreServices services;
    GlobalMgr& store = GlobalMgr::Instance();
    // An empty downdir triggers the fallback folder.
    store.Set("downdir", "");

    SettingInfo nobody;
    const std::string allUsers = GetAppDataFolder() + "/tscaches/alluser/video/";
    EXPECT_EQ(nobody.GetDownloadFolder(), allUsers);
    // The fallback is written into downDir and the folder is created on disk.
    EXPECT_EQ(nobody.downDir, allUsers) << "the default is kept in the record";
    EXPECT_TRUE(std::filesystem::is_directory(allUsers));

    store.SetBool("loginsuccess", true);
    store.Set("memberid", "m42");
    SettingInfo member;
    // Once signed in, the member id picks the folder, so "m42" gives .../tscaches/m42/video/.
    EXPECT_EQ(member.GetDownloadFolder(), GetAppDataFolder() + "/tscaches/m42/video/");

    // A relative folder (typed into the setting's edit) would follow the current directory:
    // the member's video folder is used instead.
    for (const char* typed : {"demo123", "下载/课程", "./videos/", "../up"}) {
        // Labels any failure with the typed value that caused it.
        SCOPED_TRACE(typed);
        store.Set("downdir", typed);
        SettingInfo relative;
        EXPECT_EQ(relative.GetDownloadFolder(), GetAppDataFolder() + "/tscaches/m42/video/");
    }
}

TEST(SettingInfoServicesTest, SaveWritesEveryFieldAndSurvivesARestart) {
    test::TempHome home;
    {
        // The inner scope ends these services before a second CoreServices starts, standing in for
        // a restart.
        CoreServices services;
        GlobalMgr::Instance().Set("downnum", "5");
        SettingInfo info;
        info.downDir = "/data/课程/";
        info.notifyAfterFinish = true;
        info.exitApp = true;
        // These getters fill versionNo and versionType before Save, so the saved record carries
        // them.
        info.GetVersionNo();
        info.GetVersionType();
        ASSERT_TRUE(info.Save());
        EXPECT_EQ(GlobalMgr::Instance().Get("exitapp"), "true");
        // autostart was never set, and it is saved as "false".
        EXPECT_EQ(GlobalMgr::Instance().Get("autostart"), "false");
    }
    CoreServices restarted;
    const SettingInfo info;
    EXPECT_EQ(info.downNum, 5) << "the count is written back unchanged";
    EXPECT_EQ(info.downDir, "/data/课程/");
    EXPECT_TRUE(info.notifyAfterFinish);
    EXPECT_TRUE(info.exitApp);
    EXPECT_FALSE(info.notifyWhileError);
    EXPECT_EQ(info.versionNo, XmlMgr::Instance().GetValue("VersionNo"));
    EXPECT_EQ(info.versionType, "调试版本");  // the shipped configuration is a debug one
}

}  // namespace
}  // namespace ts
