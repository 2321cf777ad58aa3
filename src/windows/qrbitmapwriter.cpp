/*
 * Turns text into a QR code with libqrencode and serialises it in memory as an uncompressed 24-bit
 * BMP. MakeQrBitmap builds the 54 header bytes with little-endian helpers and scales each module
 * to an 8 by 8 block. QrPictureName derives a confined file name from an id, and WriteQrBitmap
 * joins encoding to an atomic file write.
 */
#include "windows/qrbitmapwriter.h"

#include <qrencode.h>

#include <cstdint>
#include <memory>

#include "core/fileutil.h"

namespace ts {

namespace {

constexpr int kPixelsPerModule = 8;
// The 14-byte file header plus the 40-byte info header.
constexpr std::uint32_t kHeaderBytes = 14 + 40;

// The bitmap headers are little-endian whatever the host is.
void PutU16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void PutI32(std::string& out, std::int32_t value) {
    PutU32(out, static_cast<std::uint32_t>(value));
}

// Lets unique_ptr release the encoder's QRcode with QRcode_free on every return path.
struct QrCodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::string MakeQrBitmap(const std::string& text) {
    // Version 0 lets the encoder take the smallest version that holds the text.
    std::unique_ptr<QRcode, QrCodeDeleter> code(
        QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L));
    if (!code || code->width <= 0) {
        return {};
    }
    const int modules = code->width;
    const int side = modules * kPixelsPerModule;
    // Each row is side*3 bytes and side is a multiple of 8, so rows already meet BMP's 4-byte
    // alignment; for example, 21 modules give a side of 168 and 504 bytes per row.
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(side) * 3;  // 24w: no padding
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(side);

    std::string out;
    out.reserve(kHeaderBytes + imageBytes);
    out += "BM";
    PutU32(out, kHeaderBytes + imageBytes);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, kHeaderBytes);
    PutU32(out, 40);
    PutI32(out, side);
    PutI32(out, -side);  // negative height: the first row is the top one
    PutU16(out, 1);
    PutU16(out, 24);
    for (int field = 0; field < 6; ++field) {  // compression, image size, resolution, palette
        PutU32(out, 0);
    }

    for (int y = 0; y < modules; ++y) {
        std::string row;
        row.reserve(rowBytes);
        for (int x = 0; x < modules; ++x) {
            // The encoder marks a dark module in the lowest bit of each byte.
            const bool dark = (code->data[y * modules + x] & 1) != 0;
            row.append(kPixelsPerModule * 3, dark ? '\0' : '\xFF');
        }
        // One pixel row per module row is built once and repeated 8 times, which gives the
        // vertical scaling.
        for (int repeat = 0; repeat < kPixelsPerModule; ++repeat) {
            out += row;
        }
    }
    return out;
}

std::string QrPictureName(const std::string& uuid) {
    std::string name = "loginqr_";
    for (const char c : uuid) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += safe ? c : '_';
    }
    return name + ".bmp";
}

bool WriteQrBitmap(const std::string& text, const std::string& path) {
    const std::string image = MakeQrBitmap(text);
    if (image.empty()) {
        return false;
    }
    CreateDirectories(GetParentPath(path));
    return WriteFileAtomically(path, image);
}

}  // namespace ts
