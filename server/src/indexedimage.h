// An 8-bit palette picture that the painter draws into and the PNG writer encodes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

class IndexedImage {
  public:
    IndexedImage(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    const std::array<Rgb, 256>& Palette() const { return palette_; }

    void SetColor(int index, Rgb rgb) { palette_[index & 255] = rgb; }
    void Set(int x, int y, std::uint8_t index);
    void FillRect(int x, int y, int w, int h, std::uint8_t index);

    // Encodes as a PNG file (colour type 3, stored deflate blocks); returns the bytes.
    std::string EncodePng() const;

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::array<Rgb, 256> palette_{};
};

}  // namespace demo
