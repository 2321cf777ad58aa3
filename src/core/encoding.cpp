/*
 * Validates and repairs UTF-8 byte by byte, replacing each maximal ill-formed prefix with U+FFFD;
 * AnsiToUtf8 and Utf8ToAnsi are only this repair, and UrlEncode percent-encodes the repaired
 * bytes. Conversion to a local code page goes through iconv in 4096-byte output chunks.
 * LocalByteLength always measures in GB18030 and estimates when iconv fails, while
 * Utf8ToLocalBytes uses the name set by SetLocalCodePage and falls back to the repaired text. One
 * mutex guards that name and the flag that limits the fallback log to once per setting.
 */
#include "core/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/log.h"

namespace ts {

namespace {

constexpr const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence at text[pos], or 0 when it is not one
// (overlong forms, surrogates and code points above U+10FFFF are rejected). `consumed`
// receives the length of the maximal ill-formed prefix, so one bad sequence becomes one
// replacement character.
std::size_t SequenceLength(const std::string& text, std::size_t pos, std::size_t& consumed) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    consumed = 1;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length;
    // Narrowing the second byte rejects the bad forms by lead: E0 needs A0..BF (no overlong form),
    // ED needs 80..9F (no surrogates), F0 needs 90..BF (no overlong form), F4 needs 80..8F
    // (nothing above U+10FFFF).
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Continuation bytes 80..BF, C0, C1 and F5..FF cannot start a sequence; consumed stays 1.
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // The size check comes before byte(i), so a sequence cut off at the end never reads past
        // the text.
        if (pos + i >= text.size()) {
            return 0;
        }
        const unsigned char next = byte(i);
        const bool ok = (i == 1) ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
        if (!ok) {
            return 0;
        }
        // Counts the valid prefix so far: "\xE4\xB8" at the end returns 0 with consumed 2 and
        // yields one U+FFFD, whereas "\xE0\x80" fails at its second byte with consumed 1 and
        // yields two.
        consumed = i + 1;
    }
    return length;
}

std::string RepairUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t consumed = 0;
        const std::size_t length = SequenceLength(text, pos, consumed);
        if (length == 0) {
            out += kReplacement;
            pos += consumed;
        } else {
            out.append(text, pos, length);
            pos += length;
        }
    }
    return out;
}

// Approximation used only when iconv cannot open GB18030: ASCII 1 byte, other BMP
// characters 2, characters beyond the BMP 4.
std::size_t EstimateGb18030Length(const std::string& utf8) {
    std::size_t total = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t consumed = 0;
        const std::size_t length = SequenceLength(utf8, pos, consumed);
        // An ill-formed sequence counts 2; "a中😀" gives 1 + 2 + 4 = 7.
        total += length == 1 ? 1 : (length == 4 ? 4 : 2);
        pos += length == 0 ? consumed : length;
    }
    return total;
}

}  // namespace

std::string AnsiToUtf8(const std::string& text) {
    return RepairUtf8(text);
}

std::string Utf8ToAnsi(const std::string& text) {
    return RepairUtf8(text);
}

std::string UrlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = AnsiToUtf8(text);
    std::string out;
    out.reserve(utf8.size() * 3);
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Only high bytes are escaped: "é" (C3 A9) becomes "%C3%A9", while space, "%" and "&" pass
        // through.
        if (byte < 0x80) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

namespace {

std::mutex g_codePageLock;
std::string g_codePage = "GB18030";
bool g_fallbackLogged = false;

std::string LocalCodePage() {
    std::lock_guard<std::mutex> lock(g_codePageLock);
    return g_codePage;
}

// The first fallback to UTF-8 order is logged; every name after it falls back alike.
void LogOrderFallbackOnce(const std::string& codePage) {
    {
        // Testing and setting the flag under one lock lets only one thread log; the log itself is
        // written outside the lock.
        std::lock_guard<std::mutex> lock(g_codePageLock);
        if (g_fallbackLogged) {
            return;
        }
        g_fallbackLogged = true;
    }
    TS_WRITE_LOG("cannot convert to " + codePage + ": names are ordered by their UTF-8 bytes");
}

// The text (well-formed UTF-8) in the local code page; false when iconv cannot convert it.
bool ConvertToCodePage(const std::string& text, const std::string& codePage,
                       std::string& converted) {
    converted.clear();
    if (text.empty()) {
        return true;
    }
    // A code page name iconv does not know fails here, which sends both callers to their fallback.
    iconv_t cd = iconv_open(codePage.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    std::vector<char> buffer(4096);
    // iconv takes a non-const input pointer, so the text is copied into a writable buffer.
    std::vector<char> input(text.begin(), text.end());
    char* in = input.data();
    std::size_t inLeft = input.size();
    bool failed = false;
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        converted.append(buffer.data(), buffer.size() - outLeft);
        // E2BIG only means the output buffer filled; its bytes are already appended and the loop
        // carries on. Any other error, such as a character the code page cannot represent, ends
        // the conversion as failed.
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            failed = true;
            break;
        }
    }
    iconv_close(cd);
    return !failed;
}

}  // namespace

std::size_t LocalByteLength(const std::string& utf8) {
    const std::string text = RepairUtf8(utf8);
    std::string converted;
    // Always GB18030, whatever SetLocalCodePage has set.
    return ConvertToCodePage(text, "GB18030", converted) ? converted.size()
                                                         : EstimateGb18030Length(text);
}

std::string Utf8ToLocalBytes(const std::string& utf8) {
    const std::string text = RepairUtf8(utf8);
    const std::string codePage = LocalCodePage();
    std::string converted;
    if (ConvertToCodePage(text, codePage, converted)) {
        return converted;
    }
    LogOrderFallbackOnce(codePage);
    // The repaired text, not the input, so the result is still well-formed UTF-8.
    return text;
}

void SetLocalCodePage(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_codePageLock);
    g_codePage = name;
    // Clearing the flag lets the next fallback under the new name be logged.
    g_fallbackLogged = false;
}

}  // namespace ts
