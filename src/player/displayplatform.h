// Where video can be drawn. Pictures come through libvlc's callbacks and are drawn by the
// window's own display control, so any platform with a screen shows video (X11, Wayland, a
// framebuffer); only a platform without a screen draws nothing.
#pragma once

#include <string>

namespace ts::play {

enum class VideoOutput {
    Embedded,  // drawn by the window's display control
    Nowhere,   // no screen at all (offscreen, minimal): nothing is drawn
};
VideoOutput VideoOutputOf(const std::string& platformName);

}  // namespace ts::play
