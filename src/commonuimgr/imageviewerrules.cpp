/*
 * Sizes the image viewer's client area and names the file that a turned picture is saved to.
 */
#include "commonuimgr/imageviewerrules.h"

#include <cstdint>

namespace ts {

namespace {

constexpr int kFrameWidth = 24;
constexpr int kFrameHeight = 100;

int Scale(int value, int to, int from) {
    // The product is taken in 64 bits so value * to cannot overflow an int; the result is
    // truncated.
    return static_cast<int>(static_cast<std::int64_t>(value) * to / from);
}

}  // namespace

ViewerSize ViewerClientSize(int width, int height, int screenWidth, int screenHeight) {
    ViewerSize size{width + kFrameWidth, height + kFrameHeight};
    const int maxWidth = screenWidth * 4 / 5;
    const int maxHeight = screenHeight * 4 / 5;
    // Width is capped first, then height, each keeping the aspect ratio. For a 1000x500 picture on
    // a 1000x800 screen, 1024x600 becomes 800x468 and stays under the 640 height cap.
    if (size.cx >= maxWidth && size.cx > 0) {
        size.cy = Scale(size.cy, maxWidth, size.cx);
        size.cx = maxWidth;
    }
    if (size.cy >= maxHeight && size.cy > 0) {
        size.cx = Scale(size.cx, maxHeight, size.cy);
        size.cy = maxHeight;
    }
    return size;
}

std::string TurnedImageName(const std::string& uniqueId, const std::string& picturePath) {
    // Only the file name counts: a "." in a folder name is no extension.
    const std::string::size_type slash = picturePath.find_last_of("/\\");
    const std::string name =
        slash == std::string::npos ? picturePath : picturePath.substr(slash + 1);
    const std::string::size_type dot = name.rfind('.');
    // For id "ab" and "C:\pics.v2\photo.jpg" this gives "ab.jpg"; for "dir.x/photo" it gives just
    // "ab".
    return dot == std::string::npos ? uniqueId : uniqueId + name.substr(dot);
}

}  // namespace ts
