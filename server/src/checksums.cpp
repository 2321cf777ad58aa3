/*
 * Computes CRC-32 and Adler-32. Both take the previous result as their last argument, so an input
 * can be fed in pieces.
 */
#include "checksums.h"

#include <array>

namespace demo {

namespace {

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc) {
    static const auto table = MakeCrcTable();
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Inverting on entry and exit lets 0 start a fresh CRC and lets a previous result continue
    // one.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t Adler32(const void* data, std::size_t size, std::uint32_t adler) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t a = adler & 0xFFFF;
    std::uint32_t b = adler >> 16;
    for (std::size_t i = 0; i < size; ++i) {
        // Reducing after every byte keeps a and b below 65521, so they never overflow. Example:
        // "a" (97) gives a=98 and b=98, that is 0x00620062.
        a = (a + bytes[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

}  // namespace demo
