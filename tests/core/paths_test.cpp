/*
 * Checks where the per-user and install folders resolve, and the main-window posting hook. The
 * folder helpers follow the XDG variables set by TempHome, fall back under HOME when a value is
 * relative, and create their folders with mode 0700. The install folder comes from TESSALY_HOME,
 * or else from the test executable's folder. Tests that change the environment restore it before
 * returning.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/mainwindowpost.h"
#include "core/paths.h"
#include "core/testenv.h"

namespace ts {
namespace {

// Permission bits of a path, or 0 when stat fails, so a missing folder fails the 0700 check.
unsigned Mode(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST(PathsTest, PerUserFoldersFollowXdgAndArePrivate) {
    test::TempHome home;
    EXPECT_EQ(GetTempFolder(), home.Root() + "/cache/TessalyEducation/");
    // Of the three, only the app-data folder comes without a trailing slash.
    EXPECT_EQ(GetAppDataFolder(), home.Root() + "/data/TessalyEducation");
    EXPECT_EQ(GetConfigFolder(), home.Root() + "/config/TessalyEducation/");
    for (const std::string& folder : {GetTempFolder(), GetAppDataFolder(), GetConfigFolder()}) {
        EXPECT_EQ(Mode(folder), 0700u) << folder;
    }
}

TEST(PathsTest, RelativeXdgValueFallsBackToHome) {
    test::TempHome home;
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.Root().c_str(), 1);
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    // A relative XDG_CACHE_HOME is ignored and .cache under HOME is used instead.
    EXPECT_EQ(GetTempFolder(), home.Root() + "/.cache/TessalyEducation/");
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(PathsTest, InstallFolderFromEnvironmentOrExecutable) {
    const std::string saved = std::getenv("TESSALY_HOME") ? std::getenv("TESSALY_HOME") : "";
    setenv("TESSALY_HOME", "/opt/tessaly", 1);
    EXPECT_EQ(GetInstallFolder(), "/opt/tessaly/");
    unsetenv("TESSALY_HOME");
    const std::string fromExe = GetInstallFolder();
    ASSERT_FALSE(fromExe.empty());
    EXPECT_EQ(fromExe.back(), '/');
    // Without the variable, the folder of the running test binary is found, ending in a slash.
    EXPECT_TRUE(std::filesystem::exists(fromExe + "tessaly_core_tests"));
    setenv("TESSALY_HOME", saved.c_str(), 1);
}

struct NumberRecord : PostedRecord {
    explicit NumberRecord(int v) : value(v) {}
    int value;
};

// Posting fails until a poster is set and again after it is cleared. While set, the poster
// receives the message number and takes ownership of the record.
TEST(MainWindowPostTest, FalseUntilAWindowRegisters) {
    EXPECT_FALSE(PostToMainWindow(1125, std::make_unique<NumberRecord>(1)));
    unsigned seenMessage = 0;
    int seenValue = 0;
    SetMainWindowPoster([&](unsigned message, std::unique_ptr<PostedRecord> record) {
        seenMessage = message;
        seenValue = dynamic_cast<NumberRecord&>(*record).value;
        return true;
    });
    EXPECT_TRUE(PostToMainWindow(1126, std::make_unique<NumberRecord>(7)));
    EXPECT_EQ(seenMessage, 1126u);
    EXPECT_EQ(seenValue, 7);
    SetMainWindowPoster(nullptr);
    EXPECT_FALSE(PostToMainWindow(1125, std::make_unique<NumberRecord>(2)));
}

}  // namespace
}  // namespace ts
