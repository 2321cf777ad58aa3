// Files: HEAD, Content-Length, Accept-Ranges, byte ranges, the deterministic big files,
// and paths that must not reach the file system.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fileserver.h"
#include "servicetestkit.h"

namespace demo::test {
namespace {

// Reads the whole file as binary. A missing file yields an empty string, which the size check in
// the test rejects.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Builds the expected bytes from, from plus count minus one locally with BigFileByte, so no copy
// of the big file is needed.
std::string BigBytes(std::uint64_t from, std::uint64_t count) {
    std::string bytes;
    for (std::uint64_t i = from; i < from + count; ++i)
        bytes += static_cast<char>(FileServer::BigFileByte(i));
    return bytes;
}

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override { kit.Clean(); }
    ServiceTestKit& kit = ServiceTestKit::Get();
    httplib::Client client = kit.Client();
};

TEST_F(FilesTest, HeadAndRangesOnAGeneratedFile) {
    const std::string path = "/files/doc/handout-2001.pdf";
    const std::string bytes =
        ReadFile(kit.Service().Options().dataDir + "/media/doc/handout-2001.pdf");
    ASSERT_GT(bytes.size(), 100u);

    auto head = client.Head(path);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(bytes.size()));
    EXPECT_EQ(head->get_header_value("Accept-Ranges"), "bytes");
    EXPECT_EQ(head->get_header_value("Content-Type"), "application/pdf");
    EXPECT_TRUE(head->body.empty());

    // Each row gives the Range header, the expected status and the slice of the file expected.
    // "bytes=-7" means the last 7 bytes, "0-999999" is cut to the file size, and an empty range
    // sends no header, giving a full 200.
    struct Case {
        std::string range;
        int status;
        size_t first, length;
    } cases[] = {
        {"bytes=10-19", 206, 10, 10},
        {"bytes=50-", 206, 50, bytes.size() - 50},
        {"bytes=-7", 206, bytes.size() - 7, 7},
        {"bytes=0-999999", 206, 0, bytes.size()},
        {"", 200, 0, bytes.size()},
    };
    for (const Case& c : cases) {
        httplib::Headers headers;
        if (!c.range.empty()) headers.emplace("Range", c.range);
        auto got = client.Get(path, headers);
        ASSERT_TRUE(got) << c.range;
        EXPECT_EQ(got->status, c.status) << c.range;
        EXPECT_EQ(got->body, bytes.substr(c.first, c.length)) << c.range;
        if (c.status == 206) {
            // For "bytes=10-19" on a file of N bytes this is "bytes 10-19/N", with an inclusive
            // end.
            EXPECT_EQ(got->get_header_value("Content-Range"),
                      "bytes " + std::to_string(c.first) + "-" +
                          std::to_string(c.first + c.length - 1) + "/" +
                          std::to_string(bytes.size()));
        }
    }
    auto beyond = client.Get(path, {{"Range", "bytes=" + std::to_string(bytes.size()) + "-"}});
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->status, 416);
    EXPECT_EQ(beyond->get_header_value("Content-Range"), "bytes */" + std::to_string(bytes.size()));
    // The request log records the range asked for.
    const Json::Value log = kit.ControlGet("/control/requests?path=/files/doc/")["requests"];
    ASSERT_FALSE(log.empty());
    // The last logged file request under /files/doc/ is the 416 one.
    EXPECT_EQ(log[log.size() - 1]["status"].asInt(), 416);
}

TEST_F(FilesTest, BigFilesAreDeterministicAndResumable) {
    const std::string path = "/files/big/3000000.bin";
    auto head = client.Head(path);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->get_header_value("Content-Length"), "3000000");
    // 16 bytes, inclusive, across the 1048576 boundary.
    auto part = client.Get(path, {{"Range", "bytes=1048570-1048585"}});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, BigBytes(1048570, 16));

    // A transfer cut in the middle continues with a range from where it stopped.
    ASSERT_TRUE(
        kit.ControlPost("/control/fault",
                        {{"target", "/files/big/"}, {"kind", "truncate"}, {"count", "1"}})["result"]
            .asBool());
    std::string received;
    auto first = client.Get(path, [&](const char* data, size_t size) {
        received.append(data, size);
        return true;
    });
    EXPECT_FALSE(first);  // the connection ended early
    ASSERT_GT(received.size(), 0u);
    ASSERT_LT(received.size(), 3000000u);
    // The resume range starts at the count of bytes already received.
    auto rest = client.Get(path, {{"Range", "bytes=" + std::to_string(received.size()) + "-"}});
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->status, 206);
    // EXPECT_TRUE on the comparison avoids printing 3 MB of bytes when it fails.
    EXPECT_TRUE(received + rest->body == BigBytes(0, 3000000));
}

TEST_F(FilesTest, PathsOutsideTheServedFilesAreNotFound) {
    // Traversal, encoded traversal, a directory, files beside the served ones, a negative size and
    // a missing file must all give a plain 404.
    for (const char* path :
         {"/files/img/../demo.db", "/files/../demo.db", "/files/img/%2e%2e%2fdemo.db",
          "/files/uploads/", "/files/media/stamps.txt", "/files/img/stamps.txt",
          "/files/big/-1.bin", "/files/video/none.mp4"}) {
        auto got = client.Get(path);
        ASSERT_TRUE(got) << path;
        EXPECT_EQ(got->status, 404) << path;
    }
}

TEST_F(FilesTest, SitePagesAreServed) {
    for (const char* path : {"/", "/regist.do", "/phone"}) {
        auto got = client.Get(path);
        ASSERT_TRUE(got) << path;
        EXPECT_EQ(got->status, 200) << path;
        EXPECT_NE(got->get_header_value("Content-Type").find("text/html"), std::string::npos);
    }
    // An older version is offered the upgrade; the path below is the URL with kit.Base() removed.
    const std::string url =
        kit.Api("getHomePageData", {{"version", "0.9"}})["upgradesUrl"].asString();
    // The project's own package of the service's version (1.0.0), not an installer of
    // another system.
    EXPECT_EQ(url, kit.Base() + "/download/tessaly_1.0.0_amd64.deb");
    const auto package = client.Get(url.substr(kit.Base().size()));
    ASSERT_TRUE(package);
    EXPECT_EQ(package->status, 200);
    EXPECT_EQ(package->get_header_value("Content-Type"), "application/vnd.debian.binary-package");
    EXPECT_EQ(kit.Api("getNewVersion")["url"].asString(), url);
    // The flag is false for the service's own version and true for an older one.
    EXPECT_FALSE(kit.Api("getHomePageData", {{"version", "1.0.0"}})["upgradesFlag"].asBool());
    EXPECT_TRUE(kit.Api("getHomePageData", {{"version", "0.9"}})["upgradesFlag"].asBool());
}

}  // namespace
}  // namespace demo::test
