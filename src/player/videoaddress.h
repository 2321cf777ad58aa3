// Which video addresses found in rich content may be played: network streams (http, https,
// rtsp, ftp) and local media files. Anything else, a file: address of a document or a script
// scheme, is refused.
#pragma once

#include <optional>
#include <string>

namespace ts {

// Whether the player opens `address` as a network location: its scheme, compared without
// regard to case, is http, https, rtsp or ftp. Anything else is a local path.
bool IsNetworkVideoAddress(const std::string& address);

// What to hand to the player (a file: address becomes its path), or nullopt when refused.
std::optional<std::string> PlayableVideoAddress(const std::string& address);

}  // namespace ts
