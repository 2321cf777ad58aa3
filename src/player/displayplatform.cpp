/*
 * Only the offscreen and minimal platform names map to drawing nothing.
 */
#include "player/displayplatform.h"

namespace ts::play {

VideoOutput VideoOutputOf(const std::string& platformName) {
    if (platformName == "offscreen" || platformName == "minimal") return VideoOutput::Nowhere;
    return VideoOutput::Embedded;
}

}  // namespace ts::play
