// The one-shot requests and the progress texts of the transfer layer.
#include "httpmgr/httpmgr.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>

#include <chrono>
#include <thread>

#include "httpmgr/curlhandle.h"
#include "httpmgr/libcurl.h"
#include "httpmgr/libcurlcallbackex.h"
#include "httpmgr/netfixture.h"

namespace ts {
namespace {

using test::NetTest;

class HttpRequestTest : public NetTest {
  protected:
    std::string Service() const { return m_server.Base() + test::TestServer::kServicePath; }
};

TEST_F(HttpRequestTest, GetReturnsTheReplyAsText) {
    m_server.SetReply("{\"msg\":\"岚拓\"}");
    EXPECT_EQ(HTTPMgr::Get(Service() + "?x"), "{\"msg\":\"岚拓\"}");
    // Invalid UTF-8 is repaired on arrival, never passed on.
    m_server.SetReply(
        "a\xff"
        "b");
    EXPECT_EQ(HTTPMgr::Get(Service() + "?x"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(HTTPMgr::Get("http://127.0.0.1:1/svc?x"), "");
}

TEST_F(HttpRequestTest, AddressIsEncodedForTheWire) {
    m_server.SetReply("{}");
    // Chinese bytes as upper-case %XX; a raw space, which libcurl refuses, as %20.
    EXPECT_EQ(HTTPMgr::Get(Service() + "?getX&name=中 文"), "{}");
    EXPECT_EQ(m_server.LastServiceQuery(), "getX&name=%E4%B8%AD%20%E6%96%87");
    // Control characters typed into a search or answer reach the service too.
    EXPECT_EQ(HTTPMgr::Get(Service() + "?getX&text=a\tb\nc\x7f"), "{}");
    EXPECT_EQ(m_server.LastServiceQuery(), "getX&text=a%09b%0Ac%7F");
}

TEST_F(HttpRequestTest, StalledReplyFailsInsteadOfBlockingForever) {
    m_server.SetStall(true);
    HTTPMgr::SetRequestLimits({10, 1, 2});  // the low-speed window shortened from 30 s
    EXPECT_EQ(HTTPMgr::Get(Service() + "?stall"), "");
    HTTPMgr::SetRequestLimits({});
}

// A listener that takes connections and never answers.
struct SilentListener {
    SilentListener() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd, 4);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(fd); }
    int fd = -1;
    int port = 0;
};

TEST(SizeQueryTest, AbortEndsAQueryTheServiceNeverAnswers) {
    SilentListener silent;
    CLibcurl curl;
    std::thread aborter([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CLibcurl::AbortSizeQueries(true);
    });
    const auto start = std::chrono::steady_clock::now();
    // Unanswered, the query would wait for the 30-second low-speed limit.
    EXPECT_EQ(curl.QueryRemoteSize("http://127.0.0.1:" + std::to_string(silent.port) + "/a.png"),
              -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    aborter.join();
    EXPECT_EQ(curl.QueryRemoteSize("http://127.0.0.1:" + std::to_string(silent.port) + "/b.png"),
              -1);  // refused at once while aborting
    CLibcurl::AbortSizeQueries(false);
}

TEST(RequestAbortTest, AbortEndsARequestTheServiceNeverAnswersAndRefusesNewOnes) {
    SilentListener silent;
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.port) + "/svc?getX";
    std::thread aborter([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        HTTPMgr::AbortRequests(true);
    });
    const auto start = std::chrono::steady_clock::now();
    // Unanswered, the request would wait for the 30-second low-speed limit.
    EXPECT_EQ(HTTPMgr::Get(url), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    aborter.join();
    EXPECT_EQ(HTTPMgr::PostForm(url, {}, {}), "");  // refused at once while aborting
    HTTPMgr::AbortRequests(false);
}

TEST(ProbeTest, QuittingBreaksOffAProbeTheServiceNeverAnswers) {
    SilentListener silent;
    std::string reason;
    std::atomic<bool> cancel{false};
    std::thread quit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel.store(true);
    });
    const auto start = std::chrono::steady_clock::now();
    // Unanswered, the probe would wait for its 5-second limit.
    EXPECT_FALSE(
        HTTPMgr::Probe("http://127.0.0.1:" + std::to_string(silent.port) + "/svc", reason, cancel));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
    EXPECT_EQ(reason, "");  // broken off: it learnt nothing about the service
    quit.join();
}

// Only http and https: an address that names a local file or another protocol reaches
// nothing, whichever way the client transfers.
TEST_F(HttpRequestTest, OnlyHttpAndHttpsAreSpoken) {
    const std::string secret = Folder() + "secret.png";
    test::WriteWholeFile(secret, "local secret");
    const std::string copy = Folder() + "copy.png";
    for (const std::string& url :
         {"file://" + secret, "FILE://" + secret, std::string("ftp://127.0.0.1:1/a.png"),
          std::string("dict://127.0.0.1:1/a")}) {
        EXPECT_EQ(HTTPMgr::Get(url), "") << url;
        EXPECT_EQ(HTTPMgr::PostForm(url, {{"a", "1"}}, {}), "") << url;
        CLibcurl size;
        EXPECT_EQ(size.QueryRemoteSize(url), -1) << url;
        CLibcurl download;
        EXPECT_FALSE(download.DownloadFile(url, copy)) << url;
        EXPECT_EQ(download.GetLastResult(), CURLE_UNSUPPORTED_PROTOCOL) << url;
        EXPECT_EQ(test::ReadWholeFile(copy), "") << url;
    }
}

std::size_t AppendTo(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// No transfer follows redirects today; should one ever do, a redirect still leads nowhere but
// to http or https.
TEST_F(HttpRequestTest, RedirectsLeadOnlyToHttpOrHttps) {
    const std::string secret = Folder() + "secret.png";
    test::WriteWholeFile(secret, "local secret");
    m_server.AddFile("real.png", {"picture"});
    const struct {
        const char* name;
        std::string target;
        CURLcode result;
        const char* body;
    } cases[] = {
        {"to-file.png", "file://" + secret, CURLE_UNSUPPORTED_PROTOCOL, ""},
        {"to-ftp.png", "ftp://127.0.0.1:1/a.png", CURLE_UNSUPPORTED_PROTOCOL, ""},
        {"to-http.png", m_server.FileUrl("real.png"), CURLE_OK, "picture"},
    };
    for (const auto& c : cases) {
        test::ServedFile redirect;
        redirect.redirectTo = c.target;
        m_server.AddFile(c.name, redirect);
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(NewEasyHandle(),
                                                                   &curl_easy_cleanup);
        ASSERT_NE(handle, nullptr);
        std::string body;
        const std::string url = m_server.FileUrl(c.name);
        curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle.get(), CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &AppendTo);
        curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &body);
        EXPECT_EQ(curl_easy_perform(handle.get()), c.result) << c.name;
        EXPECT_EQ(body, c.body) << c.name;
    }
    // The transfers of the client itself do not follow at all.
    EXPECT_EQ(HTTPMgr::Get(m_server.FileUrl("to-file.png")).find("local secret"),
              std::string::npos);
}

TEST_F(HttpRequestTest, PostFormSendsPartsInOrderWithoutExpect) {
    const std::string one = Folder() + "one.txt";
    const std::string two = Folder() + "two.txt";
    test::WriteWholeFile(one, "1");
    test::WriteWholeFile(two, "2");
    m_server.SetReply("{\"result\":true}");
    const std::string reply =
        HTTPMgr::PostForm(Service() + "?doNetAnswer", {{"b", "乙"}, {"a", "甲"}}, {one, two});
    EXPECT_EQ(reply, "{\"result\":true}");
    EXPECT_EQ(m_server.LastPartNames(), (std::vector<std::string>{"file", "file", "a", "b"}));
    EXPECT_EQ(m_server.LastPartValues(),
              (std::map<std::string, std::string>{{"a", "甲"}, {"b", "乙"}}));
    EXPECT_EQ(m_server.Requests().back().headers.count("Expect"), 0u);
}

TEST(ProgressTextTest, SpeedAndRemainingTime) {
    struct SpeedCase {
        double speed;
        const char* text;
    };
    for (const SpeedCase& c : std::vector<SpeedCase>{{0.5, "0.50B/s"},
                                                     {1024, "1024.00B/s"},
                                                     {1536, "1.50KB/s"},
                                                     {1572864, "1.50MB/s"},
                                                     {1073741824, "1024.00MB/s"},
                                                     {1073741825, "1.00GB/s"}}) {
        EXPECT_EQ(CLibcurlCallbackEx::FormatSpeedText(c.speed), c.text) << c.speed;
    }
    EXPECT_EQ(CLibcurlCallbackEx::FormatRemainingText(10485760, 0, 0, 1024), "02:50:40");
    EXPECT_EQ(CLibcurlCallbackEx::FormatRemainingText(10485760, 5242880, 1024, 1024), "01:25:19");
    EXPECT_EQ(CLibcurlCallbackEx::FormatRemainingText(360000LL * 100, 0, 0, 1), "10000:00:00");
    // Unknown total (-1) or past the end: nothing left to wait for.
    EXPECT_EQ(CLibcurlCallbackEx::FormatRemainingText(-1, 0, 500, 100), "00:00:00");
}

}  // namespace
}  // namespace ts
