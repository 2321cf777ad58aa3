// CRC-32 (PNG, ZIP) and Adler-32 (zlib streams) for the media writers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace demo {

std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const void* data, std::size_t size, std::uint32_t adler = 1);

}  // namespace demo
