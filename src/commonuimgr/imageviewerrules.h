// The image viewer's arithmetic and names, apart from the window: how large the window is
// for a picture, and what a turned copy of a picture is called.
#pragma once

#include <string>

namespace ts {

struct ViewerSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const ViewerSize&) const = default;
};

// Client size for a picture of `width` × `height`: the picture plus 24 by 100 pixels of frame.
// A width of 4/5 of the screen's or more is cut to 4/5 with the height scaled alike; then a
// height of 4/5 of the screen's or more is cut the same way.
ViewerSize ViewerClientSize(int width, int height, int screenWidth, int screenHeight);

// The file name of a turned copy: `uniqueId` followed by the extension of the picture's file
// name (from its last "." on; nothing when it has none).
std::string TurnedImageName(const std::string& uniqueId, const std::string& picturePath);

}  // namespace ts
