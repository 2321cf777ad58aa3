#pragma once

#include <optional>
#include <string>

namespace ts {

// Protects secrets at rest: libsodium secretbox with a random per-user key kept in
// GetConfigFolder() (mode 0600). Stored form: "v1:" + base64(nonce || ciphertext).
class SecretBox {
  public:
    explicit SecretBox(std::string keyFile);
    ~SecretBox();
    SecretBox(const SecretBox&) = delete;
    SecretBox& operator=(const SecretBox&) = delete;

    // "" for an empty text. Not thread-safe: GlobalMgr calls it under its lock.
    std::string Protect(const std::string& plain);
    // nullopt when the text is not a protected value or does not decrypt.
    std::optional<std::string> Unprotect(const std::string& stored);

  private:
    bool LoadKey();  // an existing key only
    bool LoadOrCreateKey();
    std::string m_keyFile;
    std::string m_key;
};

}  // namespace ts
