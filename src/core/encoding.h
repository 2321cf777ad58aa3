// Text conversions. Narrow texts are UTF-8 everywhere in this client; the conversions
// validate and repair UTF-8 (an invalid sequence becomes U+FFFD).
#pragma once

#include <cstddef>
#include <string>

namespace ts {

std::string AnsiToUtf8(const std::string& text);
std::string Utf8ToAnsi(const std::string& text);

// Bytes >= 0x80 become "%XX" (upper-case hex); every byte below 0x80 is copied unchanged.
std::string UrlEncode(const std::string& text);

// Length of a UTF-8 text in GB18030 bytes (a Chinese character counts two), for the byte
// limits of user input.
std::size_t LocalByteLength(const std::string& utf8);

// The text's GB18030 bytes, for ordering names the way the code page orders them (Chinese
// by pronunciation, not by code point); the repaired UTF-8 when it cannot be converted, which
// is logged once: names are then in UTF-8 order.
std::string Utf8ToLocalBytes(const std::string& utf8);

// The iconv name of the code page Utf8ToLocalBytes converts to ("GB18030"); tests name one
// iconv does not know to see the fallback.
void SetLocalCodePage(const std::string& name);

}  // namespace ts
