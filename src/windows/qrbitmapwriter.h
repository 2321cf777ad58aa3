// Writes the sign-in QR code as a bitmap file the toolkit can show as a control background.
#pragma once

#include <string>

namespace ts {

// Encodes `text` as a QR symbol (smallest version, level L, 8-bit mode) and writes it to
// `path` as a 24-bit top-down BMP, 8 x 8 pixels per module, without a quiet zone. Returns
// false, writing nothing, when the text cannot be encoded or the file cannot be written.
bool WriteQrBitmap(const std::string& text, const std::string& path);

// The file image WriteQrBitmap writes (empty when the text cannot be encoded).
std::string MakeQrBitmap(const std::string& text);

}  // namespace ts
