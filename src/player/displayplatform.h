// Where video can be drawn. libvlc embeds its picture only into an X window, so on a Wayland
// session the client runs on XWayland when an X server answers; without one the player says
// that video needs X11 rather than letting libvlc open a window of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ts::play {

// Whether an X server accepts connections for a DISPLAY value (":0", ":1.0", "unix:0",
// "localhost:10.0"). Local displays are looked up as the abstract and the path socket
// "<socketFolder>/X<n>"; remote ones on TCP port 6000 + n.
bool IsXServerReachable(const std::string& display,
                        const std::string& socketFolder = "/tmp/.X11-unix");

// True when the client should start on the xcb platform: nobody chose a platform (neither
// QT_QPA_PLATFORM nor "-platform" among the command line's arguments) and DISPLAY names a
// reachable server.
bool ShouldStartOnXcb(const char* qpaPlatform, const std::vector<std::string>& arguments,
                      const char* display,
                      const std::function<bool(const std::string&)>& reachable);

enum class VideoOutput {
    Embedded,  // drawn by the window's display control (xcb)
    Nowhere,   // no screen at all (offscreen, minimal): libvlc's dummy output
    NeedsX11,  // a screen libvlc cannot draw into: the player refuses and says so
};
VideoOutput VideoOutputOf(const std::string& platformName);

constexpr const char* kVideoNeedsX11 = "视频播放需要X11显示服务";

}  // namespace ts::play
