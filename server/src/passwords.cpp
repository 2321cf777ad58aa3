/*
 * Hashes and verifies member passwords with PBKDF2-SHA256. Both directions use the same iteration
 * count and treat the salt as text.
 */
#include "passwords.h"

#include <random>

#include "sha256.h"

namespace demo {

namespace {
constexpr int kIterations = 20000;
}

Passwords::Hashed Passwords::Hash(const std::string& password) {
    std::random_device random;
    std::uint8_t salt[16];
    // Only the low 8 bits of each random_device value are kept.
    for (auto& byte : salt) byte = static_cast<std::uint8_t>(random());
    Hashed hashed;
    hashed.salt = ToHex(salt, sizeof salt);
    // The hex text of the salt, not the raw bytes, is what goes into the derivation, so Verify
    // must receive the stored hex text.
    hashed.hash = Pbkdf2Sha256Hex(password, hashed.salt, kIterations);
    return hashed;
}

bool Passwords::Verify(const std::string& password, const std::string& salt,
                       const std::string& hash) {
    // A member with no salt or hash can never match, even for an empty password.
    if (salt.empty() || hash.empty()) return false;
    const std::string candidate = Pbkdf2Sha256Hex(password, salt, kIterations);
    if (candidate.size() != hash.size()) return false;
    unsigned char diff = 0;  // compare in constant time
    for (size_t i = 0; i < hash.size(); ++i)
        diff |= static_cast<unsigned char>(candidate[i] ^ hash[i]);
    return diff == 0;
}

}  // namespace demo
