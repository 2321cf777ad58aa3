#pragma once

#include <optional>
#include <string>

namespace ts {

// Protects secrets at rest: libsodium secretbox with a random per-user key kept in
// GetConfigFolder() (mode 0600). Stored form: "v1:" + base64(nonce || ciphertext).
class SecretBox {
public:
    explicit SecretBox(std::string keyFile);
    std::string Protect(const std::string& plain);
    // nullopt when the text is not a protected value or does not decrypt.
    std::optional<std::string> Unprotect(const std::string& stored);

private:
    bool LoadOrCreateKey();
    std::string m_keyFile;
    std::string m_key;
};

}  // namespace ts
