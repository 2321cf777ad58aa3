// Writes the sign-in QR code as a bitmap file the toolkit can show as a control background.
#pragma once

#include <string>

namespace ts {

// Encodes `text` as a QR symbol (smallest version, level L, 8-bit mode) and writes it to
// `path` as a 24-bit top-down BMP, 8 x 8 pixels per module, without a quiet zone. Returns
// false, writing nothing, when the text cannot be encoded or the file cannot be written.
bool WriteQrBitmap(const std::string& text, const std::string& path);

// The picture's file name for a QR code id: "loginqr_" + id + ".bmp". The id comes from the
// service, so anything but letters, digits, "-" and "_" becomes "_": no id can name a file
// outside the picture folder.
std::string QrPictureName(const std::string& uuid);

// The file image WriteQrBitmap writes (empty when the text cannot be encoded).
std::string MakeQrBitmap(const std::string& text);

}  // namespace ts
