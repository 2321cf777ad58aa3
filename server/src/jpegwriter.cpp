/*
 * Encodes an indexed picture as a baseline JPEG. Palette colours become YCbCr samples, and each
 * 8x8 block of each component goes through a separable DCT and is divided by one flat quantiser.
 * The result is Huffman-coded with fixed code lengths, so a symbol's code is its position in the
 * symbol list. Header segments come first, then the entropy-coded data through BitWriter, which
 * packs bits most significant first, pads with ones and stuffs a zero after each 0xFF byte, then
 * the end marker. The zigzag and symbol tables are built once and shared by every call.
 */
#include "jpegwriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace demo {

namespace {

constexpr int kQuant = 4;  // one flat table: fine detail survives, every AC size stays <= 10

// Natural (row-major) index of each position in zigzag order.
std::array<int, 64> ZigzagOrder() {
    // Walks the 15 anti-diagonals s = row + column; even ones go up (row falling) and odd ones go
    // down, so s = 1 gives positions 1 then 8, and s = 2 gives 16, 9, 2.
    std::array<int, 64> order{};
    int k = 0;
    for (int s = 0; s < 15; ++s) {
        const int low = std::max(0, s - 7), high = std::min(s, 7);
        for (int i = 0; i <= high - low; ++i) {
            const int row = s % 2 == 0 ? high - i : low + i;
            order[k++] = row * 8 + (s - row);
        }
    }
    return order;
}

// Huffman symbols: DC categories 0..11 all with 4-bit codes; AC end-of-block, sixteen
// zeros, and every run/size pair with 8-bit codes. Canonical codes are then the index.
std::vector<std::uint8_t> AcSymbols() {
    // End-of-block and the sixteen-zero run come first, then 16 runs times 10 sizes, 162 symbols
    // in all, which fit among the 256 possible 8-bit codes.
    std::vector<std::uint8_t> symbols = {0x00, 0xF0};
    for (int run = 0; run < 16; ++run)
        for (int size = 1; size <= 10; ++size)
            symbols.push_back(static_cast<std::uint8_t>(run << 4 | size));
    return symbols;
}

class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}
    // Sends the low count bits of bits, most significant first, emitting a byte each time eight
    // have gathered.
    void Put(std::uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            acc_ = static_cast<std::uint8_t>(acc_ << 1 | ((bits >> i) & 1));
            if (++used_ == 8) Emit();
        }
    }
    void Flush() {
        while (used_ != 0) Put(1, 1);  // padding bits are ones
    }

  private:
    void Emit() {
        out_ += static_cast<char>(acc_);
        if (acc_ == 0xFF) out_ += '\0';  // stuffed so the data never reads as a marker
        acc_ = 0;
        used_ = 0;
    }
    std::string& out_;
    std::uint8_t acc_ = 0;
    int used_ = 0;
};

// Number of bits in the magnitude: 0 for 0, 1 for plus or minus 1, 3 for plus or minus 5, 8 for
// plus or minus 255.
int Category(int value) {
    int size = 0;
    for (int a = std::abs(value); a != 0; a >>= 1) ++size;
    return size;
}

// The value's low bits as the entropy coder sends them (negative numbers one less).
std::uint32_t ValueBits(int value, int size) {
    // For example, -5 with size 3 gives -5 + 8 - 1 = 2, binary 010, which is the ones' complement
    // of 101.
    return static_cast<std::uint32_t>(value < 0 ? value + (1 << size) - 1 : value);
}

void Put16(std::string& out, int v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void Segment(std::string& out, std::uint8_t marker, const std::string& body) {
    out += '\xFF';
    out += static_cast<char>(marker);
    // The length field counts its own two bytes but not the marker.
    Put16(out, static_cast<int>(body.size()) + 2);
    out += body;
}

}  // namespace

std::string JpegWriter::Encode(const IndexedImage& image) {
    const int width = image.Width(), height = image.Height();
    static const std::array<int, 64> zigzag = ZigzagOrder();
    static const std::vector<std::uint8_t> acSymbols = AcSymbols();
    std::array<int, 256> acCode{};
    // With all AC codes 8 bits long, the canonical code of a symbol equals its index in the list.
    for (size_t i = 0; i < acSymbols.size(); ++i) acCode[acSymbols[i]] = static_cast<int>(i);
    double cosines[8][8];
    for (int x = 0; x < 8; ++x)
        for (int u = 0; u < 8; ++u) cosines[x][u] = std::cos((2 * x + 1) * u * M_PI / 16);

    std::string out = "\xFF\xD8";
    Segment(out, 0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
    // Table 0 holds 64 equal entries, so the table's coefficient order does not matter.
    Segment(out, 0xDB, std::string(1, '\0') + std::string(64, static_cast<char>(kQuant)));
    std::string frame = "\x08";
    Put16(frame, height);
    Put16(frame, width);
    frame += std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    Segment(out, 0xC0, frame);
    std::string tables(1, '\x00');  // DC table 0
    std::string bits(16, '\0');
    // bits[i] counts the codes of length i+1: twelve 4-bit DC codes, so category k gets code k,
    // matching the Put of dcSize below.
    bits[3] = 12;
    tables += bits;
    for (char s = 0; s < 12; ++s) tables += s;
    tables += '\x10';  // AC table 0
    bits.assign(16, '\0');
    // All 162 AC symbols get 8-bit codes.
    bits[7] = static_cast<char>(acSymbols.size());
    tables += bits;
    tables.append(acSymbols.begin(), acSymbols.end());
    Segment(out, 0xC4, tables);
    Segment(out, 0xDA, std::string("\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00", 10));

    BitWriter writer(out);
    // Each component's DC is sent as the difference from that component's previous block, starting
    // from 0.
    int predictor[3] = {0, 0, 0};
    const auto& palette = image.Palette();
    const auto& pixels = image.Pixels();
    // Blocks run left to right and top to bottom, each emitting Y, then Cb, then Cr, with no
    // subsampling.
    for (int by = 0; by < height; by += 8) {
        for (int bx = 0; bx < width; bx += 8) {
            double samples[3][8][8];
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // Blocks past the edge repeat the last row and column.
                    const int px = std::min(bx + x, width - 1), py = std::min(by + y, height - 1);
                    const Rgb c = palette[pixels[static_cast<size_t>(py) * width + px]];
                    // Y is shifted by -128 so samples centre on zero; Cb and Cr come out centred
                    // already, with no +128 offset to remove.
                    samples[0][y][x] = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b - 128;
                    samples[1][y][x] = -0.168736 * c.r - 0.331264 * c.g + 0.5 * c.b;
                    samples[2][y][x] = 0.5 * c.r - 0.418688 * c.g - 0.081312 * c.b;
                }
            for (int component = 0; component < 3; ++component) {
                double rows[8][8];
                for (int y = 0; y < 8; ++y)
                    for (int u = 0; u < 8; ++u) {
                        double sum = 0;
                        for (int x = 0; x < 8; ++x) sum += samples[component][y][x] * cosines[x][u];
                        rows[y][u] = sum;
                    }
                int coefficients[64];
                for (int v = 0; v < 8; ++v)
                    for (int u = 0; u < 8; ++u) {
                        double sum = 0;
                        for (int y = 0; y < 8; ++y) sum += rows[y][u] * cosines[y][v];
                        // The 1/sqrt2 factors at u or v zero, together with the division by 4,
                        // give the 2-D DCT. For a flat Y block of 100, the DC sum is 6400, scaled
                        // by 1/2 and /4 to 800, then /kQuant to 200.
                        const double scale =
                            (u == 0 ? M_SQRT1_2 : 1.0) * (v == 0 ? M_SQRT1_2 : 1.0);
                        coefficients[v * 8 + u] =
                            static_cast<int>(std::lround(sum * scale / 4 / kQuant));
                    }
                const int diff = coefficients[0] - predictor[component];
                predictor[component] = coefficients[0];
                const int dcSize = Category(diff);
                // The DC category itself is the 4-bit code, followed by that many value bits.
                writer.Put(static_cast<std::uint32_t>(dcSize), 4);
                writer.Put(ValueBits(diff, dcSize), dcSize);
                int run = 0;
                for (int k = 1; k < 64; ++k) {
                    const int value = coefficients[zigzag[k]];
                    if (value == 0) {
                        ++run;
                        continue;
                    }
                    // Runs longer than 15 zeros first emit sixteen-zero symbols; 20 zeros then a
                    // value give one such symbol and a run of 4.
                    for (; run > 15; run -= 16)
                        writer.Put(static_cast<std::uint32_t>(acCode[0xF0]), 8);
                    const int size = Category(value);
                    writer.Put(static_cast<std::uint32_t>(acCode[run << 4 | size]), 8);
                    writer.Put(ValueBits(value, size), size);
                    run = 0;
                }
                // Trailing zeros end with end-of-block; a block whose last coefficient is nonzero
                // sends none.
                if (run > 0) writer.Put(static_cast<std::uint32_t>(acCode[0x00]), 8);
            }
        }
    }
    // The last partial byte is padded before the end marker is appended.
    writer.Flush();
    out += "\xFF\xD9";
    return out;
}

}  // namespace demo
