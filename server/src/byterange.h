// Parsing of a single "Range: bytes=..." request against a file of known size.
#pragma once

#include <cstdint>
#include <string>

namespace demo {

struct ByteRange {
    enum class Kind { Whole, Partial, Unsatisfiable };
    Kind kind = Kind::Whole;
    std::uint64_t first = 0;
    std::uint64_t length = 0;  // bytes to send

    // No header, a malformed one, or several ranges: the whole file (servers may ignore
    // Range). One range past the end: Unsatisfiable.
    static ByteRange Parse(const std::string& header, std::uint64_t size);
    std::string ContentRange(std::uint64_t size) const;
};

}  // namespace demo
