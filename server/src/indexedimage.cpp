/*
 * Holds one palette index byte per pixel in row-major order and writes the picture as a PNG. Each
 * chunk is written as its length, its type, its data and a CRC over type plus data. The pixel
 * rows, each led by a zero filter byte, go into a zlib stream built from uncompressed deflate
 * blocks.
 */
#include "indexedimage.h"

#include <algorithm>

#include "checksums.h"

namespace demo {

// Sizes below 1 are raised to 1, so the pixel vector is never empty and EncodePng always writes at
// least one row; for example, (0, 5) gives a 1x5 image.
IndexedImage::IndexedImage(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {}

void IndexedImage::Set(int x, int y, std::uint8_t index) {
    // Points outside the picture are ignored rather than clipped or wrapped.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = index;
}

void IndexedImage::FillRect(int x, int y, int w, int h, std::uint8_t index) {
    // The rectangle is clipped on all four sides; a zero or negative w or h paints nothing.
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx)
            pixels_[static_cast<size_t>(yy) * width_ + xx] = index;
}

namespace {

void PutU32(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so body gathers both before the
    // checksum.
    std::string body(type, 4);
    body += data;
    out += body;
    PutU32(out, Crc32(body.data(), body.size()));
}

// zlib stream made of stored (uncompressed) deflate blocks: simple and always valid.
std::string StoredZlib(const std::string& raw) {
    std::string out("\x78\x01", 2);
    size_t pos = 0;
    do {
        // A stored block holds at most 65535 bytes, so 70000 raw bytes become a 65535-byte block
        // and then a final 4465-byte block; the do-while still emits one empty final block when
        // raw is empty.
        const size_t take = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + take == raw.size();
        // Each block header is the final-block flag, then the length and its ones' complement,
        // both low byte first.
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(take & 0xFF);
        out += static_cast<char>(take >> 8);
        out += static_cast<char>(~take & 0xFF);
        out += static_cast<char>((~take >> 8) & 0xFF);
        out.append(raw, pos, take);
        pos += take;
    } while (pos < raw.size());
    // The stream ends with the Adler-32 of the uncompressed bytes, big-endian.
    PutU32(out, Adler32(raw.data(), raw.size()));
    return out;
}

}  // namespace

std::string IndexedImage::EncodePng() const {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(width_));
    PutU32(header, static_cast<std::uint32_t>(height_));
    header += std::string("\x08\x03\x00\x00\x00", 5);
    PutChunk(png, "IHDR", header);
    std::string palette;
    // All 256 palette entries are written, whether or not any pixel uses them.
    for (const Rgb& c : palette_) {
        palette += static_cast<char>(c.r);
        palette += static_cast<char>(c.g);
        palette += static_cast<char>(c.b);
    }
    PutChunk(png, "PLTE", palette);
    std::string raw;
    // Each row takes one filter byte plus width index bytes.
    raw.reserve(static_cast<size_t>(width_ + 1) * height_);
    for (int y = 0; y < height_; ++y) {
        raw += '\0';  // filter type None
        raw.append(reinterpret_cast<const char*>(&pixels_[static_cast<size_t>(y) * width_]),
                   width_);
    }
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace demo
