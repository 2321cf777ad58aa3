#include "player/displayplatform.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "core/testenv.h"

namespace ts::play {
namespace {

// A listening socket standing in for an X server.
class Listener {
  public:
    explicit Listener(const std::string& path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        m_ok = bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
               listen(m_fd, 4) == 0;
    }
    Listener() : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {  // loopback, a free port
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        m_ok = bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
               listen(m_fd, 4) == 0 &&
               getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { close(m_fd); }
    bool Ok() const { return m_ok; }
    int Port() const { return m_port; }

  private:
    int m_fd;
    bool m_ok = false;
    int m_port = 0;
};

TEST(DisplayPlatformTest, LocalDisplaysAreFoundByTheirSocket) {
    test::TempHome folder;
    Listener server(folder.Root() + "/X7");
    ASSERT_TRUE(server.Ok());
    const struct {
        const char* display;
        bool reachable;
    } cases[] = {
        {":7", true},  {":7.0", true}, {"unix:7", true},  // the forms of a local display
        {":8", false},                                    // nobody listens there
        {"", false},   {"7", false},   {":", false},
        {":x", false}, {":7x", false}, {":99999999999999", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsXServerReachable(c.display, folder.Root()), c.reachable) << c.display;
    }
}

TEST(DisplayPlatformTest, RemoteDisplaysAreAskedOnTcp) {
    Listener server;
    ASSERT_TRUE(server.Ok());
    if (server.Port() < 6000) GTEST_SKIP() << "the free port lies below X's range";
    const std::string display = "127.0.0.1:" + std::to_string(server.Port() - 6000);
    EXPECT_TRUE(IsXServerReachable(display));
    EXPECT_TRUE(IsXServerReachable(display + ".0"));
    EXPECT_FALSE(IsXServerReachable("127.0.0.1:70000"));  // beyond the last port
}

TEST(DisplayPlatformTest, XcbOnlyWhenNobodyChoseAndAServerAnswers) {
    std::vector<std::string> probed;
    const auto answers = [&probed](const std::string& display) {
        probed.push_back(display);
        return display == ":0";
    };
    const std::vector<std::string> plain = {"tessaly"};
    const std::vector<std::string> chosen = {"tessaly", "-platform", "wayland"};
    const struct {
        const char* platform;
        std::vector<std::string> arguments;
        const char* display;
        bool xcb;
    } cases[] = {
        {nullptr, plain, ":0", true},      // Wayland session with XWayland, or plain X
        {"", plain, ":0", true},           // an empty variable chooses nothing
        {nullptr, plain, ":1", false},     // DISPLAY set but no server there
        {nullptr, plain, nullptr, false},  // no X at all: the default platform
        {nullptr, plain, "", false},
        {"wayland", plain, ":0", false},  // the user's choice stands
        {"offscreen", plain, ":0", false},
        {nullptr, chosen, ":0", false},  // the command line's too
        {nullptr, {"tessaly", "--platform", "wayland"}, ":0", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShouldStartOnXcb(c.platform, c.arguments, c.display, answers), c.xcb)
            << (c.platform ? c.platform : "(unset)") << " " << (c.display ? c.display : "(unset)")
            << " " << c.arguments.size();
    }
    // Only the cases that had no platform and a display asked for a server.
    EXPECT_EQ(probed, (std::vector<std::string>{":0", ":0", ":1"}));
}

TEST(DisplayPlatformTest, OnlyXcbEmbedsVideo) {
    EXPECT_EQ(VideoOutputOf("xcb"), VideoOutput::Embedded);
    EXPECT_EQ(VideoOutputOf("offscreen"), VideoOutput::Nowhere);
    EXPECT_EQ(VideoOutputOf("minimal"), VideoOutput::Nowhere);
    EXPECT_EQ(VideoOutputOf("wayland"), VideoOutput::NeedsX11);
    EXPECT_EQ(VideoOutputOf("eglfs"), VideoOutput::NeedsX11);
}

}  // namespace
}  // namespace ts::play
