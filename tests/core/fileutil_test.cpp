/*
 * Checks the path-text helpers and file operations against a fresh temporary home. The string
 * helpers are table-driven: each row gives a path and the extension, file name and parent it must
 * yield. The file tests build real files, folders, permission bits and symlinks under a TempHome
 * owned by each fixture instance, so every test starts from an empty tree and leaves nothing
 * behind. The last test covers the cache tree and the image-cache paths built on it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/cachetree.h"
#include "core/fileutil.h"
#include "core/paths.h"
#include "core/testenv.h"

namespace ts {
namespace {

// The rows show the helpers splitting on both '/' and '\\'. A bare name with no separator gives an
// empty file name and parent. A trailing slash gives an empty file name, and the parent is the
// path without that slash.
TEST(PathTextTest, NameHelpers) {
    const struct {
        const char* path;
        const char* extension;
        const char* fileName;
        const char* parent;
    } cases[] = {
        {"archive.tar.gz", ".gz", "", ""},
        {"a.jpg", ".jpg", "", ""},
        {"noext", "", "", ""},
        {"http://host/p/x.png", ".png", "x.png", "http://host/p"},
        {"C:\\dir\\file.mp4", ".mp4", "file.mp4", "C:\\dir"},
        {"/a/b/", "", "", "/a/b"},
        {"/file", "", "file", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(GetFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(GetParentPath(c.path), c.parent) << c.path;
    }
}

// StripSuffix gives an empty string, not the input, when the suffix is absent or longer than the
// text. It also gives an empty string when removing the suffix leaves nothing.
TEST(PathTextTest, StripSuffix) {
    EXPECT_EQ(StripSuffix("abc.mp4", ".mp4"), "abc");
    EXPECT_EQ(StripSuffix("abc", "xabc"), "");
    EXPECT_EQ(StripSuffix(".mp4", ".mp4"), "");
    EXPECT_EQ(StripSuffix("abc.mp4", ".avi"), "");
}

class FileOpsTest : public ::testing::Test {
  protected:
    test::TempHome home;
    std::string Path(const std::string& name) const { return home.Root() + "/" + name; }
};

TEST_F(FileOpsTest, FilesFoldersAndSizes) {
    const std::string file = Path("f.bin");
    test::WriteWholeFile(file, "12345");
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(GetFileLength(file), 5);
    EXPECT_EQ(GetFileSize(file), 5);
    EXPECT_FALSE(IsDirectory(file));

    // A folder is not a file, and a missing path has no size.
    EXPECT_FALSE(FileExists(home.Root()));
    EXPECT_TRUE(PathExists(home.Root()));
    EXPECT_EQ(GetFileSize(home.Root()), -1);
    EXPECT_EQ(GetFileSize(""), -1);
    EXPECT_EQ(GetFileSize(Path("missing")), -1);
    // GetFileSize reports -1 for a folder, an empty path and a missing path, while GetFileLength
    // reports 0 for a missing one, so the two differ on failure.
    EXPECT_EQ(GetFileLength(Path("missing")), 0);

    EXPECT_TRUE(CreateDirectories(Path("x/y/z")));
    EXPECT_TRUE(IsDirectory(Path("x/y/z")));
    EXPECT_FALSE(RemovePath(Path("x")));  // not empty
    EXPECT_TRUE(RemovePath(Path("x/y/z")));
    // Removing the same path twice fails the second time, so RemovePath reports whether something
    // was actually removed.
    EXPECT_FALSE(RemovePath(Path("x/y/z")));

    // GetAbsoluteDirectory drops '.' segments and returns empty for a path that is a file rather
    // than a folder.
    EXPECT_EQ(GetAbsoluteDirectory(Path("x/./y")), Path("x/y"));
    EXPECT_EQ(GetAbsoluteDirectory(file), "");
}

// The tree is made hard to delete: the file is read-only, its folder lacks the write bit, and a
// symlink inside points at a file outside. The whole tree must go while the link's target stays
// intact, and a second call or an empty path must return false.
TEST_F(FileOpsTest, DeleteDirectoryTreeRemovesReadOnlyContentButNotLinkTargets) {
    const std::string tree = Path("tree");
    CreateDirectories(tree + "/sub/deeper");
    test::WriteWholeFile(tree + "/sub/deeper/f", "x");
    chmod((tree + "/sub/deeper/f").c_str(), 0400);
    chmod((tree + "/sub/deeper").c_str(), 0500);  // entries cannot be removed as it stands
    const std::string outside = Path("keep.txt");
    test::WriteWholeFile(outside, "keep");
    symlink(outside.c_str(), (tree + "/link").c_str());

    EXPECT_TRUE(DeleteDirectoryTree(tree));
    EXPECT_FALSE(PathExists(tree));
    EXPECT_EQ(test::ReadWholeFile(outside), "keep");
    EXPECT_FALSE(DeleteDirectoryTree(tree));
    EXPECT_FALSE(DeleteDirectoryTree(""));
}

TEST_F(FileOpsTest, WriteFileAtomicallyReplacesContent) {
    const std::string file = Path("store.conf");
    ASSERT_TRUE(WriteFileAtomically(file, "one"));
    ASSERT_TRUE(WriteFileAtomically(file, "two"));
    EXPECT_EQ(test::ReadWholeFile(file), "two");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The saved file must carry mode 0600, and a write into a missing folder must fail instead of
    // creating that folder.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(WriteFileAtomically(Path("missing/store.conf"), "x"));
}

TEST_F(FileOpsTest, CacheTreeAndImagePaths) {
    ASSERT_TRUE(CreateCacheTree());
    const std::string root = GetAppDataFolder() + "/tscaches/";
    for (const char* folder :
         {"image/uninstall_delete_image", "image/start_delete_image", "data", "alluser/video",
          "alluser/document", "alluser/resource", "alluser/config"}) {
        EXPECT_TRUE(IsDirectory(root + folder)) << folder;
    }
    // Only the last URL segment names the cached file, so a URL ending in '/' gives no name.
    EXPECT_EQ(GetCachedImagePath("http://h/img/p/x.png"), GetImageCacheFolder() + "x.png");
    EXPECT_EQ(GetCachedImagePath("http://h/img/"), "");
    EXPECT_EQ(GetCachedImagePath("http://h/img/.."), "");  // would name the parent folder

    test::WriteWholeFile(GetStartDeleteImageFolder() + "qr.png", "png");
    // ClearStartImageFolder empties the folder's contents but keeps the folder itself.
    ClearStartImageFolder();
    EXPECT_TRUE(IsDirectory(GetStartDeleteImageFolder()));
    EXPECT_FALSE(PathExists(GetStartDeleteImageFolder() + "qr.png"));
}

}  // namespace
}  // namespace ts
