// The secret store's calls into libsodium, with the library opened by the program on first
// use instead of by the dynamic loader before main: secrets are read or written only when a
// signed-in user's password is remembered, and a first start never needs the library before
// its window shows.
//
// The executable is linked with --as-needed: these definitions satisfy every reference to
// libsodium, so the library is no dependency of the program (a build check guards that). When
// the library cannot be opened sodium_init fails, which the secret store already handles:
// no key, stored secrets are not read and none is written in clear. The other calls are only
// made after a successful sodium_init.
#include <sodium.h>
#include <string.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

#include "app/ondemandlibrary.h"

namespace {

// Every libsodium function the secret store calls.
#define TS_SODIUM_FUNCTIONS(X)    \
    X(sodium_init)                \
    X(sodium_memzero)             \
    X(randombytes_buf)            \
    X(crypto_secretbox_easy)      \
    X(crypto_secretbox_open_easy) \
    X(sodium_base64_encoded_len)  \
    X(sodium_bin2base64)          \
    X(sodium_base642bin)

TS_LIBRARY_TABLE(SodiumApi, TS_SODIUM_FUNCTIONS);

const SodiumApi* Open() {
    return ts::OpenLibraryTable<SodiumApi>("libsodium.so.23");
}

// The first call opens the library (every later one, on any thread, sees the same result).
const SodiumApi* Api() {
    static const SodiumApi* const api = Open();
    return api;
}

}  // namespace

extern "C" {

int sodium_init() {
    const SodiumApi* api = Api();
    return api != nullptr ? api->sodium_init() : -1;
}

// Key material is wiped whether or not the library could be opened.
void sodium_memzero(void* const pnt, const size_t len) {
    if (const SodiumApi* api = Api())
        api->sodium_memzero(pnt, len);
    else
        explicit_bzero(pnt, len);
}

// Only reached after sodium_init succeeded; without the library the kernel's generator fills
// the buffer, so a nonce or key is never left predictable.
void randombytes_buf(void* const buf, const size_t size) {
    if (const SodiumApi* api = Api()) {
        api->randombytes_buf(buf, size);
        return;
    }
    auto* bytes = static_cast<unsigned char*>(buf);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = getrandom(bytes + done, size - done, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) std::abort();  // no randomness at all: nothing safe to hand back
        done += static_cast<size_t>(got);
    }
}

int crypto_secretbox_easy(unsigned char* c, const unsigned char* m, unsigned long long mlen,
                          const unsigned char* n, const unsigned char* k) {
    const SodiumApi* api = Api();
    return api != nullptr ? api->crypto_secretbox_easy(c, m, mlen, n, k) : -1;
}

int crypto_secretbox_open_easy(unsigned char* m, const unsigned char* c, unsigned long long clen,
                               const unsigned char* n, const unsigned char* k) {
    const SodiumApi* api = Api();
    return api != nullptr ? api->crypto_secretbox_open_easy(m, c, clen, n, k) : -1;
}

// Without the library: room for the terminating NUL only (an empty text).
size_t sodium_base64_encoded_len(const size_t bin_len, const int variant) {
    const SodiumApi* api = Api();
    return api != nullptr ? api->sodium_base64_encoded_len(bin_len, variant) : 1;
}

char* sodium_bin2base64(char* const b64, const size_t b64_maxlen, const unsigned char* const bin,
                        const size_t bin_len, const int variant) {
    if (const SodiumApi* api = Api())
        return api->sodium_bin2base64(b64, b64_maxlen, bin, bin_len, variant);
    if (b64_maxlen > 0) b64[0] = '\0';
    return nullptr;
}

int sodium_base642bin(unsigned char* const bin, const size_t bin_maxlen, const char* const b64,
                      const size_t b64_len, const char* const ignore, size_t* const bin_len,
                      const char** const b64_end, const int variant) {
    const SodiumApi* api = Api();
    return api != nullptr ? api->sodium_base642bin(bin, bin_maxlen, b64, b64_len, ignore, bin_len,
                                                   b64_end, variant)
                          : -1;
}

}  // extern "C"
