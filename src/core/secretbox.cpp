#include "core/secretbox.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/fileutil.h"

namespace ts {

namespace {

constexpr const char* kPrefix = "v1:";
constexpr std::size_t kPrefixSize = 3;

// Reads the key file without following a symbolic link; "" unless it holds exactly one key.
std::string ReadKeyFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return "";
    }
    std::string key(crypto_secretbox_KEYBYTES + 1, '\0');
    std::size_t done = 0;
    while (done < key.size()) {
        const ssize_t got = read(fd, key.data() + done, key.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    if (done != crypto_secretbox_KEYBYTES) {
        sodium_memzero(key.data(), key.size());
        return "";
    }
    key.resize(done);
    return key;
}

}  // namespace

SecretBox::SecretBox(std::string keyFile) : m_keyFile(std::move(keyFile)) {}

SecretBox::~SecretBox() {
    if (!m_key.empty()) {
        sodium_memzero(m_key.data(), m_key.size());
    }
}

bool SecretBox::LoadKey() {
    if (!m_key.empty()) {
        return true;
    }
    if (sodium_init() < 0) {
        return false;
    }
    m_key = ReadKeyFile(m_keyFile);
    return !m_key.empty();
}

bool SecretBox::LoadOrCreateKey() {
    if (LoadKey()) {
        return true;
    }
    if (sodium_init() < 0) {
        return false;
    }
    // A fresh key goes to a temporary file and is then linked into place: link() fails when
    // another process created the key first, and that key is the one to use. A key file that
    // is present but damaged (wrong size) can decrypt nothing and is replaced.
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), key.size());
    std::vector<char> name(m_keyFile.begin(), m_keyFile.end());
    const std::string suffix = ".XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());  // mode 0600
    bool written = false;
    if (fd >= 0) {
        written =
            write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
        close(fd);
    }
    if (written) {
        if (link(name.data(), m_keyFile.c_str()) == 0) {
            m_key = key;
        } else if (errno == EEXIST) {
            m_key = ReadKeyFile(m_keyFile);
            if (m_key.empty() && rename(name.data(), m_keyFile.c_str()) == 0) {
                m_key = key;
            }
        }
    }
    if (fd >= 0) {
        unlink(name.data());
    }
    if (m_key.empty()) {
        // Even when the key could not be stored, secrets are never written in clear: they
        // are protected with this process's key and simply will not decrypt next time.
        m_key = key;
    }
    sodium_memzero(key.data(), key.size());
    return true;
}

std::string SecretBox::Protect(const std::string& plain) {
    if (plain.empty() || !LoadOrCreateKey()) {
        return "";
    }
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                      plain.size());
    unsigned char* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          reinterpret_cast<const unsigned char*>(m_key.data()));
    std::string encoded(sodium_base64_encoded_len(sealed.size(), sodium_base64_VARIANT_ORIGINAL),
                        '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    encoded.resize(encoded.size() - 1);  // the terminating NUL
    return kPrefix + encoded;
}

std::optional<std::string> SecretBox::Unprotect(const std::string& stored) {
    if (stored.compare(0, kPrefixSize, kPrefix) != 0 || !LoadKey()) {
        return std::nullopt;
    }
    const std::string encoded = stored.substr(kPrefixSize);
    if (encoded.empty()) {
        return std::nullopt;  // the decoder must not be handed an empty (null) buffer
    }
    std::vector<unsigned char> sealed(encoded.size());
    std::size_t sealedSize = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr,
                          &sealedSize, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        sealedSize < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    const std::size_t cipherSize = sealedSize - crypto_secretbox_NONCEBYTES;
    std::string plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   sealed.data() + crypto_secretbox_NONCEBYTES, cipherSize,
                                   sealed.data(),
                                   reinterpret_cast<const unsigned char*>(m_key.data())) != 0) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace ts
