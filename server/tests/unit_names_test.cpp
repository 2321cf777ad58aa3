// Names from outside (uploaded file names, request paths, options) and what they may reach.
#include <gtest/gtest.h>

#include "database.h"
#include "faultinjector.h"
#include "fileserver.h"
#include "requestlog.h"
#include "serviceoptions.h"
#include "stopsignal.h"
#include "uploadstore.h"

namespace demo {
namespace {

TEST(UploadNameTest, ClientNamesBecomeSafeBaseNames) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"photo.PNG", "photo.png"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Users\\me\\Desktop\\lesson 1.mp4", "lesson_1.mp4"},
        {"\xE7\x85\xA7\xE7\x89\x87.jpg", "file.jpg"},  // Chinese name: nothing safe is left
        {".hidden", "hidden"},
        {"..", "file"},
        {"", "file"},
        {"a/b/", "file"},
        {"x;rm -rf $HOME.gif", "x_rm_-rf_HOME.gif"},
    };
    for (const Case& c : cases) EXPECT_EQ(UploadStore::SafeBaseName(c.in), c.out) << c.in;
    // A 300-character stem must be cut to at most 80 characters while keeping .png at the end.
    const std::string longName = UploadStore::SafeBaseName(std::string(300, 'a') + ".png");
    EXPECT_LE(longName.size(), 80u);
    EXPECT_EQ(longName.substr(longName.size() - 4), ".png");
}

TEST(UploadLimitTest, CountSizeAndTypeFollowTheMembersLimits) {
    // The member row sets a count limit of 2 and image and video size limits in M, where 1 M is
    // 1,000,000 bytes; the extension lists are written with spaces and mixed case.
    Row member;
    member.Set("upload_size", "2");
    member.Set("upload_img_size", "1");  // 1 M = 1,000,000 bytes
    member.Set("upload_img_type", "jpg, PNG");
    member.Set("upload_video_size", "0.5");
    member.Set("upload_video_type", "mp4");
    auto file = [](const char* name, size_t size) {
        return UploadedFile{name, std::string(size, 'x')};
    };
    // Limits are inclusive: exactly 1,000,000 bytes for an image and 500,000 for a 0.5 M video
    // pass, one byte more fails, and extensions match regardless of case.
    EXPECT_EQ(UploadStore::CheckLimits(member, {file("a.png", 1000000)}), "");
    EXPECT_EQ(UploadStore::CheckLimits(member, {file("a.JPG", 10), file("b.mp4", 500000)}), "");
    EXPECT_NE(UploadStore::CheckLimits(member, {file("a.png", 1000001)}), "");
    EXPECT_NE(UploadStore::CheckLimits(member, {file("b.mp4", 500001)}), "");
    // Three files break the count limit of 2 even at one byte each; an extension in neither list,
    // or none at all, is refused.
    EXPECT_NE(
        UploadStore::CheckLimits(member, {file("a.png", 1), file("b.png", 1), file("c.png", 1)}),
        "");
    EXPECT_NE(UploadStore::CheckLimits(member, {file("run.exe", 1)}), "");
    EXPECT_NE(UploadStore::CheckLimits(member, {file("noextension", 1)}), "");
}

TEST(FileServerTest, OnlyTheServedFoldersAndSafeNamesResolve) {
    FaultInjector faults;
    RequestLog log;
    StopSignal stop;
    // Resolve maps a request path to a file under the media or uploads folder, or to nothing.
    FileServer server("/data/media", "/data/uploads", faults, log, stop);
    struct Case {
        const char* path;
        const char* file;  // nullptr: refused
    } cases[] = {
        {"/files/img/course-2001.png", "/data/media/img/course-2001.png"},
        {"/files/video/lesson-1.mp4", "/data/media/video/lesson-1.mp4"},
        {"/files/uploads/p9029/1-a.png", "/data/uploads/p9029/1-a.png"},
        {"/files/img/../../demo.db", nullptr},
        {"/files/img/.stamps", nullptr},
        {"/files/other/x.png", nullptr},
        {"/files/uploads/p1/../x", nullptr},
        {"/files/img/a%2f..", nullptr},
        {"/files/img/", nullptr},
        {"/files/uploads/x.png", nullptr},
    };
    for (const Case& c : cases) {
        const auto target = server.Resolve(c.path);
        if (!c.file) {
            EXPECT_FALSE(target.has_value()) << c.path;
        } else {
            ASSERT_TRUE(target.has_value()) << c.path;
            EXPECT_EQ(target->path, c.file);
        }
    }
    // /files/big/<n>.bin names a generated file of n bytes; 99999999999999 is above 64 GiB
    // (68,719,476,736 bytes), and non-digits are refused.
    EXPECT_EQ(server.Resolve("/files/big/1048576.bin")->bigSize, 1048576u);
    EXPECT_FALSE(server.Resolve("/files/big/99999999999999.bin").has_value());  // over 64 GiB
    EXPECT_FALSE(server.Resolve("/files/big/12a.bin").has_value());
    // BigFileByte gives the byte at a position; for 1024 the expected value is (7168 + 1) % 256 =
    // 1.
    EXPECT_EQ(FileServer::BigFileByte(0), 0);
    EXPECT_EQ(FileServer::BigFileByte(1), 7);
    EXPECT_EQ(FileServer::BigFileByte(1024), (7 * 1024 + 1) % 256);
}

TEST(ServiceOptionsTest, ParsesOptionsAndRefusesBadValues) {
    // Builds argv with a program name first, then pointers into the by-value args, which stay
    // alive for the Parse call.
    auto parse = [](std::vector<std::string> args, ServiceOptions* options, std::string* message) {
        std::vector<char*> argv = {const_cast<char*>("tessaly-demo-service")};
        for (std::string& a : args) argv.push_back(a.data());
        return ServiceOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, message);
    };
    ServiceOptions o;
    std::string message;
    // One run sets every option at once: the trailing slash of /api/ is trimmed, 0 is accepted as
    // a page limit, and the fault spec yields one fault.
    ASSERT_EQ(parse({"--port", "0", "--service-path", "/api/", "--data-dir", "/tmp/x", "--reset",
                     "--qa-page-limit", "0", "--no-session-check", "--fault", "getCode:delay:100",
                     "--tls-cert", "/c/cert.pem", "--tls-key", "/c/key.pem"},
                    &o, &message),
              ServiceOptions::Outcome::Run);
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.servicePath, "/api");
    EXPECT_TRUE(o.reset);
    EXPECT_EQ(o.settings.qaPageLimit, 0);
    EXPECT_FALSE(o.settings.sessionCheck);
    EXPECT_EQ(o.faults.size(), 1u);
    EXPECT_EQ(o.tlsCertificate, "/c/cert.pem");
    EXPECT_EQ(o.tlsKey, "/c/key.pem");
    // Each bad list is parsed into fresh options. The lists cover a port above 65535, an option
    // missing its value, a service path without a leading slash, a non-number, a certificate or
    // key without the other, and an unknown option.
    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--port", "70000"},
                                               {"--port"},
                                               {"--service-path", "api"},
                                               {"--video-seconds", "x"},
                                               {"--tls-cert", "/c/cert.pem"},  // without its key
                                               {"--tls-key", "/c/key.pem"},
                                               {"--what"}}) {
        ServiceOptions other;
        EXPECT_EQ(parse(bad, &other, &message), ServiceOptions::Outcome::Error) << bad[0];
    }
}

}  // namespace
}  // namespace demo
