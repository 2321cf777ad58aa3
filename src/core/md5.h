#pragma once

#include <cstddef>
#include <string>

namespace ts {

// MD5 digest (RFC 1321) as 32 lower-case hexadecimal digits.
class CMD5Class {
  public:
    static std::string Digest(const void* data, std::size_t size);
    static std::string Digest(const std::string& text) { return Digest(text.data(), text.size()); }
};

}  // namespace ts
