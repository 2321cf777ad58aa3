// SHA-256 and PBKDF2-HMAC-SHA256, used to keep member passwords as salted hashes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace demo {

class Sha256 {
  public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void Update(const void* data, std::size_t size);
    void Update(const std::string& text) { Update(text.data(), text.size()); }
    Digest Finish();

    static Digest Of(const std::string& text);

  private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

std::string ToHex(const std::uint8_t* data, std::size_t size);
Sha256::Digest HmacSha256(const std::string& key, const std::string& message);
// Derives 32 bytes; returned as lower-case hex.
std::string Pbkdf2Sha256Hex(const std::string& password, const std::string& salt, int iterations);

}  // namespace demo
